// The Edit, Report and View commands, the page commands' guards, the object palette and the
// context menu of the designer window.
#include "designer/qorDesgnCtrls_clipboard.h"
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgnWorkspace1.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDsgnIntf.h"
#include "test_designer_commands_support.h"

#include <functional>

namespace {

using CommandTest = DesignerCommandTest;

// Each case reopens the form with fresh objects and selects them, then runs one command and checks
// its effect. Undo must restore the template text exactly, yet Modified stays true. Redo must
// change the text again.
TEST_F(CommandTest, EditCommandsChangeTheTemplateAndUndoBringsItBack) {
    const struct {
        const char* Name;
        const char* Command;
        std::function<void(CommandTest&)> Select;
        std::function<bool(CommandTest&)> Done;
    } cases[] = {
        {"bring to front", "BringtoFrontMI", [](auto& t) { t.Select({t.memo}); },
         [](auto& t) { return t.band->Objects().last() == t.memo; }},
        {"send to back", "SendtoBackMI", [](auto& t) { t.Select({t.shape}); },
         [](auto& t) { return t.band->Objects().first() == t.shape; }},
        {"delete", "DeleteMI", [](auto& t) { t.Select({t.memo}); },
         [](auto& t) { return !t.report->FindObject(QStringLiteral("Memo1")); }},
        {"cut", "CutMI", [](auto& t) { t.Select({t.shape}); },
         [](auto& t) {
             return !t.report->FindObject(QStringLiteral("Shape1")) &&
                    t.designer->Clipboard()->PasteAvailable();
         }},
        {"align lefts", "AlignLeftsB",
         [](auto& t) {
             // Selection order matters here: the memo is selected first, and the case expects the
             // shape to end at Left 10.
             t.Select({t.memo, t.shape});
         },
         [](auto& t) { return t.shape->Left() == 10; }},
        {"same height", "SameHeightB",
         [](auto& t) {
             // Here the shape is selected first, and the memo is expected to take Height 50.
             t.Select({t.shape, t.memo});
         },
         [](auto& t) { return t.memo->Height() == 50; }},
        {"group", "GroupB",
         [](auto& t) {
             t.Select({t.memo, t.shape});
         },
         [](auto& t) { return t.memo->GroupIndex() != 0 && t.memo->GroupIndex() == t.shape->GroupIndex(); }},
        {"delete guides", "DeleteGuidesMI",
         [](auto& t) {
             // The guide is added straight to the page's HGuides, and Modified is set by hand
             // before DeleteGuidesMI removes it.
             static_cast<TqorReportPage*>(t.report->Pages(1))->HGuides()->Add(QStringLiteral("40"));
             t.designer->SetModified(true);
         },
         [](auto& t) { return static_cast<TqorReportPage*>(t.report->Pages(1))->HGuides()->Count() == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TqorDesignerForm* form = OpenWithObjects();
        c.Select(*this);
        const QString before = TemplateText();
        Click(c.Command);
        EXPECT_TRUE(c.Done(*this));
        EXPECT_TRUE(form->Modified());
        Click("UndoMI");
        EXPECT_EQ(TemplateText(), before);
        EXPECT_TRUE(form->Modified());
        Click("RedoMI");
        EXPECT_NE(TemplateText(), before);
    }
}

TEST_F(CommandTest, SelectAllTakesTheBandsChildren) {
    TqorDesignerForm* form = OpenWithObjects();
    // With the band selected, Select All takes its children in order, including the locked one. A
    // band with no children keeps itself as the selection.
    Select({band});
    Click("SelectAllMI");
    EXPECT_EQ(form->SelectedObjects(), (QList<TqorComponent*>{memo, locked, shape}));
    auto* empty = Construct<TqorMasterData>(report->Pages(1));
    empty->SetBounds(0, 200, 700, 40);
    // The new band is added to the form's Objects list directly, so it can be selected without a
    // reload.
    form->Objects().append(empty);
    Select({empty});
    Click("SelectAllMI");
    EXPECT_EQ(form->SelectedObjects(), (QList<TqorComponent*>{empty}));
}

// Setup gives two pages: the data page at index 0 and the report page at index 1. Delete leaves
// the count at 2 when the only report page is chosen, and at 3 for the data page or an inherited
// page. Only the removable second report page is deleted and brings the count back to 2.
TEST_F(CommandTest, DeletePageKeepsTheOnlyReportPageTheDataPageAndInheritedPages) {
    const struct {
        const char* Name;
        std::function<void(CommandTest&)> Prepare;
        int PagesLeft;
    } cases[] = {
        {"the only report page", [](auto& t) { t.designer->ReloadPages(1); }, 2},
        {"a second report page",
         [](auto& t) {
             t.designer->NewPageCmdExecute(nullptr);
             EXPECT_EQ(t.designer->Page(), t.report->Pages(2));
         },
         2},
        {"the data page",
         [](auto& t) {
             t.designer->NewPageCmdExecute(nullptr);
             t.designer->ReloadPages(0);
         },
         3},
        {"an inherited page",
         [](auto& t) {
             t.designer->NewPageCmdExecute(nullptr);
             t.designer->Page()->SetAncestorFlag(true);
         },
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenWithObjects();
        c.Prepare(*this);
        designer->UpdateControls();
        const bool buttonEnabled = Enabled("DeletePageB");
        Click("DeletePageMI");
        EXPECT_EQ(report->PagesCount(), c.PagesLeft);
        // The Delete Page button is expected to be enabled only in the one case where a page
        // really goes away.
        EXPECT_EQ(buttonEnabled, c.PagesLeft < 3 && std::string(c.Name) == "a second report page");
        // After any deletion attempt, the form must still show some page.
        EXPECT_NE(designer->Page(), nullptr);
    }
}

TEST_F(CommandTest, NewPagesAreNamedShownAndUndoable) {
    TqorDesignerForm* form = OpenWithObjects();
    Click("NewPageMI");
    ASSERT_EQ(report->PagesCount(), 3);
    // The new report page gets index 2 and the name Page2, and it becomes the shown page.
    EXPECT_EQ(form->Page(), report->Pages(2));
    EXPECT_EQ(form->Page()->Name(), QStringLiteral("Page2"));
    Click("NewDialogMI");
    auto* dialog = ObjectAs<TqorDialogPage>(report->Pages(3));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(form->Page(), dialog);
    EXPECT_EQ(dialog->Left(), 265);
    EXPECT_EQ(dialog->Width(), 300);
    // Undo removes the dialog page only, leaving the three pages that existed before NewDialogMI.
    Click("UndoMI");
    EXPECT_EQ(report->PagesCount(), 3);
}

TEST_F(CommandTest, PaletteShowsTheButtonsOfThePageKind) {
    TqorDesignerForm* form = OpenWithObjects();
    TToolButton* memoButton = nullptr;
    // Palette buttons are named ObjectButton plus the index in qorObjects, so the memo's button is
    // found through its class's index.
    for (int i = 0; i < qorObjects()->Count(); ++i)
        if (qorObjects()->Items(i)->ClassRef == TqorMemoView::StaticClass())
            memoButton =
                form->Find<TToolButton>(QStringLiteral("ObjectButton%1").arg(i).toLatin1().constData());
    ASSERT_NE(memoButton, nullptr);
    const struct {
        const char* Name;
        int Page;
        bool Memo;
        bool Bands;
    } cases[] = {
        {"report page", 1, true, true},
        {"data page", 0, true, false},
        {"code page", -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // ReloadPages(-1) shows the code page. There neither the memo button nor the band button
        // is visible, and a dialog page at index 2 hides both too.
        form->ReloadPages(c.Page);
        EXPECT_EQ(memoButton->Visible(), c.Memo);
        EXPECT_EQ(form->ObjectBandB->Visible(), c.Bands);
    }
    auto* dialog = Construct<TqorDialogPage>(report.get());
    dialog->SetParent(report.get());
    form->ReloadPages(2);
    EXPECT_FALSE(memoButton->Visible());
    EXPECT_FALSE(form->ObjectBandB->Visible());
}

TEST_F(CommandTest, ChoosingAClassArmsTheWorkspaceAndLeavesNothingBehind) {
    TqorDesignerForm* form = OpenWithObjects();
    const int objects = int(report->AllObjects().size());
    const int snapshots = form->UndoBuffer()->UndoCount();
    const QString before = TemplateText();
    int memoIndex = -1;
    for (int i = 0; i < qorObjects()->Count(); ++i)
        if (qorObjects()->Items(i)->ClassRef == TqorMemoView::StaticClass()) memoIndex = i;
    // The menu item's Tag carries the palette index. Clicking arms the workspace to insert a memo
    // of positive width, but adds no object, no undo snapshot and no template change until it is
    // placed.
    TObjectPtr<TMenuItem> item(Construct<TMenuItem>(nullptr));
    item->SetTag(memoIndex);
    form->ObjectsButtonClick(item.get());
    const TqorInsertion& insertion = form->Workspace()->Logic().Insertion();
    EXPECT_EQ(insertion.ComponentClass, TqorMemoView::StaticClass());
    EXPECT_GT(insertion.Width, 0);
    EXPECT_EQ(int(report->AllObjects().size()), objects);
    EXPECT_EQ(form->UndoBuffer()->UndoCount(), snapshots);
    EXPECT_EQ(TemplateText(), before);
}

TEST_F(CommandTest, SingleBandsAreOfferedOnceAndFreeBandsGoBelowTheLast) {
    TqorDesignerForm* form = OpenWithObjects();
    // After InsertBand(0), the bands menu disables ReportTitleMI, while MasterDataMI and
    // PageHeaderMI stay enabled.
    form->InsertBand(0);
    form->BandsPopupPopup();
    EXPECT_FALSE(form->Find<TMenuItem>("ReportTitleMI")->Enabled());
    EXPECT_TRUE(form->Find<TMenuItem>("MasterDataMI")->Enabled());
    EXPECT_TRUE(form->Find<TMenuItem>("PageHeaderMI")->Enabled());

    OpenWithObjects();
    TqorWorkspaceLogic& logic = designer->Workspace()->Logic();
    logic.SetFreeBandsPlacement(true);
    logic.SetBandHeader(20);
    // With free placement, the first band ends at 40 + 80 = 120 and the second at 150 + 50 = 200.
    // The inserted band is expected just below that lowest band, at the exact top checked below.
    band->SetBounds(0, 40, 700, 80);
    auto* second = Construct<TqorMasterData>(report->Pages(1));
    second->SetBounds(0, 150, 700, 50);
    designer->ReloadPages(1);
    ASSERT_NEAR(double(band->Top() + band->Height()), 120, 1e-9);
    designer->InsertBand(6);
    auto* inserted = ObjectAs<TqorBand>(designer->SelectedObjects().first());
    ASSERT_NE(inserted, nullptr);
    EXPECT_NEAR(double(inserted->Top()), 222.99227, 1e-6);
}

TEST_F(CommandTest, ContextMenuOffersTheEditorsCommandsOnce) {
    TqorDesignerForm* form = OpenWithObjects();
    Select({band});
    // Opening the popup twice must give the same item count, so the component editor's items are
    // not added a second time.
    form->PagePopupPopup();
    const int items = form->PagePopup->ItemsCount();
    form->PagePopupPopup();
    EXPECT_EQ(form->PagePopup->ItemsCount(), items);
    EXPECT_TRUE(form->Find<TMenuItem>("AddChildMI")->Visible());
    TMenuItem* stretch = nullptr;
    for (int i = 0; i < items; ++i)
        if (form->PagePopup->Items(i)->Tag() == 10 &&
            form->PagePopup->Items(i)->Name().startsWith(u"Component"))
            stretch = form->PagePopup->Items(i);
    ASSERT_NE(stretch, nullptr);
    const bool was = band->Stretched;
    stretch->Click();
    EXPECT_NE(band->Stretched, was);
    EXPECT_TRUE(form->Modified());

    Click("AddChildMI");
    auto* child = band->Child();
    ASSERT_NE(child, nullptr);
    Select({memo});
    form->PagePopupPopup();
    // With a memo selected, AddChildMI is hidden again.
    EXPECT_FALSE(form->Find<TMenuItem>("AddChildMI")->Visible());
}

TEST_F(CommandTest, CtrlWheelZoomsInSteps) {
    TqorDesignerForm* form = OpenWithObjects();
    form->SetScale(0.32L);
    bool handled = false;
    // With Ctrl held, the wheel zooms and sets handled. A delta of -120 takes 0.32 to 0.3, and
    // +240 takes 0.3 to 0.4, so a bigger delta gives no bigger step here.
    form->FormMouseWheel({ssCtrl}, -120, handled);
    EXPECT_TRUE(handled);
    EXPECT_NEAR(double(form->Scale()), 0.3, 1e-9);
    form->FormMouseWheel({ssCtrl}, 240, handled);
    EXPECT_NEAR(double(form->Scale()), 0.4, 1e-9);
}

} // namespace
