// TqorDesignerForm: the object palette (one button per registered class or category, shown
// by the kind of page), arming the workspace for an insertion, and the bands menu.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_icons.h"
#include "foundation/qorFMX.h"
#include "foundation/qorRes.h"
#include "report/qorClass.h"
#include "report/qorClass_dialog.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDMPClass.h"
#include "report/qorDsgnIntf.h"

namespace {

// Palette buttons of bands and tools carry this tag.
constexpr int BandButtonTag = 1000;

// Button and menu tags are indexes into the registered objects; an index out of range gives
// nullptr.
TqorObjectItem* Entry(int index) {
    TqorObjectCollection* objects = qorObjects();
    return index >= 0 && index < objects->Count() ? objects->Items(index) : nullptr;
}

// The first registered class of a category.
TqorObjectItem* FirstOfCategory(const QString& categoryName) {
    // Entries without ClassRef stand for categories; this looks for a class entry that names the
    // category.
    TqorObjectCollection* objects = qorObjects();
    for (int i = 0; i < objects->Count(); ++i)
        if (objects->Items(i)->ClassRef && objects->Items(i)->CategoryName == categoryName)
            return objects->Items(i);
    return nullptr;
}

// A throw-away instance of the class, owned by nobody, so that it is never left on the page
// nor in an undo snapshot; nullptr when the class cannot be made alone.
TObjectPtr<TqorComponent> Sample(const TClass* cls) {
    // Any std::exception thrown while constructing gives nullptr.
    try {
        return TObjectPtr<TqorComponent>(ObjectAs<TqorComponent>(cls->Create(nullptr)));
    } catch (const std::exception&) {
        return nullptr;
    }
}

QString HintOf(const TqorObjectItem* entry) {
    // The hint is the resource named by ButtonHint, else the name for a category, else the
    // sample's description, else the class name when no sample can be made.
    if (!entry->ButtonHint.isEmpty()) return qorResources()->Get(entry->ButtonHint);
    if (!entry->ClassRef) return entry->CategoryName;
    const TObjectPtr<TqorComponent> sample = Sample(entry->ClassRef);
    return sample ? sample->GetDescription() : entry->ClassRef->ClassName();
}

// A host that registers a class with a bitmap of its own sees that bitmap.
TBitmap* OwnBitmapOf(const TqorObjectItem* entry) {
    TImageList* images = qorResources()->ObjectImages();
    // A registered bitmap is used only when its index lies in the image list and the image is not
    // empty.
    if (!entry->ButtonBmp || !images || entry->ButtonImageIndex < 0 ||
        entry->ButtonImageIndex >= images->Count())
        return nullptr;
    TBitmap* bitmap = images->Get(entry->ButtonImageIndex);
    return bitmap && !bitmap->IsEmpty() ? bitmap : nullptr;
}

// The kinds of page a palette button shows on.
TqorObjectCategories CategoriesOf(const TToolButton* button) {
    // Tools and the band button have no categories; SwitchToolbar shows them only as bands.
    if (button->Tag() == BandButtonTag) return {};
    const TqorObjectItem* entry = Entry(button->Tag());
    if (!entry) return {};
    if (entry->ClassRef) return entry->Category;
    // A category button shows where its first class does; one with no class shows nowhere.
    const TqorObjectItem* first = FirstOfCategory(entry->CategoryName);
    return first ? first->Category : TqorObjectCategories{};
}

// The classes a dot-matrix page offers from a category.
bool OnDotMatrix(const TClass* cls) {
    // Cross views match by class name, dialog controls by inheritance.
    return cls->ClassName() == u"TqorCrossView" || cls->ClassName() == u"TqorDBCrossView" ||
           cls->InheritsFrom(TqorDialogComponent::StaticClass());
}

} // namespace

void TqorDesignerForm::CreateObjectsToolbar() {
    TqorObjectCollection* objects = qorObjects();
    TImageList* images = qorResources()->ObjectImages();
    // Bitmaps registered with an entry join the object images once.
    for (int i = objects->Count() - 1; i >= 0; --i) {
        TqorObjectItem* entry = objects->Items(i);
        if (entry->ButtonBmp && entry->ButtonImageIndex == -1 && images)
            entry->ButtonImageIndex = images->AddMasked(entry->ButtonBmp, 0);
    }
    auto add = [&](TqorObjectItem* entry, int index) {
        // Each button is named after and tagged with its entry's index, which CategoriesOf and
        // ObjectsButtonClick read back through Entry.
        const QString name = QStringLiteral("ObjectButton%1").arg(index);
        TToolButton* button = qorDesignerToolButton(this, ObjectsTB1, name.toLatin1().constData(),
                                                    qorPaletteIconName(entry), 1, 0);
        if (TBitmap* own = OwnBitmapOf(entry)) button->SetBitmap(own);
        button->SetHint(HintOf(entry));
        button->SetTag(index);
        button->OnClick = TNotifyEvent(this, &TqorDesignerForm::ObjectsButtonClick);
        FObjectButtons.append(button);
    };
    // Categories first, then the classes without one; a category without classes has no button.
    for (int i = objects->Count() - 1; i >= 0; --i)
        if (!objects->Items(i)->ClassRef && FirstOfCategory(objects->Items(i)->CategoryName))
            add(objects->Items(i), i);
    for (int i = objects->Count() - 1; i >= 0; --i)
        if (objects->Items(i)->ClassRef && objects->Items(i)->CategoryName.isEmpty())
            add(objects->Items(i), i);
    // The fixed tools share one tag, which CategoriesOf treats as having no categories.
    for (TToolButton* tool : {ObjectBandB, FormatToolB, TextToolB, ZoomToolB, HandToolB})
        tool->SetTag(BandButtonTag);
    // Stacked once here; SwitchToolbar hides buttons per page and stacks them again.
    StackPalette();

    // The wizards that ask for a button; the bar shows only when one does.
    TqorWizardCollection* wizards = qorWizards();
    // x starts at 1 and grows by 27 per wizard button, so x > 1 means at least one was added.
    float x = 1;
    for (int i = 0; i < wizards->Count(); ++i) {
        const TqorWizardItem* wizard = wizards->Items(i);
        // Wizards without a class, or not asking for a toolbar button, are skipped.
        if (!wizard->IsToolbarWizard || !wizard->ClassRef) continue;
        const QString name = QStringLiteral("ExtraTool%1").arg(i);
        TToolButton* button = qorDesignerToolButton(this, ExtraToolsTB, name.toLatin1().constData(),
                                                    qorDesignerArtwork("object"), x, 1);
        if (wizard->ButtonBmp) button->SetBitmap(wizard->ButtonBmp);
        const TClass* cls = wizard->ClassRef;
        // Each click makes a new wizard owned by the designer, hands it the designer and report,
        // and marks the report modified when Execute returns true.
        button->OnClick = TNotifyEvent([this, cls](TObject*) {
            TObjectPtr<TqorCustomWizard> tool(ObjectAs<TqorCustomWizard>(cls->Create(this)));
            if (!tool) return;
            tool->Designer = this;
            tool->Report = Report;
            if (tool->Execute()) SetModified(true);
        });
        // The hint comes from a separate instance with no owner.
        if (TObjectPtr<TqorCustomWizard> sample{ObjectAs<TqorCustomWizard>(cls->Create(nullptr))})
            button->SetHint(sample->GetDescription());
        x += 27;
    }
    if (x > 1) {
        ExtraToolsTB->SetParent(TopToolBox);
        ExtraToolsTB->SetAlign(alTop);
        ExtraToolsTB->SetHeight(27);
        // The wizard bar sits at the top of the tool box, which grows by the bar's 27-pixel
        // height.
        TopToolBox->SetHeight(TopToolBox->Height() + 27);
    }
    ExtraToolsTB->SetVisible(x > 1);
}

void TqorDesignerForm::SwitchToolbar() {
    if (!FWorkspace) return;
    // Any armed insertion is dropped by choosing the select tool.
    SelectToolBClick(nullptr);
    TqorPage* page = Page();
    const bool dialog = ObjectAs<TqorDialogPage>(page);
    const bool dotMatrix = ObjectAs<TqorDMPPage>(page);
    const bool data = ObjectAs<TqorDataPage>(page);
    QList<TToolButton*> buttons = FObjectButtons;
    buttons << ObjectBandB << FormatToolB << TextToolB << ZoomToolB << HandToolB;
    // The code tab hides all; dialog pages show dialog classes, dot-matrix pages DMP classes and
    // the tools, data pages data classes, report pages report classes and the tools. ObjectSelectB
    // is not in the list and keeps its visibility.
    for (TToolButton* button : buttons) {
        const TqorObjectCategories categories = CategoriesOf(button);
        const bool band = button->Tag() == BandButtonTag;
        bool visible = false;
        if (!page)
            visible = false;
        else if (dialog)
            visible = categories.Contains(ctDialog);
        else if (dotMatrix)
            visible = categories.Contains(ctDMP) || band;
        else if (data)
            visible = categories.Contains(ctData);
        else
            visible = categories.Contains(ctReport) || band;
        button->SetVisible(visible);
    }
    StackPalette();
}

void TqorDesignerForm::StackPalette() {
    // Hidden buttons leave no gaps: the tools, the band button and the objects, one group
    // below the other.
    float y = 2;
    // Each visible button takes the button size plus one pixel and a group that showed any adds 6
    // more; with size S and three tools shown, the band button starts at 2 + 3(S + 1) + 6.
    auto stack = [&y](const QList<TToolButton*>& group) {
        bool shown = false;
        for (TToolButton* button : group)
            if (button->Visible()) {
                button->SetBounds(1, y, qorDesignerButtonSize, qorDesignerButtonSize);
                y += qorDesignerButtonSize + 1;
                shown = true;
            }
        if (shown) y += 6;
    };
    stack({ObjectSelectB, HandToolB, ZoomToolB, TextToolB, FormatToolB});
    stack({ObjectBandB});
    stack(FObjectButtons);
}

void TqorDesignerForm::ObjectsButtonClick(TObject* sender) {
    // Reached from palette buttons and from the category popup's menu items; both carry an entry
    // index as tag.
    auto* component = ObjectAs<TComponent>(sender);
    if (!component) return;
    // The current tool is reset first; a clicked tool button then shows pressed and the select
    // button released.
    SelectToolBClick(nullptr);
    if (auto* button = ObjectAs<TToolButton>(sender)) {
        ObjectSelectB->SetDown(false);
        button->SetDown(true);
    }
    // On the code tab only the button state changes.
    if (!Page()) return;
    TqorObjectItem* entry = Entry(component->Tag());
    if (!entry) return;
    if (!entry->ClassRef) {
        // A category: its classes in a popup beside the button.
        ObjectsPopup->DeleteChildren();
        const bool dotMatrix = ObjectAs<TqorDMPPage>(Page());
        TqorObjectCollection* objects = qorObjects();
        for (int i = 0; i < objects->Count(); ++i) {
            TqorObjectItem* item = objects->Items(i);
            if (!item->ClassRef || item->CategoryName != entry->CategoryName) continue;
            if (dotMatrix && !OnDotMatrix(item->ClassRef)) continue;
            auto* mi = Construct<TMenuItem>(ObjectsPopup);
            mi->SetText(HintOf(item));
            mi->SetTag(i);
            mi->OnClick = TNotifyEvent(this, &TqorDesignerForm::ObjectsButtonClick);
            ObjectsPopup->AddObject(mi);
        }
        if (auto* button = ObjectAs<TControl>(sender)) {
            // The popup opens at the button's top-right corner in screen coordinates.
            const QPoint at = button->Widget()->mapToGlobal(QPoint(int(button->Width()), 0));
            ObjectsPopup->Popup(float(at.x()), float(at.y()));
        }
        return;
    }
    long double width = 0, height = 0;
    // The size comes from a sample with the entry's design flags applied; when it has no size or
    // cannot be made, the default object size is used.
    if (const TObjectPtr<TqorComponent> sample = Sample(entry->ClassRef)) {
        sample->ApplyDesignFlags(entry->Flags);
        width = sample->Width();
        height = sample->Height();
    }
    if (width == 0 && height == 0) {
        const TqorPoint size = GetDefaultObjectSize();
        width = size.X;
        height = size.Y;
    }
    // Hands the class, size and flags to the workspace logic as the pending insertion.
    FWorkspace->Logic().SetInsertion(entry->ClassRef, width, height, entry->Flags);
}

void TqorDesignerForm::ObjectBandBClick(TObject*) {
    // Menu items are enabled or disabled before the popup opens.
    BandsPopupPopup();
    const QPoint at = ObjectBandB->Widget()->mapToGlobal(QPoint(int(ObjectBandB->Width()), 0));
    BandsPopup->Popup(float(at.x()), float(at.y()));
}

void TqorDesignerForm::BandsPopupPopup() {
    const std::pair<const char*, const TClass*> single[] = {
        {"ReportTitleMI", TqorReportTitle::StaticClass()},
        {"ReportSummaryMI", TqorReportSummary::StaticClass()},
        {"PageHeaderMI", TqorPageHeader::StaticClass()},
        {"PageFooterMI", TqorPageFooter::StaticClass()},
        {"ColumnHeaderMI", TqorColumnHeader::StaticClass()},
        {"ColumnFooterMI", TqorColumnFooter::StaticClass()}};
    // Each of these bands may appear once per page: its item is disabled when an object of exactly
    // that class is among the page's objects, and with no page all stay enabled.
    for (const auto& [name, cls] : single) {
        bool present = false;
        if (Page())
            for (TqorComponent* object : Page()->Objects())
                present = present || object->ClassType() == cls;
        Find<TMenuItem>(name)->SetEnabled(!present);
    }
}

void TqorDesignerForm::AddChildMIClick(TObject*) {
    if (SelectedObjects().isEmpty()) return;
    auto* band = ObjectAs<TqorBand>(SelectedObjects().first());
    if (!band) return;
    TqorChild* previous = band->Child();
    // InsertBand leaves the new band selected; if the selection is not a new child, nothing is
    // linked.
    InsertBand(14);
    auto* child = SelectedObjects().isEmpty() ? nullptr : ObjectAs<TqorChild>(SelectedObjects().first());
    if (!child || child == band) return;
    // The new child goes between the band and its former child: band, child, then the previous
    // child.
    band->SetChild(child);
    child->SetChild(previous);
    SetModified(true);
}
