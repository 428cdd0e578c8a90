// The designer's registrations: the palette, the editor each kind of property gets (and the
// properties hidden), the band commands of the context menus, the dialog-control and subreport
// editors, and the picture, dataset and data-field property editors at work.
#include "designer/qorCodeUtils.h"
#include "designer/qorDesgnEditors.h"
#include "designer/qorDesgnEditors_values.h"
#include "designer/qorEditPicture.h"
#include "engine/qorPictureCache.h"
#include "platform/Bitmap.h"
#include "platform/Menus.h"
#include "report/qorClass_dialog.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorClass_picture.h"
#include "report/qorDBSet.h"
#include "report/qorDMPClass.h"
#include "report/qorDsgnIntf_props.h"
#include "report/qorModalForm.h"
#include "resources/qorrcInit.h"
#include "test_designer_support.h"

#include <array>
#include <memory>

namespace {

// Each test gets initialized resources, the registered designer editors, an open designer, one
// report page on the report and a popup menu into which component editors put their commands.
class RegistrationsTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        qorResourcesInitialize();
        qorRegisterDesignerEditors();
        Open();
        page = Construct<TqorReportPage>(report.get());
        // The menu has no owner and is freed through its TObjectPtr; Menu() replaces it on every
        // call, and Execute uses whichever menu is current.
        menu.reset(Construct<TPopupMenu>(nullptr));
    }
    void TearDown() override {
        // The modal form hook is cleared so that a hook set by a picture test cannot answer
        // dialogs in later tests; the menu is released before the base tear-down runs.
        qorSetModalFormHook({});
        menu.reset();
        DesignerWindowTest::TearDown();
    }

    // The editor class the inspector gives `object`'s property `name`; "" when hidden.
    QString EditorOf(TPersistent* object, const char* name) {
        // The list is built for this one object with the designer. A null list skips the loop, and
        // a hidden property has no row, so both cases return an empty string.
        TObjectPtr<TqorPropertyList> list = qorCreatePropertyList({object}, designer.get());
        for (int i = 0; list && i < list->Count(); ++i)
            if (list->Items(i)->Editor()->GetName() == QString::fromLatin1(name))
                return list->Items(i)->Editor()->ClassName();
        return QString();
    }

    // The captions and ticks of `object`'s context menu with `selected` selected.
    QStringList Menu(TqorComponent* object, const QList<TqorComponent*>& selected) {
        // The selection is set before the editor is made, because editor commands act on the
        // designer's selection. A fresh menu keeps items from an earlier call out of the result.
        designer->SelectedObjects() = selected;
        menu.reset(Construct<TPopupMenu>(nullptr));
        std::unique_ptr<TqorComponentEditor> editor(
            qorComponentEditors()->GetComponentEditor(object, designer.get(), menu.get()));
        // GetMenuItems fills the menu that was handed to GetComponentEditor. A ticked item gets a
        // trailing star, so a checked Stretch reads "Stretch*".
        editor->GetMenuItems();
        QStringList items;
        for (int i = 0; i < menu->ItemsCount(); ++i)
            items << menu->Items(i)->Text() + (menu->Items(i)->IsChecked() ? QStringLiteral("*") : QString());
        return items;
    }
    // Runs the command with the given tag under the given selection and returns the editor's
    // result. The tests expect false when the command changes nothing. The editor is deleted on
    // return.
    bool Execute(TqorComponent* object, const QList<TqorComponent*>& selected, int tag, bool checked) {
        designer->SelectedObjects() = selected;
        std::unique_ptr<TqorComponentEditor> editor(
            qorComponentEditors()->GetComponentEditor(object, designer.get(), menu.get()));
        return editor->Execute(tag, checked);
    }

    TqorReportPage* page = nullptr;
    TObjectPtr<TPopupMenu> menu;
};

TEST_F(RegistrationsTest, PaletteHoldsTheStandardObjectsOnce) {
    int objects = 0, categories = 0, lines = 0;
    for (int i = 0; i < qorObjects()->Count(); ++i) {
        const TqorObjectItem* item = qorObjects()->Items(i);
        // Entries with no class ref are categories. Only the ones named Draw and Other are
        // counted.
        if (!item->ClassRef &&
            (item->CategoryName == QStringLiteral("Draw") || item->CategoryName == QStringLiteral("Other")))
            ++categories;
        if (item->ClassRef == TqorLineView::StaticClass()) ++lines;
        // Several entries share the shape class. Only the one with Flags equal to 3 is checked for
        // its hint.
        if (item->ClassRef == TqorShapeView::StaticClass() && item->Flags == 3) {
            EXPECT_EQ(item->ButtonHint, QStringLiteral("obTrian"));
        }
        if (item->ClassRef == TqorMemoView::StaticClass()) ++objects;
    }
    qorRegisterDesignerEditors(); // a second start-up adds nothing
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(categories, 2);
    // Five palette entries carry the line class, and the memo class has exactly one entry.
    EXPECT_EQ(lines, 5);
}

TEST_F(RegistrationsTest, EditorPerPropertyKind) {
    auto* band = Construct<TqorMasterData>(page);
    auto* memo = Construct<TqorMemoView>(band);
    auto* picture = Construct<TqorPictureView>(band);
    const struct {
        TPersistent* Object;
        const char* Property;
        const char* Editor;
    } cases[] = {
        {memo, "Left", "TqorLocSizeXProperty"},
        {memo, "Height", "TqorLocSizeYProperty"},
        {page, "PaperWidth", "TqorPaperXProperty"},
        {page, "TopMargin", "TqorPaperYProperty"},
        {page, "PaperSize", "TqorPaperProperty"},
        {memo, "Visible", "TqorBooleanProperty"},
        {memo, "Frame", "TqorFrameProperty"},
        {picture, "Picture", "TqorPictureProperty"},
        {memo, "DataSet", "TqorDataSetProperty"},
        {memo, "DataField", "TqorDataFieldProperty"},
        {memo, "Style", "TqorStyleProperty"},
        {memo, "OnBeforePrint", "TqorEventProperty"},
        {band, "ColumnWidth", "TqorLocSizeXProperty"},
        {band, "ColumnGap", "TqorLocSizeXProperty"},
        {report->PrintOptions(), "Printer", "TqorPrinterProperty"},
        {report->PrintOptions(), "PrintOnSheet", "TqorPaperProperty"},
        {report->ReportOptions(), "Description", "TqorStringsProperty"},
        {memo, "TagStr", "TqorStringProperty"}, // no registration: the default by type
        // hidden
        {report.get(), "ScriptLanguage", ""},
        {page, "HGuides", ""},
        {memo, "FirstParaBreak", ""},
        {picture, "ImageIndex", ""},
        {memo, "GroupIndex", ""},
    };
    // The property name is streamed into the failure message, so a failing row can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(EditorOf(c.Object, c.Property), QString::fromLatin1(c.Editor)) << c.Property;
    // The lookup takes a type, an owner class (here none) and a property name; any index of 0 or
    // more means a registration exists.
    EXPECT_EQ(qorPropertyEditorIndex(TypeInfoOf<TBrushKind>(), nullptr, QStringLiteral("Kind")) >= 0, true);
    const int frameStyle =
        qorPropertyEditorIndex(TypeInfoOf<TqorFrameStyle>(), nullptr, QStringLiteral("Style"));
    // ASSERT stops the test before a negative index could be passed to Items.
    ASSERT_GE(frameStyle, 0);
    EXPECT_EQ(qorPropertyEditors()->Items(frameStyle)->EditorClass, TqorFrameStyleProperty::StaticClass());
}

TEST_F(RegistrationsTest, ComponentEditorPerObjectKind) {
    auto* band = Construct<TqorMasterData>(page);
    const struct {
        TqorComponent* Object;
        const char* Editor;
    } cases[] = {
        {Construct<TqorMemoView>(band), "TqorMemoEditor"},
        {Construct<TqorSysMemoView>(band), "TqorSysMemoEditor"},
        {Construct<TqorDMPMemoView>(band), "TqorMemoEditor"},
        {page, "TqorPageEditor"},
        {Construct<TqorShapeView>(band), "TqorViewEditor"},
        {Construct<TqorLineView>(band), "TqorLineEditor"},
        {Construct<TqorDMPLineView>(band), "TqorLineEditor"},
        {Construct<TqorPictureView>(band), "TqorPictureEditor"},
        {Construct<TqorSubreport>(band), "TqorSubreportEditor"},
        {band, "TqorDataBandEditor"},
        {Construct<TqorDetailData>(page), "TqorDataBandEditor"},
        {Construct<TqorHeader>(page), "TqorHeaderEditor"},
        {Construct<TqorFooter>(page), "TqorBandEditor"},
        {Construct<TqorReportTitle>(page), "TqorBandEditor"},
        {Construct<TqorChild>(page), "TqorBandEditor"},
        {Construct<TqorGroupHeader>(page), "TqorGroupHeaderEditor"},
        {Construct<TqorGroupFooter>(page), "TqorBandEditor"},
        {Construct<TqorPageHeader>(page), "TqorPageHeaderEditor"},
        {Construct<TqorPageFooter>(page), "TqorPageFooterEditor"},
        {Construct<TqorColumnHeader>(page), "TqorColumnHeaderEditor"},
        {Construct<TqorColumnFooter>(page), "TqorColumnFooterEditor"},
        {Construct<TqorOverlay>(page), "TqorOverlayEditor"},
        {Construct<TqorDialogControl>(Construct<TqorDialogPage>(report.get())), "TqorDialogControlEditor"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TqorComponentEditor> editor(
            qorComponentEditors()->GetComponentEditor(c.Object, designer.get(), menu.get()));
        // A kind that gets no editor compares as an empty string, so the test fails with the
        // object's class name instead of dereferencing null.
        EXPECT_EQ(editor ? editor->ClassName() : QString(), QString::fromLatin1(c.Editor))
            << c.Object->ClassName().toStdString();
    }
}

TEST_F(RegistrationsTest, LineAndPictureMenusActOnEverySelectedObject) {
    auto* band = Construct<TqorMasterData>(page);
    const auto lines = std::array{Construct<TqorLineView>(band), Construct<TqorLineView>(band),
                                  Construct<TqorLineView>(band)};
    auto* dotMatrix = Construct<TqorDMPLineView>(band);
    auto* picture = Construct<TqorPictureView>(band);
    const QList<TqorComponent*> allLines{lines[0], lines[1], lines[2]};
    // Stretch mode smMaxHeight makes Stretch appear ticked in the first line's menu; tag 1 with
    // checked false later resets it to smDontStretch.
    lines[0]->SetStretchMode(smMaxHeight);
    // The view commands follow each object's own.
    const QStringList view{"Shift*", "Shift When Overlapped", "Visible*", "Printable*"};
    // The menu shows the state of the object the editor was made for: Diagonal is unticked and
    // Stretch is ticked.
    EXPECT_EQ(Menu(lines[0], allLines), QStringList({"Diagonal", "Stretch*"}) + view);
    EXPECT_EQ(Menu(dotMatrix, {dotMatrix}), QStringList{"Stretch"} + view); // never diagonal
    // Tag 0 with checked true sets Diagonal on all three selected lines, not only on the line the
    // editor was made for.
    EXPECT_TRUE(Execute(lines[0], allLines, 0, true));
    for (TqorLineView* line : lines)
        EXPECT_TRUE(line->Diagonal());
    EXPECT_TRUE(Execute(lines[0], allLines, 1, false));
    EXPECT_EQ(lines[0]->StretchMode(), smDontStretch);

    // Only the picture menu ends its own items with a "-" separator. Stretch and Keep Aspect Ratio
    // are ticked on a new picture.
    EXPECT_EQ(Menu(picture, {picture}),
              QStringList({"Auto Size", "Stretch*", "Center", "Keep Aspect Ratio*", "-"}) + view);
    // A view command reaches lines and pictures alike.
    EXPECT_TRUE(Execute(picture, {lines[2], picture}, 52, false));
    EXPECT_FALSE(lines[2]->Visible());
    EXPECT_FALSE(picture->Visible());
    // A selected line is not a picture and is left alone.
    EXPECT_TRUE(Execute(picture, {lines[1], picture}, 2, true));
    EXPECT_TRUE(picture->Center());
    EXPECT_TRUE(Execute(picture, {picture}, 3, false));
    EXPECT_FALSE(picture->KeepAspectRatio());
    // Under rfDontModify, Execute returns false and Stretched keeps its true value.
    picture->SetRestrictions(TqorRestrictions{rfDontModify});
    EXPECT_FALSE(Execute(picture, {picture}, 1, false));
    EXPECT_TRUE(picture->Stretched());
    EXPECT_FALSE(Execute(picture, {lines[1]}, 1, false)); // no picture selected
}

TEST_F(RegistrationsTest, BandMenus) {
    auto* data = Construct<TqorMasterData>(page);
    auto* group = Construct<TqorGroupHeader>(page);
    auto* footer = Construct<TqorPageFooter>(page);
    auto* columnFooter = Construct<TqorColumnFooter>(page);
    auto* header = Construct<TqorPageHeader>(page);
    // Stretched is set directly as a field so that Stretch shows ticked in the master data menu.
    data->Stretched = true;
    EXPECT_EQ(Menu(data, {data}),
              (QStringList{"Stretch*", "Allow Split", "Keep Child Together", "Print Child If Invisible",
                           "Start New Page", "Print If Detail Empty", "Footer after each row",
                           "Keep Detail Together", "Keep Footer Together", "Keep Header Together"}));
    // The page footer's two items both start ticked. The column footer gets no items, and a later
    // command on it returns false.
    EXPECT_EQ(Menu(footer, {footer}), (QStringList{"Print On First Page*", "Print On Last Page*"}));
    EXPECT_EQ(Menu(header, {header}),
              (QStringList{"Stretch", "Print Child If Invisible", "Print On First Page*"}));
    EXPECT_TRUE(Menu(columnFooter, {columnFooter}).isEmpty());
    EXPECT_TRUE(Menu(data, {data, group}).isEmpty()); // several selected: no band commands

    // Commands change the first selected object only.
    EXPECT_TRUE(Execute(data, {data, group}, 11, true));
    EXPECT_TRUE(data->AllowSplit);
    EXPECT_FALSE(group->AllowSplit);
    // Reset Page Numbers on also starts a new page; off leaves it.
    EXPECT_TRUE(Execute(group, {group}, 3, true));
    EXPECT_TRUE(group->ResetPageNumbers && group->StartNewPage);
    EXPECT_TRUE(Execute(group, {group}, 3, false));
    EXPECT_FALSE(group->ResetPageNumbers);
    EXPECT_TRUE(group->StartNewPage);
    // An object that may not be modified keeps its values and marks nothing.
    data->SetRestrictions(TqorRestrictions{rfDontModify});
    EXPECT_FALSE(Execute(data, {data}, 0, true));
    EXPECT_FALSE(data->PrintIfDetailEmpty);
    EXPECT_FALSE(Execute(columnFooter, {columnFooter}, 10, true));
}

TEST_F(RegistrationsTest, SubreportAndDialogControlEditors) {
    auto* band = Construct<TqorMasterData>(page);
    auto* subreport = Construct<TqorSubreport>(band);
    auto* subPage = Construct<TqorReportPage>(report.get());
    // The subreport is given its own page on the report; its editor's Edit returns false but
    // switches the designer to that page.
    subreport->SetPage(subPage);
    std::unique_ptr<TqorComponentEditor> editor(
        qorComponentEditors()->GetComponentEditor(subreport, designer.get(), menu.get()));
    ASSERT_TRUE(editor->HasEditor());
    EXPECT_FALSE(editor->Edit());
    EXPECT_EQ(designer->Page(), subPage);
    // Tag 0 with an empty selection still sets PrintOnParent on the subreport.
    EXPECT_TRUE(Execute(subreport, {}, 0, true));
    EXPECT_TRUE(subreport->PrintOnParent());

    auto* dialog = Construct<TqorDialogPage>(report.get());
    auto* control = Construct<TqorDialogControl>(dialog);
    control->SetName(QStringLiteral("Button1"));
    // Code resources are added before the script language is set and qorEmptyCode fills the code
    // page for that language, so the control editor starts from that code.
    qorAddCodeRes();
    report->SetScriptLanguage(QStringLiteral("ZidadoZurivo"));
    qorEmptyCode(designer->Code(), report->ScriptLanguage());
    editor.reset(qorComponentEditors()->GetComponentEditor(control, designer.get(), menu.get()));
    // The first Edit names the handler Button1OnClick, writes it where qorLocateEventHandler finds
    // it and returns true.
    EXPECT_TRUE(editor->Edit()); // made
    EXPECT_EQ(control->OnClick, QStringLiteral("Button1OnClick"));
    EXPECT_GE(qorLocateEventHandler(designer->Code(), report->ScriptLanguage(), control->OnClick), 0);
    const int lines = designer->Code()->Count();
    // A second editor finds the existing handler, returns false and adds no lines.
    editor.reset(qorComponentEditors()->GetComponentEditor(control, designer.get(), menu.get()));
    EXPECT_FALSE(editor->Edit()); // found
    EXPECT_EQ(designer->Code()->Count(), lines);
}

TEST_F(RegistrationsTest, PictureEditorsJoinThePictureCache) {
    auto* band = Construct<TqorMasterData>(page);
    auto* picture = Construct<TqorPictureView>(band);
    std::unique_ptr<TqorComponentEditor> editor(
        qorComponentEditors()->GetComponentEditor(picture, designer.get(), menu.get()));
    ASSERT_TRUE(editor->HasEditor());
    const int cached = designer->PictureCache()->Count();
    for (TModalResult result : {mrCancel, mrOk}) {
        // The hook stands in for the dialog: it puts a 4 by 3 red bitmap into the form's image and
        // closes it with this pass's result. The lambda captures the result by value, and the
        // static_cast relies on the modal form being a picture editor form.
        qorSetModalFormHook([result](TCommonCustomForm& form) {
            TObjectPtr<TBitmap> red(Construct<TBitmap>(4, 3));
            red->Clear(0xFFFF0000);
            static_cast<TqorPictureEditorForm&>(form).Image->SetBitmap(red.get());
            form.SetModalResult(result);
        });
        // Cancel must return false and leave the picture empty; OK must return true and fill it.
        EXPECT_EQ(editor->Edit(), result == mrOk);
        EXPECT_EQ(picture->Picture()->IsEmpty(), result == mrCancel);
    }
    EXPECT_EQ(picture->Picture()->Pixel(1, 1), 0xFFFF0000u);
    // Only the OK pass adds to the cache, so the count grows by one, and ImageIndex equals the
    // count after that addition.
    EXPECT_EQ(designer->PictureCache()->Count(), cached + 1);
    EXPECT_EQ(picture->ImageIndex(), designer->PictureCache()->Count());
}

TEST_F(RegistrationsTest, PicturePropertyJoinsThePictureCache) {
    auto* band = Construct<TqorMasterData>(page);
    auto* picture = Construct<TqorPictureView>(band);
    TObjectPtr<TqorPropertyList> list = qorCreatePropertyList({picture}, designer.get());
    TqorPropertyEditor* editor = nullptr;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Items(i)->Editor()->GetName() == QStringLiteral("Picture"))
            editor = list->Items(i)->Editor();
    ASSERT_NE(editor, nullptr);
    // An empty picture shows "(Not assigned)"; after OK the value reads "(Picture)" and the
    // picture is 4 pixels wide.
    EXPECT_EQ(editor->GetValue(), QStringLiteral("(Not assigned)"));
    const int cached = designer->PictureCache()->Count();

    for (TModalResult result : {mrCancel, mrOk}) {
        qorSetModalFormHook([result](TCommonCustomForm& form) {
            TObjectPtr<TBitmap> red(Construct<TBitmap>(4, 3));
            red->Clear(0xFFFF0000);
            static_cast<TqorPictureEditorForm&>(form).Image->SetBitmap(red.get());
            form.SetModalResult(result);
        });
        EXPECT_EQ(editor->Edit(), result == mrOk);
        if (result == mrCancel) {
            EXPECT_TRUE(picture->Picture()->IsEmpty());
        }
    }
    EXPECT_EQ(picture->Picture()->Width(), 4);
    EXPECT_EQ(editor->GetValue(), QStringLiteral("(Picture)"));
    EXPECT_EQ(designer->PictureCache()->Count(), cached + 1);
    EXPECT_EQ(picture->ImageIndex(), designer->PictureCache()->Count());
}

TEST_F(RegistrationsTest, DataSetAndFieldPropertiesRebindTheText) {
    auto* customers = Construct<TqorUserDataSet>(report.get());
    customers->SetUserName(QStringLiteral("Customers"));
    auto* orders = Construct<TqorUserDataSet>(report.get());
    orders->SetUserName(QStringLiteral("Orders"));
    // Both datasets are added to the report's list, so the dataset editor offers exactly two
    // names.
    report->DataSets()->Add(customers);
    report->DataSets()->Add(orders);
    auto* band = Construct<TqorMasterData>(page);
    auto* memo = Construct<TqorMemoView>(band);
    memo->SetDataSet(customers);
    memo->SetDataField(QStringLiteral("Company"));

    TObjectPtr<TqorPropertyList> list = qorCreatePropertyList({memo}, designer.get());
    TqorPropertyEditor* dataSet = nullptr;
    TqorPropertyEditor* field = nullptr;
    for (int i = 0; i < list->Count(); ++i) {
        if (list->Items(i)->Editor()->GetName() == QStringLiteral("DataSet"))
            dataSet = list->Items(i)->Editor();
        if (list->Items(i)->Editor()->GetName() == QStringLiteral("DataField"))
            field = list->Items(i)->Editor();
    }
    ASSERT_TRUE(dataSet && field);
    EXPECT_EQ(dataSet->GetValue(), QStringLiteral("Customers"));
    dataSet->GetValues();
    EXPECT_EQ(dataSet->Values()->Count(), 2);
    // Setting Orders rebinds the memo and rewrites its text to the same field under the new
    // dataset: [Orders."Company"].
    dataSet->SetValue(QStringLiteral("Orders"));
    EXPECT_EQ(memo->DataSet(), orders);
    EXPECT_EQ(memo->Text().trimmed(), QStringLiteral("[Orders.\"Company\"]"));
    // An unknown dataset name throws, and the memo stays bound to Orders.
    EXPECT_THROW(dataSet->SetValue(QStringLiteral("Nowhere")), Exception);
    EXPECT_EQ(memo->DataSet(), orders);
    field->SetValue(QStringLiteral("City"));
    EXPECT_EQ(memo->Text().trimmed(), QStringLiteral("[Orders.\"City\"]"));
    // An empty value unbinds the memo, and the editor then reads "(Not assigned)".
    dataSet->SetValue(QString());
    EXPECT_EQ(memo->DataSet(), nullptr);
    EXPECT_EQ(dataSet->GetValue(), QStringLiteral("(Not assigned)"));

    // A dataset's own dataset property leaves itself out of the list.
    auto* detail = Construct<TqorDBDataset>(report.get());
    detail->SetUserName(QStringLiteral("Customers2"));
    report->DataSets()->Add(detail);
    TObjectPtr<TqorPropertyList> own = qorCreatePropertyList({detail}, designer.get());
    // The check runs inside the loop, once for each row whose editor is TqorDataSetProperty.
    for (int i = 0; own && i < own->Count(); ++i)
        if (own->Items(i)->Editor()->ClassName() == QStringLiteral("TqorDataSetProperty")) {
            own->Items(i)->Editor()->GetValues();
            EXPECT_EQ(own->Items(i)->Editor()->Values()->IndexOf(QStringLiteral("Customers2")), -1);
        }
}

} // namespace
