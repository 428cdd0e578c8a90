// The object inspector over real report objects: a table of properties typed, toggled and
// picked and read back from the objects, units, a selection of several objects, values typed
// and then left for another object, event handlers created in the four languages, hints,
// rejected values and failing editors, the designer locking the report, and names and values
// too long for their cells.
#include "designer/qorCodeUtils.h"
#include "designer/qorDesgnEditors_props.h"
#include "designer/qorDesgnHost.h"
#include "designer/qorInsp.h"
#include "foundation/qorRes.h"
#include "report/qorClass.h"
#include "report/qorDsgnIntf.h"
#include "resources/qorrcInsp.h"
#include "test_clipboard_support.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A designer that keeps a script, counts in a unit and records where it showed the script.
class TInspDesigner : public TPublished<TInspDesigner, TNullDesigner>, public TqorDesignerHost {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TInspDesigner"); }
    using TPublished::TPublished;
    // The inspector reads and writes the script here when it makes or finds event handlers. The
    // tests reset and read Script directly.
    TStrings* GetCode() override { return &Script; }
    // Decides how the inspector shows and parses positions and sizes.
    // PositionsAndSizesInTheDesignersUnit changes it for each case.
    TqorDesignerUnits GetUnits() const override { return Units; }
    bool CanEditScript() override { return ScriptAllowed; }
    // Clears the page so tests can check, through Page() becoming null, that showing a handler
    // moved the designer off the page. It also records the line and column shown.
    void ShowScriptPosition(int line, int column) override {
        SetPage(nullptr);
        ShownLine = line;
        ShownColumn = column;
    }

    TStringList Script;
    TqorDesignerUnits Units = duPixels;
    // Defaults to true, so the events tab and its edit button work in every test here.
    bool ScriptAllowed = true;
    int ShownLine = 0;
    int ShownColumn = 0;
};

// A property whose dialog fails.
class TFailingDialogProperty : public TPublished<TFailingDialogProperty, TqorStringProperty> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TFailingDialogProperty"); }
    using TPublished::TPublished;
    // paDialog makes Enter on the row call Edit(), as
    // ErrorsOfValuesAndDialogsAreShownAndGoNoFurther relies on.
    TqorPropertyAttributes GetAttributes() override { return {paDialog, paMultiSelect}; }
    // The exception's text must arrive as a recorded message, and no object may change.
    bool Edit() override { throw Exception(QStringLiteral("The dialog broke")); }
};

class InspectorTest : public DesignerReportTest {
protected:
    // Registers the inspector's resources and the two messages that tests compare by text. It then
    // builds a page with a band, two memos and a picture at fixed bounds that the tests check
    // against: memo Left 96, Top 10, Width 200; memo2 Width 100.
    void SetUp() override {
        qorResources()->AddXML(qorrcInspDocument());
        qorResources()->Add(QStringLiteral("dsCantFindProc"),
                            QStringLiteral("Could not locate the main proc"));
        qorResources()->Add(QStringLiteral("prInvProp"), QStringLiteral("Invalid property value"));
        qorAddCodeRes();
        qorRegisterDesignerPropertyEditors();
        report.reset(Construct<TqorReport>());
        page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        band = Construct<TqorMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetBounds(0, 40, 700, 60);
        memo = Construct<TqorMemoView>(band);
        memo->SetName(QStringLiteral("Memo1"));
        memo->SetBounds(96, 10, 200, 20);
        memo2 = Construct<TqorMemoView>(band);
        memo2->SetName(QStringLiteral("Memo2"));
        memo2->SetBounds(300, 10, 100, 20);
        picture = Construct<TqorPictureView>(band);
        picture->SetName(QStringLiteral("Picture1"));
        picture->SetBounds(420, 5, 40, 40);
        // The designer is made for the report and shown its page before the inspector, which it
        // owns, is constructed.
        designer.reset(Construct<TInspDesigner>(nullptr, report.get(), false));
        designer->SetPage(page);
        inspector = Construct<TqorObjectInspector>(designer.get());
        // Counts each change the inspector reports. Tests compare it with the number of commits
        // made.
        inspector->OnModify = TNotifyEvent([this](TObject*) { ++modified; }, nullptr);
        inspector->SetBounds(0, 0, 300, 500);
        // Shown, so that its controls take their places.
        inspector->Show();
        QCoreApplication::processEvents();
    }
    // The designer goes first, and with it the inspector, while the report objects it shows still
    // exist.
    void TearDown() override {
        designer.reset();
        report.reset();
    }

    // Sets the designer's list, then passes the inspector a pointer to that same list, which is
    // the order the workspace follows.
    void Select(std::initializer_list<TqorComponent*> objects) {
        designer->SelectedObjects() = QList<TqorComponent*>(objects);
        inspector->SetSelectedObjects(&designer->SelectedObjects());
    }
    // Returns the index of the row whose editor has this name, or -1. Rows shift when properties
    // are expanded or the tab changes, so tests look rows up again after each change.
    int Row(const QString& name) const {
        for (int i = 0; i < inspector->Count(); ++i)
            if (inspector->GetItem(i)->Editor()->GetName() == name) return i;
        return -1;
    }
    QStringList RowNames() const {
        QStringList names;
        for (int i = 0; i < inspector->Count(); ++i)
            names.append(inspector->GetItem(i)->Editor()->GetName());
        return names;
    }
    // Selects the row and types `text` into the edit box, as a user does.
    void Type(const QString& name, const QString& text) {
        // Selecting the row first ties Edit1 to it. The text then sits only in the box until a
        // key, another row, another object or a lost focus commits it.
        const int row = Row(name);
        ASSERT_GE(row, 0) << name.toStdString();
        inspector->SetItemIndex(row);
        inspector->Edit1->SetText(text);
    }
    // Calls the edit box's key handler directly with an empty character, so only the key code
    // counts.
    void PressKey(uint16_t key) {
        QChar keyChar;
        inspector->Edit1KeyDown(inspector->Edit1, key, keyChar, {});
    }
    // A double click on the selected row expands it, as with Font.
    void Expand(const QString& name) {
        const int row = Row(name);
        ASSERT_GE(row, 0);
        inspector->SetItemIndex(row);
        inspector->PBDblClick(inspector->PB);
    }

    HeadlessInteractionScope interaction;
    TObjectPtr<TqorReport> report;
    TqorReportPage* page = nullptr;
    TqorMasterData* band = nullptr;
    TqorMemoView* memo = nullptr;
    TqorMemoView* memo2 = nullptr;
    TqorPictureView* picture = nullptr;
    TObjectPtr<TInspDesigner> designer;
    TqorObjectInspector* inspector = nullptr; // owned by the designer
    int modified = 0;
};

// Each row is typed, committed with Return and read back from the object. Enumerations and
// Booleans are typed by name: haCenter is stored as 2 and False as 0. The box keeps the typed
// text. Each commit fires OnModify once, and none raises a message.
TEST_F(InspectorTest, ATableOfPropertiesTypedAndReadBack) {
    Select({memo});
    struct TCase {
        const char* Row;
        const char* Typed;
        std::function<QString()> Read;
        const char* Expected;
    };
    const TCase cases[] = {
        {"Name", "Total", [&] { return memo->Name(); }, "Total"},
        {"Left", "12.5", [&] { return QString::number(double(memo->Left())); }, "12.5"},
        {"Height", "30", [&] { return QString::number(double(memo->Height())); }, "30"},
        {"HAlign", "haCenter", [&] { return QString::number(int(memo->HAlign())); }, "2"},
        {"WordWrap", "False", [&] { return QString::number(memo->WordWrap()); }, "0"},
        {"TagStr", "[Sum]", [&] { return memo->TagStr(); }, "[Sum]"},
    };
    for (const TCase& c : cases) {
        Type(QString::fromLatin1(c.Row), QString::fromLatin1(c.Typed));
        PressKey(vk::Return);
        EXPECT_EQ(c.Read(), QString::fromLatin1(c.Expected)) << c.Row;
        EXPECT_EQ(inspector->Edit1->Text(), QString::fromLatin1(c.Typed)) << c.Row;
    }
    EXPECT_EQ(modified, int(std::size(cases)));
    EXPECT_TRUE(interaction->Requests().empty());
    // The renamed object shows its new name in the combo box.
    EXPECT_EQ(inspector->ObjectsCB->Items()->Get(inspector->ObjectsCB->ItemIndex()),
              QStringLiteral("Total: TqorMemoView"));
}

TEST_F(InspectorTest, SubPropertiesBooleansAndValueLists) {
    Select({memo});
    Expand(QStringLiteral("Font"));
    // After Font is expanded, its sub-properties sit below it at depth 1.
    const int size = Row(QStringLiteral("Size"));
    ASSERT_GT(size, Row(QStringLiteral("Font")));
    EXPECT_EQ(inspector->GetDepth(size), 1);
    // The grid paints its rows, the expanded ones included.
    EXPECT_FALSE(inspector->MainPanel->Widget()->grab().isNull());
    Type(QStringLiteral("Size"), QStringLiteral("14"));
    PressKey(vk::Down); // moving on commits
    EXPECT_EQ(memo->Font()->Size(), 14);

    // A press in the value column's first 15 pixels toggles a Boolean without selecting it.
    const int wordWrap = Row(QStringLiteral("WordWrap"));
    const bool before = memo->WordWrap();
    const int selected = inspector->ItemIndex();
    // x is 5 pixels right of the splitter, inside the toggle zone. y is the middle of the WordWrap
    // row, at (row + 0.5) × RowHeight.
    inspector->PBMouseDown(inspector->PB, mbLeft, {}, inspector->SplitterPos() + 5,
                           (wordWrap + 0.5f) * inspector->RowHeight());
    EXPECT_NE(memo->WordWrap(), before);
    EXPECT_EQ(inspector->ItemIndex(), selected);

    // The drop-down offers the enumeration's names; picking one sets it.
    inspector->SetItemIndex(Row(QStringLiteral("HAlign")));
    // An enumeration row shows the drop-down button. Index 3 of the offered list is haRight, and a
    // click on the list sets both the object and the box.
    EXPECT_TRUE(inspector->ComboPanel->Visible());
    inspector->ComboBtnClick(inspector->ComboBtn);
    TListBox* list = inspector->PopupList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Items()->ToStringList(), QStringList({"haBlock", "haCenter", "haLeft", "haRight"}));
    list->SetItemIndex(3);
    inspector->LBClick(list);
    EXPECT_EQ(memo->HAlign(), haRight);
    EXPECT_EQ(inspector->Edit1->Text(), QStringLiteral("haRight"));
}

TEST_F(InspectorTest, ExpandBoxSplitterAndLongLists) {
    Select({picture});
    // A press on the expand box opens Frame; the double click that follows leaves it open.
    const int frame = Row(QStringLiteral("Frame"));
    ASSERT_GE(frame, 0);
    // y is the middle of the Frame row, and x 5 lies on the expand box at the row's left.
    const float y = (frame + 0.5f) * inspector->RowHeight();
    // The press on the box expands the row, and the double click right after it must not toggle
    // the row a second time. A later press at x 40, off the box, lets the next double click toggle
    // as usual and close it.
    inspector->PBMouseDown(inspector->PB, mbLeft, {}, 5, y);
    inspector->PBDblClick(inspector->PB);
    EXPECT_TRUE(inspector->GetItem(frame)->Expanded);
    EXPECT_EQ(inspector->GetDepth(frame + 1), 1);
    inspector->PBMouseDown(inspector->PB, mbLeft, {}, 40, y); // a later double click closes it
    inspector->PBDblClick(inspector->PB);
    EXPECT_FALSE(inspector->GetItem(frame)->Expanded);

    // The splitter is dragged, and stops 30 pixels from either edge.
    const float width = inspector->PB->Width();
    // Hovering on the splitter shows the split cursor; pressing there starts the drag.
    inspector->PBMouseMove(inspector->PB, {}, inspector->SplitterPos(), 2);
    EXPECT_EQ(inspector->PB->Cursor(), crHSplit);
    inspector->PBMouseDown(inspector->PB, mbLeft, {}, inspector->SplitterPos(), 2);
    // The drag reaches 80, then 10 and width − 10. Both later points are within 30 pixels of an
    // edge and leave the splitter where it was, so it ends at 80 and the edit box starts 2 pixels
    // to its right, at 82.
    inspector->PBMouseMove(inspector->PB, {}, 80, 2);
    inspector->PBMouseMove(inspector->PB, {}, 10, 2);
    inspector->PBMouseMove(inspector->PB, {}, width - 10, 2);
    inspector->PBMouseUp(inspector->PB, mbLeft, {}, width - 10, 2);
    EXPECT_EQ(inspector->SplitterPos(), 80);
    EXPECT_EQ(inspector->Edit1->Position()->X(), 82);

    // A long list shows eight entries at a time.
    inspector->SetItemIndex(Row(QStringLiteral("Cursor")));
    // Cursor offers more than 12 values. The popup is 8 rows plus 2 pixels high, so the rest
    // scroll, and the current value crDefault is preselected.
    inspector->ComboBtnClick(inspector->ComboBtn);
    ASSERT_NE(inspector->PopupList(), nullptr);
    EXPECT_GT(inspector->PopupList()->Items()->Count(), 12);
    auto* popup = static_cast<TCommonCustomForm*>(inspector->PopupList()->Parent());
    EXPECT_EQ(popup->Height(), int(8 * inspector->RowHeight() + 2));
    EXPECT_EQ(inspector->PopupList()->ItemIndex(),
              inspector->PopupList()->Items()->IndexOf(QStringLiteral("crDefault")));
}

TEST_F(InspectorTest, PositionsAndSizesInTheDesignersUnit) {
    struct TCase {
        TqorDesignerUnits Units;
        const char* Shown;
        const char* Typed;
        long double Stored;
    };
    // Left is 96 each time and is shown as 1 inch, 2.54 cm, 96 px or 10 chars, so 96 units make an
    // inch and 9.6 make a char. Typed values convert back: 2,5 inches (a comma accepted) is 240, 1
    // cm is 96/2.54, and 2 chars is 19.2.
    const TCase cases[] = {
        {duInches, "1", "2,5", 240},
        {duCM, "2.54", "1", 96 / 2.54L},
        {duPixels, "96", "48", 48},
        {duChars, "10", "2", 19.2L},
    };
    for (const TCase& c : cases) {
        // Left is reset and the memo reselected in every case, so the row is built in the new
        // unit.
        memo->SetLeft(96);
        designer->Units = c.Units;
        Select({memo});
        inspector->SetItemIndex(Row(QStringLiteral("Left")));
        EXPECT_EQ(inspector->Edit1->Text(), QString::fromLatin1(c.Shown)) << int(c.Units);
        Type(QStringLiteral("Left"), QString::fromLatin1(c.Typed));
        PressKey(vk::Return);
        EXPECT_NEAR(double(memo->Left()), double(c.Stored), 1e-9) << int(c.Units);
    }
    // Paper is kept in millimetres.
    designer->Units = duCM;
    Select({page});
    inspector->SetItemIndex(Row(QStringLiteral("PaperWidth")));
    EXPECT_EQ(inspector->Edit1->Text(), QStringLiteral("21"));
}

// With a memo and a picture selected, only the properties both have are listed, and Name never is.
// The object combo box selects no entry, and one typed value is written to both objects.
TEST_F(InspectorTest, SeveralObjectsShowTheirCommonPropertiesAndEditAll) {
    Select({memo, picture});
    const QStringList names = RowNames();
    EXPECT_TRUE(names.contains(QStringLiteral("Top")));
    EXPECT_FALSE(names.contains(QStringLiteral("HAlign")));    // text objects only
    EXPECT_FALSE(names.contains(QStringLiteral("Stretched"))); // pictures only
    EXPECT_FALSE(names.contains(QStringLiteral("Name")));      // never for several
    EXPECT_EQ(inspector->ObjectsCB->ItemIndex(), -1);
    Type(QStringLiteral("Top"), QStringLiteral("7"));
    PressKey(vk::Return);
    EXPECT_EQ(memo->Top(), 7);
    EXPECT_EQ(picture->Top(), 7);
}

TEST_F(InspectorTest, ATypedValueSurvivesMovingToAnotherObject) {
    Select({memo});
    // Width is typed but not committed. Changing the selection commits it to memo, the object it
    // was typed for, and leaves memo2 unchanged.
    Type(QStringLiteral("Width"), QStringLiteral("150"));
    // The workspace changes the designer's selection and tells the inspector.
    Select({memo2});
    EXPECT_EQ(memo->Width(), 150);
    EXPECT_EQ(memo2->Width(), 100);
    // The same row is selected for the next object.
    EXPECT_EQ(inspector->GetItem(inspector->ItemIndex())->Editor()->GetName(), QStringLiteral("Width"));

    // Through the object combo box too, and when the edit box loses the focus.
    inspector->SetObjects(QList<TqorComponent*>{memo, memo2});
    // With both objects in the combo box, choosing an entry first commits the pending Width to
    // memo2, then selects only the chosen object in the designer.
    Type(QStringLiteral("Width"), QStringLiteral("90"));
    inspector->ObjectsCB->SetItemIndex(0);
    EXPECT_EQ(memo2->Width(), 90);
    EXPECT_EQ(designer->SelectedObjects(), QList<TqorComponent*>{memo});
    Type(QStringLiteral("Height"), QStringLiteral("33"));
    // Leaving the edit box also commits a typed value.
    inspector->Edit1Exit(inspector->Edit1);
    EXPECT_EQ(memo->Height(), 33);
}

TEST_F(InspectorTest, EventHandlersAreCreatedInEachLanguage) {
    struct TCase {
        const char* Language;
        const char* Header;
        int Line;
    };
    const TCase cases[] = {
        {"ZidadoZurivo", "procedure Memo1OnBeforePrint(Sender: TqorComponent);", 3},
        {"Z++Ozerer", "void Memo1OnBeforePrint(TqorComponent Sender)", 3},
        {"DirazOzirez", "sub Memo1OnBeforePrint(Sender)", 3},
        {"JScript", "function Memo1OnBeforePrint(Sender)", 3},
    };
    for (const TCase& c : cases) {
        const QString language = QString::fromLatin1(c.Language);
        report->SetScriptLanguage(language);
        // The script is reset to the language's empty code and the event cleared, so each case
        // starts from the same state.
        qorEmptyCode(&designer->Script, language);
        memo->OnBeforePrint = QString();
        Select({memo});
        // Tab 1 lists the events and no properties such as Left.
        inspector->Tabs()->SetTabIndex(1);
        ASSERT_GE(Row(QStringLiteral("OnBeforePrint")), 0) << c.Language;
        EXPECT_LT(Row(QStringLiteral("Left")), 0);
        inspector->SetItemIndex(Row(QStringLiteral("OnBeforePrint")));
        modified = 0;
        inspector->EditBtnClick(inspector->EditBtn);
        EXPECT_EQ(memo->OnBeforePrint, QStringLiteral("Memo1OnBeforePrint")) << c.Language;
        EXPECT_EQ(designer->Script.Get(0), QString::fromLatin1(c.Header)) << c.Language;
        EXPECT_EQ(designer->ShownLine, c.Line) << c.Language;
        EXPECT_EQ(designer->ShownColumn, 3) << c.Language;
        EXPECT_EQ(designer->Page(), nullptr) << c.Language;
        EXPECT_EQ(modified, 1) << c.Language;
        EXPECT_EQ(inspector->Edit1->Text(), QStringLiteral("Memo1OnBeforePrint"));

        // Again: the handler is found, not made twice.
        const int lines = designer->Script.Count();
        // Restores the page that ShowScriptPosition cleared, so the next check does not depend on
        // the first click.
        designer->SetPage(page);
        inspector->EditBtnClick(inspector->EditBtn);
        EXPECT_EQ(designer->Script.Count(), lines) << c.Language;
        EXPECT_EQ(designer->ShownColumn, 1) << c.Language;
        // The drop-down lists the handlers that fit.
        inspector->ComboBtnClick(inspector->ComboBtn);
        // The drop-down lists the script's handlers that fit this event. Clicking the single entry
        // picks it again.
        ASSERT_NE(inspector->PopupList(), nullptr);
        EXPECT_EQ(inspector->PopupList()->Items()->ToStringList(), QStringList{"Memo1OnBeforePrint"});
        inspector->LBClick(inspector->PopupList());
        inspector->Tabs()->SetTabIndex(0);
    }
    EXPECT_TRUE(interaction->Requests().empty());
}

TEST_F(InspectorTest, AHandlerMissingFromTheScriptIsMadeAsForAnEmptyEvent) {
    const QString language = QStringLiteral("ZidadoZurivo");
    report->SetScriptLanguage(language);
    qorEmptyCode(&designer->Script, language);
    memo->OnBeforePrint = QStringLiteral("Memo1Gone");
    Select({memo});
    inspector->Tabs()->SetTabIndex(1);
    inspector->SetItemIndex(Row(QStringLiteral("OnBeforePrint")));
    modified = 0;
    inspector->EditBtnClick(inspector->EditBtn);
    EXPECT_EQ(memo->OnBeforePrint, QStringLiteral("Memo1Gone"));
    EXPECT_EQ(designer->Script.Get(0), QStringLiteral("procedure Memo1Gone(Sender: TqorComponent);"));
    EXPECT_EQ(designer->ShownLine, 3);
    EXPECT_EQ(designer->ShownColumn, 3);
    EXPECT_EQ(modified, 1);
    inspector->Tabs()->SetTabIndex(0);
}

TEST_F(InspectorTest, ErrorsOfValuesAndDialogsAreShownAndGoNoFurther) {
    report->SetScriptLanguage(QStringLiteral("ZidadoZurivo"));
    // With no main block in the script, handler creation fails with the dsCantFindProc message and
    // the event stays empty.
    designer->Script.Clear(); // no main block to put a handler in front of
    Select({memo});
    inspector->Tabs()->SetTabIndex(1);
    inspector->SetItemIndex(Row(QStringLiteral("OnBeforePrint")));
    inspector->EditBtnClick(inspector->EditBtn);
    EXPECT_EQ(memo->OnBeforePrint, QString());
    inspector->Tabs()->SetTabIndex(0);

    // 'left' is no number, so a message is recorded, and both the object and the box keep 96.
    Type(QStringLiteral("Left"), QStringLiteral("left"));
    PressKey(vk::Return);
    EXPECT_EQ(memo->Left(), 96);
    EXPECT_EQ(inspector->Edit1->Text(), QStringLiteral("96"));

    // Registering the failing editor for TagStr on memos makes it handle that row once Select
    // rebuilds the rows. It is unregistered right after the key press.
    qorPropertyEditors()->Register(TypeInfoOf<QString>(), TqorMemoView::StaticClass(),
                                   QStringLiteral("TagStr"), TFailingDialogProperty::StaticClass());
    Select({memo});
    Type(QStringLiteral("TagStr"), QString());
    PressKey(vk::Return); // Enter on a dialog row opens the dialog
    qorPropertyEditors()->UnRegister(TFailingDialogProperty::StaticClass());

    // The three failures are recorded in order. None of them changed an object, so OnModify never
    // fired.
    QStringList shown;
    for (const auto& request : interaction->Requests())
        shown.append(request.Message.Text);
    EXPECT_EQ(shown, QStringList({"Could not locate the main proc",
                                  "'left' is not a valid floating point value", "The dialog broke"}));
    EXPECT_EQ(modified, 0);
}

TEST_F(InspectorTest, HintsComeFromTheHintTable) {
    struct TCase {
        const char* Property;
        const char* Class;
        const char* Hint;
    };
    // Hints are looked up by property and class, so Color differs between TqorFrame and
    // TqorMemoView. Flat on TSpeedButton gives back "propFlat".
    const TCase cases[] = {
        {"Color", "TqorFrame", "The color of the frame"},
        {"Color", "TqorMemoView", "The color of the object"},
        {"AutoSize", "TqorPictureView",
         "Determines whether the picture should handle its size automatically"},
        {"AutoSize", "TqorCrossView", "Determines if the crosstab should handle its size automatically"},
        {"Flat", "TSpeedButton", "propFlat"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(
            TqorObjectInspector::HintText(QString::fromLatin1(c.Property), QString::fromLatin1(c.Class)),
            QString::fromLatin1(c.Hint));

    // Selecting a row shows its name and its hint in the labels.
    Select({memo});
    inspector->SetItemIndex(Row(QStringLiteral("WordWrap")));
    EXPECT_EQ(inspector->PropL->Text(), QStringLiteral("WordWrap"));
    EXPECT_EQ(inspector->DescrL->Text(),
              QStringLiteral("Determines whether the text object inserts soft carriage "
                             "returns so text wraps at the right margin"));
}

TEST_F(InspectorTest, RowsFollowTheSelectionAndTheDesignersLock) {
    // With nothing selected, the grid has no rows and hides both the edit box and the drop-down.
    inspector->SetSelectedObjects(&designer->SelectedObjects());
    EXPECT_EQ(inspector->Count(), 0);
    EXPECT_FALSE(inspector->Edit1->Visible());
    EXPECT_FALSE(inspector->ComboPanel->Visible());

    Select({memo});
    inspector->SetItemIndex(Row(QStringLiteral("Left")));
    // The report has no Left, so the first row is selected. Moving on to memo2 selects Left again,
    // so the row chosen earlier is remembered through an object that lacks it.
    Select({report.get()}); // no Left: the first row
    ASSERT_LT(Row(QStringLiteral("Left")), 0);
    EXPECT_EQ(inspector->ItemIndex(), 0);
    Select({memo2});
    EXPECT_EQ(inspector->GetItem(inspector->ItemIndex())->Editor()->GetName(), QStringLiteral("Left"));

    // The designer locks before the report's objects go: nothing of them is kept.
    Type(QStringLiteral("Top"), QStringLiteral("55"));
    // Top is typed but still pending. DisableUpdate empties the rows, the property list and the
    // combo box, so the typed 55 is dropped before memo2 is freed.
    inspector->DisableUpdate();
    EXPECT_EQ(inspector->Count(), 0);
    EXPECT_EQ(inspector->PropertyList(), nullptr);
    EXPECT_EQ(inspector->ObjectsCB->Items()->Count(), 0);
    // The selection is cleared before memo2 is freed. FormDeactivate on the locked inspector
    // commits nothing.
    designer->SelectedObjects().clear();
    FreeObject(memo2);
    inspector->FormDeactivate(nullptr);
    inspector->EnableUpdate();
    Select({memo});
    // memo keeps Top 10 from SetUp: the 55 typed while memo2 was shown reached no object.
    EXPECT_EQ(memo->Top(), 10);
    EXPECT_GT(inspector->Count(), 0);

    // An entry of the combo box whose object went since picks nothing.
    inspector->SetObjects(QList<TqorComponent*>{memo, picture});
    // picture is freed after the combo box was filled. Picking its entry leaves the designer's
    // selection empty and the grid without rows.
    FreeObject(picture);
    inspector->ObjectsCB->SetItemIndex(1);
    EXPECT_TRUE(designer->SelectedObjects().isEmpty());
    EXPECT_EQ(inspector->Count(), 0);
}

TEST_F(InspectorTest, APreviewDesignerKeepsTheEventsTabClosed) {
    // A preview designer refuses the events tab: the index stays 0 and properties such as Left
    // remain.
    designer->IsPreviewDesigner = true;
    Select({memo});
    inspector->Tabs()->SetTabIndex(1);
    EXPECT_EQ(inspector->Tabs()->TabIndex(), 0);
    EXPECT_GE(Row(QStringLiteral("Left")), 0);
}

} // namespace

namespace {

// Sends a press and a release through Qt's event dispatch, so the edit widget's own key handling
// runs, unlike PressKey, which calls the handler directly.
void SendKey(QWidget* widget, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

TEST_F(InspectorTest, NamesTakeTheRoomTheyNeedAndACutTextShowsWholeInATip) {
    // Hovering over a cell of the grid, as a user does; the tip shown, if any.
    const auto tipAt = [&](const QString& row, bool onName) {
        const float y = (float(Row(row)) + 0.5f) * inspector->RowHeight();
        const float x = onName ? 20 : inspector->SplitterPos() + 10;
        const QPoint at = QPointF(x, y).toPoint();
        QHelpEvent help(QEvent::ToolTip, at, inspector->PB->Widget()->mapToGlobal(at));
        QCoreApplication::sendEvent(inspector->PB->Widget(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const QString longName = QStringLiteral("BackPicturePrintable");

    // With room enough, the names' column holds the longest name, and nothing needs a tip.
    Select({page});
    // At 300 wide, the longest name fits within two thirds of the grid. The splitter sits at or
    // beyond the names' width, so the name needs no tip.
    const float roomy = inspector->PB->Width();
    ASSERT_LT(inspector->NamesWidth(), roomy * 2 / 3);
    EXPECT_GE(inspector->SplitterPos(), inspector->NamesWidth());
    EXPECT_EQ(tipAt(longName, true), QString());

    // In a narrow grid the values keep a third; the cut name shows whole when hovered.
    inspector->SetBounds(0, 0, 180, 500);
    QCoreApplication::processEvents();
    // At 180 wide, the names need more than two thirds, so the splitter is capped at the floor of
    // two thirds of the width. The values keep a third, and the cut name shows whole in a tip.
    const float narrow = inspector->PB->Width();
    ASSERT_GT(inspector->NamesWidth(), narrow * 2 / 3);
    EXPECT_EQ(inspector->SplitterPos(), std::floor(narrow * 2 / 3));
    EXPECT_EQ(tipAt(longName, true), longName);
    // So does a cut value.
    const QString longValue = QStringLiteral("[Sum(<Orders.\"Amount\">, MasterData1)] of every order");
    // At the narrow width the long TagStr value is cut, and hovering its value cell shows it
    // whole.
    memo->SetTagStr(longValue);
    Select({memo});
    inspector->SetItemIndex(Row(QStringLiteral("Name")));
    EXPECT_EQ(tipAt(QStringLiteral("TagStr"), false), longValue);

    // A position the owner gives is the least; the user's drag is final.
    inspector->SetSplitterPos(40);
    // The 40 given here is only a minimum. The layout still places the splitter at the names'
    // share, the floor of two thirds of the narrow width.
    inspector->DoResize();
    EXPECT_EQ(inspector->SplitterPos(), std::floor(narrow * 2 / 3));
    // A drag to 70 is kept even after the grid widens back to 300, where the names would otherwise
    // take more room.
    inspector->PBMouseMove(inspector->PB, {}, inspector->SplitterPos(), 2);
    inspector->PBMouseDown(inspector->PB, mbLeft, {}, inspector->SplitterPos(), 2);
    inspector->PBMouseMove(inspector->PB, {}, 70, 2);
    inspector->PBMouseUp(inspector->PB, mbLeft, {}, 70, 2);
    inspector->SetBounds(0, 0, 300, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(inspector->SplitterPos(), 70);
}

TEST_F(InspectorTest, TypingIntoTheEditBoxAndLeavingIt) {
    Select({memo});
    // The window is activated and events processed so the focus changes below arrive as real focus
    // events.
    inspector->Widget()->activateWindow();
    QCoreApplication::processEvents();
    inspector->SetItemIndex(Row(QStringLiteral("Width")));
    inspector->Edit1->SetFocus();
    QWidget* edit = inspector->Edit1->Widget();
    // Keys sent through Qt fill the box but commit nothing, so Width stays 200 until the focus
    // moves to the combo box.
    for (QChar c : QStringLiteral("150"))
        SendKey(edit, c.unicode(), QString(c));
    EXPECT_EQ(inspector->Edit1->Text(), QStringLiteral("150"));
    EXPECT_EQ(memo->Width(), 200);
    // The focus goes elsewhere (another tool window, the workspace): the value is in.
    inspector->ObjectsCB->Widget()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->Width(), 150);

    // Down moves to the next row; Enter commits in place.
    inspector->Edit1->SetFocus();
    // Down moves one row. Up returns to Width, where the 4 typed and committed with Return sets
    // Width to 4.
    const int width = inspector->ItemIndex();
    SendKey(edit, Qt::Key_Down);
    EXPECT_EQ(inspector->ItemIndex(), width + 1);
    SendKey(edit, Qt::Key_Up);
    SendKey(edit, Qt::Key_4, QStringLiteral("4"));
    SendKey(edit, Qt::Key_Return);
    EXPECT_EQ(memo->Width(), 4);
}

} // namespace
