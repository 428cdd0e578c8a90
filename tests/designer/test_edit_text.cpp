// The commands every view and text object shows in its context menu, and the dialogs of text
// objects: the display format, the memo dialog's insertions, the highlight, the system text and
// the expression editor built from the data tree.
#include "designer/qorDataTree.h"
#include "designer/qorEditDialog.h"
#include "designer/qorEditExpr.h"
#include "designer/qorEditFormat.h"
#include "designer/qorEditHilite.h"
#include "designer/qorEditMemo.h"
#include "designer/qorEditSysMemo.h"
#include "foundation/qorRes.h"
#include "platform/ControlsTree.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"
#include "report/qorDMPClass.h"
#include "test_edit_support.h"

namespace {

// Adds tree search, context menu capture and a prepared format dialog answer to the shared edit
// dialog fixture.
class EditTextTest : public EditDialogTest {
protected:
    // The first tree item with that text, depth first.
    static TTreeViewItem* Find(const TFmxObject* parent, const QString& text) {
        // Only TTreeViewItem children are checked and descended into; any other child is skipped
        // together with everything under it.
        for (TFmxObject* child : parent->ChildList()) {
            auto* item = ObjectAs<TTreeViewItem>(child);
            if (!item) continue;
            if (item->Text() == text) return item;
            if (TTreeViewItem* found = Find(item, text)) return found;
        }
        return nullptr;
    }
    // The editor is built with only the object selected, and each menu item is listed with "*"
    // appended when it is checked, so the check state becomes part of the compared string.
    QStringList Menu(TqorComponent* object) {
        auto editor = EditorOf(object, {object});
        editor->GetMenuItems();
        QStringList items;
        for (int i = 0; i < menu->ItemsCount(); ++i)
            items << menu->Items(i)->Text() + (menu->Items(i)->IsChecked() ? QStringLiteral("*") : QString());
        return items;
    }
    bool Execute(TqorComponent* object, const QList<TqorComponent*>& selected, int tag, bool checked) {
        // The tag picks the command. In these tests the result is true when the command was
        // carried out, and false when its dialog was cancelled or the object has rfDontModify.
        return EditorOf(object, selected)->Execute(tag, checked);
    }
    // The format dialog's answer: the number sample "%2.2f" with the separator given.
    static void AnswerNumberFormat(const QString& separator) {
        // The answer applies to the next window shown, which is the format dialog; category 1 and
        // sample 1 give fkNumeric with "%2.2f", as the format tests check.
        Answer([separator](TCommonCustomForm& form) {
            Named<TListBox>(&form, "CategoryLB")->SetItemIndex(1);
            Named<TListBox>(&form, "FormatLB")->SetItemIndex(1);
            Named<TEdit>(&form, "SeparatorE")->SetText(separator);
            return mrOk;
        });
    }
};

// Every view's menu ends with these items; the "*" marks Shift, Visible and Printable as checked
// by default.
const QStringList ViewItems = {"Shift*", "Shift When Overlapped", "Visible*", "Printable*"};

TEST_F(EditTextTest, MenusOfViewsAndTextObjects) {
    auto* shape = Construct<TqorShapeView>(data);
    auto* dmp = Construct<TqorDMPMemoView>(data);
    // These three settings change the checks, so Word Wrap loses its "*" while Hide Zeros and
    // Stretch to Max Height gain one.
    memo->SetWordWrap(false);
    memo->SetHideZeros(true);
    memo->SetStretchMode(smMaxHeight);
    EXPECT_EQ(Menu(shape), ViewItems);
    EXPECT_EQ(Menu(memo), QStringList({"Display Format...", "Clear Contents", "-", "Auto Width", "Word Wrap",
                                       "Suppress Repeated Values", "Hide Zeros*", "Allow Expressions*",
                                       "Allow HTML Tags", "-", "Stretch", "Stretch to Max Height*"}) +
                              ViewItems);
    // The dot-matrix memo has no HTML item, while the system text has as many items as a memo.
    EXPECT_FALSE(Menu(dmp).contains(QStringLiteral("Allow HTML Tags")));
    EXPECT_EQ(Menu(sysMemo).size(), Menu(memo).size());
}

TEST_F(EditTextTest, CommandsActOnTheSelectionTheyFit) {
    auto* shape = Construct<TqorShapeView>(data);
    auto* other = Construct<TqorMemoView>(data);
    other->SetText(QStringLiteral("Other"));
    // The two shift items set one property.
    EXPECT_TRUE(Execute(shape, {shape, memo}, 50, false));
    EXPECT_EQ(shape->ShiftMode(), smDontShift);
    EXPECT_EQ(memo->ShiftMode(), smDontShift);
    EXPECT_TRUE(Execute(shape, {shape}, 51, true));
    EXPECT_EQ(shape->ShiftMode(), smWhenOverlapped);
    // Word wrap reaches text objects only, Visible every view.
    EXPECT_TRUE(Execute(memo, {memo, shape}, 4, false));
    EXPECT_FALSE(memo->WordWrap());
    EXPECT_TRUE(Execute(memo, {memo, shape}, 52, false));
    EXPECT_FALSE(memo->Visible() || shape->Visible());
    // Clear Contents empties every selected text object.
    EXPECT_TRUE(Execute(memo, {memo, other}, 2, true));
    EXPECT_TRUE(memo->Text().isEmpty() && other->Text().isEmpty());
    // Stretch on an object stretched to the maximum: actual height, then none.
    memo->SetStretchMode(smMaxHeight);
    // With the object at smMaxHeight, tag 40 checked gives smActualHeight, and tag 40 unchecked
    // gives smDontStretch.
    EXPECT_TRUE(Execute(memo, {memo}, 40, true));
    EXPECT_EQ(memo->StretchMode(), smActualHeight);
    EXPECT_TRUE(Execute(memo, {memo}, 40, false));
    EXPECT_EQ(memo->StretchMode(), smDontStretch);
    // An object that may not be modified keeps its values and marks nothing.
    other->SetRestrictions(TqorRestrictions{rfDontModify});
    // Both commands return false on the restricted object and leave HideZeros and Visible as they
    // were.
    EXPECT_FALSE(Execute(other, {other}, 6, true));
    EXPECT_FALSE(Execute(other, {other}, 52, false));
    EXPECT_FALSE(other->HideZeros());
    EXPECT_TRUE(other->Visible());
}

TEST_F(EditTextTest, DisplayFormatCommandGivesEverySelectedTextTheChosenFormat) {
    auto* other = Construct<TqorMemoView>(data);
    AnswerNumberFormat(QStringLiteral(","));
    // Tag 1 opens the format dialog once and gives its answer to every text object in the
    // selection.
    EXPECT_TRUE(Execute(memo, {memo, other}, 1, true));
    for (TqorMemoView* m : {memo, other}) {
        EXPECT_EQ(m->DisplayFormat()->Kind(), fkNumeric);
        EXPECT_EQ(m->DisplayFormat()->FormatStr(), QStringLiteral("%2.2f"));
        EXPECT_EQ(m->DisplayFormat()->DecimalSeparator(), QStringLiteral(","));
    }
    // Category 2 is chosen, but the dialog is cancelled, so Execute returns false and memo keeps
    // fkNumeric.
    Answer([](TCommonCustomForm& form) {
        Named<TListBox>(&form, "CategoryLB")->SetItemIndex(2);
        return mrCancel;
    });
    EXPECT_FALSE(Execute(memo, {memo}, 1, true));
    EXPECT_EQ(memo->DisplayFormat()->Kind(), fkNumeric);
}

// The category index is the kind's ordinal. The sample is the listed one equal to FormatStr, or -1
// when none is equal, as for "%3.1f", which FormatE still shows. The separator box is enabled only
// for numbers.
TEST_F(EditTextTest, FormatDialogOpensOnTheFormatItIsGiven) {
    const struct {
        TqorFormatKind Kind;
        const char* FormatStr;
        int Sample;     // the selected sample, -1 for none
        int Samples;    // how many are listed
        bool Separator; // the separator box enabled
    } cases[] = {
        {fkNumeric, "%2.2n", 2, 4, true},   {fkNumeric, "%3.1f", -1, 4, true},
        {fkDateTime, "hh:mm", 3, 7, false}, {fkBoolean, "No,Yes", 1, 4, false},
        {fkText, "", -1, 0, false},
    };
    for (const auto& c : cases) {
        TObjectPtr<TqorFormatEditorForm> dialog(Construct<TqorFormatEditorForm>(designer.get()));
        EXPECT_EQ(dialog->Caption(), QStringLiteral("Display Format"));
        dialog->Format()->SetKind(c.Kind);
        dialog->Format()->SetFormatStr(QString::fromLatin1(c.FormatStr));
        dialog->FormShow();
        EXPECT_EQ(dialog->CategoryLB->ItemIndex(), int(c.Kind)) << c.FormatStr;
        EXPECT_EQ(dialog->FormatLB->ItemIndex(), c.Sample) << c.FormatStr;
        EXPECT_EQ(dialog->FormatLB->Items()->Count(), c.Samples) << c.FormatStr;
        EXPECT_EQ(dialog->SeparatorE->Enabled(), c.Separator) << c.FormatStr;
        EXPECT_EQ(dialog->FormatE->Text(), QString::fromLatin1(c.FormatStr));
    }
    // The separator keeps one character; an empty box gives none.
    TObjectPtr<TqorFormatEditorForm> dialog(Construct<TqorFormatEditorForm>(designer.get()));
    dialog->FormShow();
    // FormHide writes the box back: an empty box stays empty, and ";." keeps only its first
    // character, ";".
    for (const auto& [typed, kept] : {std::pair{"", ""}, std::pair{";.", ";"}}) {
        dialog->SeparatorE->SetText(QString::fromLatin1(typed));
        dialog->FormHide();
        EXPECT_EQ(dialog->Format()->DecimalSeparator(), QString::fromLatin1(kept));
    }
    // A sample a language file adds is listed.
    qorResources()->Add(QStringLiteral("fkNumber5"), QStringLiteral("1.2E3;%e"));
    dialog->CategoryLB->SetItemIndex(1);
    EXPECT_EQ(dialog->FormatLB->Items()->Count(), 5);
    // The key is set back to its own name so that later tests see four numeric samples again.
    qorResources()->Add(QStringLiteral("fkNumber5"), QStringLiteral("fkNumber5")); // as if missing
}

TEST_F(EditTextTest, MemoDialogInsertsExpressionsAggregatesAndFormats) {
    const struct {
        const char* Answer;
        const char* Delimiters;
        const char* Inserted;
    } expressions[] = {
        {"<Page>", "[,]", "[Page]"},
        {"<a> + <b>", "[,]", "[<a> + <b>]"},
        {"Date", "<%,%>", "<%Date%>"},
    };
    // A lone "<Page>" loses its angle brackets inside "[" and "]", while "<a> + <b>" keeps them;
    // the delimiter pair is written as opening, comma, closing, as in "<%,%>".
    for (const auto& c : expressions)
        EXPECT_EQ(TqorMemoEditorForm::DelimitedExpression(QString::fromLatin1(c.Answer),
                                                          QString::fromLatin1(c.Delimiters)),
                  QString::fromLatin1(c.Inserted));

    TObjectPtr<TqorMemoEditorForm> dialog(Construct<TqorMemoEditorForm>(designer.get()));
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Memo"));
    EXPECT_EQ(dialog->ExprB->Hint(), QStringLiteral("Insert Expression"));
    // SetMemoView followed by FormShow loads the object's text into the box.
    dialog->SetMemoView(memo);
    dialog->FormShow();
    EXPECT_EQ(dialog->Memo->Text().trimmed(), QStringLiteral("Hello"));
    dialog->Memo->SetText(QStringLiteral("Sum: "));
    // The caret is placed at 5, the end of "Sum: ", where the inserted expression goes.
    dialog->Memo->SetSelStart(5);
    // The designer's expression editor answers.
    Answer([](TCommonCustomForm& form) {
        Named<TMemo>(&form, "ExprMemo")->SetText(QStringLiteral("<Value>"));
        return mrOk;
    });
    dialog->ExprBClick();
    EXPECT_EQ(dialog->Memo->Text().trimmed(), QStringLiteral("Sum: [Value]"));
    // A format tag goes inside the expression the caret has just passed.
    AnswerNumberFormat(QStringLiteral("."));
    // The caret is just past "[Value]", so the tag " #n%2.2f" goes in before its closing bracket.
    dialog->LocalFormatBClick();
    EXPECT_EQ(dialog->Memo->Text().trimmed(), QStringLiteral("Sum: [Value #n%2.2f]"));
    Answer([](TCommonCustomForm& form) {
        Named<TListBox>(&form, "CategoryLB")->SetItemIndex(0); // text: no tag
        return mrOk;
    });
    // The text category gives an empty tag, so the memo is left unchanged.
    dialog->LocalFormatBClick();
    EXPECT_EQ(dialog->Memo->Text().trimmed(), QStringLiteral("Sum: [Value #n%2.2f]"));
    // An aggregate arrives in brackets.
    dialog->Memo->SetText(QString());
    Answer([](TCommonCustomForm& form) {
        EXPECT_EQ(form.Caption(), QStringLiteral("Insert Aggregate"));
        // The aggregate dialog hides TextRB. Function 4 and band 0 give COUNT over MasterData1,
        // which arrives in brackets.
        EXPECT_FALSE(Named<TRadioButton>(&form, "TextRB")->Visible());
        Named<TComboBox>(&form, "FunctionCB")->SetItemIndex(4); // COUNT
        Named<TComboBox>(&form, "DataBandCB")->SetItemIndex(0);
        return mrOk;
    });
    dialog->AggregateBClick();
    EXPECT_EQ(dialog->Memo->Text().trimmed(), QStringLiteral("[COUNT(MasterData1)]"));
    // Cancel leaves text, format and highlight alone.
    const QString before = Serial(memo);
    dialog->FormatEditor()->CategoryLB->SetItemIndex(2);
    dialog->HighlightEditor()->ConditionE->SetText(QStringLiteral("1 = 1"));
    EXPECT_TRUE(CloseWith(*dialog, mrCancel));
    EXPECT_EQ(Serial(memo), before);
}

// The options' name and size apply when they are set; with none set the box gets a default family
// at 10 points; and UseObjectFont makes the object's own font win over the options.
TEST_F(EditTextTest, MemoDialogWritesInTheFontOfTheDesignerOptions) {
    memo->Font()->SetName(QStringLiteral("Courier New"));
    memo->Font()->SetSize(12);
    const struct {
        const char* Name;
        int Size;
        bool ObjectFont;
        const char* Family;
        float Shown;
    } cases[] = {
        {"", 0, false, "Arial", 10},                             // none chosen yet
        {"Liberation Serif", 14, false, "Liberation Serif", 14}, // chosen in the options
        {"Liberation Serif", 14, true, "Courier New", 12},       // the object's own wins
    };
    for (const auto& c : cases) {
        designer->MemoFontName = QString::fromLatin1(c.Name);
        designer->MemoFontSize = c.Size;
        designer->UseObjectFont = c.ObjectFont;
        TObjectPtr<TqorMemoEditorForm> dialog(Construct<TqorMemoEditorForm>(designer.get()));
        dialog->SetMemoView(memo);
        dialog->FormShow();
        EXPECT_EQ(dialog->Memo->Font()->Family(), QString::fromLatin1(c.Family)) << c.Name << c.ObjectFont;
        // Sizes in points, drawn in pixels as the page shows them at 100 %.
        EXPECT_FLOAT_EQ(dialog->Memo->Font()->Size(), c.Shown * 96 / 72) << c.Name << c.ObjectFont;
    }
}

TEST_F(EditTextTest, FormatTagsByKind) {
    TFormatSettings comma = FormatSettings();
    comma.DecimalSeparator = u',';
    // For this scope the process's decimal separator is ','.
    FormatSettingsScope scope(comma);
    const struct {
        TqorFormatKind Kind;
        const char* FormatStr;
        const char* Separator;
        const char* Tag;
    } cases[] = {
        {fkNumeric, "%2.2f", ".", " #n%2.2f"},
        {fkNumeric, "#,##0.00", "", " #n#,##0,00"}, // the process's separator
        {fkDateTime, "dd.mm.yyyy", ",", " #ddd.mm.yyyy"},
        {fkBoolean, "No,Yes", "", " #bNo,Yes"},
        {fkText, "x", "", ""},
    };
    for (const auto& c : cases) {
        TObjectPtr<TqorFormat> format(Construct<TqorFormat>());
        format->SetKind(c.Kind);
        format->SetFormatStr(QString::fromLatin1(c.FormatStr));
        format->SetDecimalSeparator(QString::fromLatin1(c.Separator));
        EXPECT_EQ(TqorMemoEditorForm::FormatTag(*format), QString::fromLatin1(c.Tag)) << c.FormatStr;
    }
}

// The font name and size are taken from the object rather than from the highlight's own font; the
// style and colour come from the dialog, and Transparent stores colour 0.
TEST_F(EditTextTest, HighlightTakesTheObjectsFontAndTransparentClearsTheBackground) {
    memo->Font()->SetName(QStringLiteral("Courier New"));
    memo->Font()->SetSize(14);
    memo->Highlight()->Font()->SetName(QStringLiteral("Times New Roman"));
    memo->Highlight()->Font()->SetColor(0xFFFF0000);
    memo->Highlight()->SetColor(0xFF00FF00);
    TObjectPtr<TqorHighlightEditorForm> dialog(Construct<TqorHighlightEditorForm>(designer.get()));
    dialog->SetMemoView(memo);
    dialog->FormShow();
    // The green background starts the dialog on Other, with the colour button enabled.
    EXPECT_TRUE(dialog->OtherRB->IsChecked());
    EXPECT_TRUE(dialog->BackColorB->Enabled());
    dialog->ItalicCB->SetIsChecked(true);
    dialog->TransparentRB->SetIsChecked(true);
    EXPECT_FALSE(dialog->BackColorB->Enabled());
    // UnhostControls(mrOk) writes the dialog's controls back into the object's highlight.
    dialog->UnhostControls(mrOk);
    const TqorHighlight* h = memo->Highlight();
    EXPECT_EQ(h->Font()->Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(h->Font()->Size(), 14);
    EXPECT_EQ(h->Font()->Style().Bits(), TFontStyles{fsItalic}.Bits());
    EXPECT_EQ(h->Font()->Color(), 0xFFFF0000u);
    EXPECT_EQ(h->Color(), 0u);
    // A picked colour selects "Other".
    dialog->FormShow();
    // Picking a colour after Transparent checks OtherRB again, and the colour is stored on OK.
    dialog->ColorChosen(dialog->BackColorB, 0xFF0000FF);
    EXPECT_TRUE(dialog->OtherRB->IsChecked());
    dialog->UnhostControls(mrOk);
    EXPECT_EQ(h->Color(), 0xFF0000FFu);
}

TEST_F(EditTextTest, SystemTextOpensOnItsPartAndBuildsAggregates) {
    const struct {
        const char* Text;
        const char* Checked;
        int Variable;
    } loads[] = {
        {"[PAGE#]\r\n", "SysVariableRB", 2},
        {"Page [PAGE#]\r\n", "TextRB", -1},
        {"", "SysVariableRB", -1},
    };
    // A text holding only one variable checks SysVariableRB and selects it; any other text checks
    // TextRB; an empty text checks SysVariableRB with nothing selected, and OK then leaves the
    // text empty.
    for (const auto& c : loads) {
        TObjectPtr<TqorSysMemoEditorForm> dialog(Construct<TqorSysMemoEditorForm>(designer.get()));
        EXPECT_EQ(dialog->Caption(), QStringLiteral("System Memo"));
        dialog->SetText(QString::fromLatin1(c.Text));
        dialog->FormShow();
        EXPECT_TRUE(Named<TRadioButton>(dialog.get(), c.Checked)->IsChecked()) << c.Text;
        EXPECT_EQ(dialog->SysVariableCB->ItemIndex(), c.Variable) << c.Text;
        if (c.Variable < 0 && QString::fromLatin1(c.Text).isEmpty()) {
            EXPECT_TRUE(CloseWith(*dialog, mrOk));
            EXPECT_TRUE(dialog->Text().isEmpty());
        }
    }

    TObjectPtr<TqorSysMemoEditorForm> dialog(Construct<TqorSysMemoEditorForm>(designer.get()));
    dialog->FormShow();
    // The report has one data band, and the Customers data set has two fields.
    ASSERT_EQ(dialog->DataBandCB->Items()->Count(), 1);
    dialog->AggregateRB->SetIsChecked(true);
    dialog->FunctionCB->SetItemIndex(0);
    dialog->DataSetCB->SetItemIndex(0);
    ASSERT_EQ(dialog->DataFieldCB->Items()->Count(), 2);
    dialog->DataFieldCB->SetItemIndex(0);
    dialog->CountInvisibleCB->SetIsChecked(true);
    dialog->RunningTotalCB->SetIsChecked(true);
    // No band chosen: no flags either.
    EXPECT_EQ(dialog->SampleL->Text(), QStringLiteral("SUM(<Customers.\"Company\">)"));
    dialog->DataBandCB->SetItemIndex(0);
    // With a band chosen, the band's name and a flag number are added: both boxes checked give 3,
    // and CountInvisibleCB alone gives 1.
    EXPECT_EQ(dialog->SampleL->Text(), QStringLiteral("SUM(<Customers.\"Company\">,MasterData1,3)"));
    // A typed expression replaces the field as the first argument.
    dialog->ExpressionE->SetText(QStringLiteral("<Amount> * 2"));
    dialog->RunningTotalCB->SetIsChecked(false);
    EXPECT_EQ(dialog->SampleL->Text(), QStringLiteral("SUM(<Amount> * 2,MasterData1,1)"));
    dialog->FunctionCB->SetItemIndex(4);
    // COUNT takes no expression, so only the band and the flags remain.
    EXPECT_EQ(dialog->SampleL->Text(), QStringLiteral("COUNT(MasterData1,1)"));
    EXPECT_TRUE(CloseWith(*dialog, mrOk));
    // OK stores the sample wrapped in brackets as the object's text.
    EXPECT_EQ(dialog->Text(), QStringLiteral("[COUNT(MasterData1,1)]"));
}

TEST_F(EditTextTest, ExpressionEditorBuildsFromTheDataTree) {
    for (TModalResult result : {mrOk, mrCancel}) {
        // opened records the tab the tree shows on opening; the cancelled run sees x 1 because the
        // OK run left the tree on tab 1.
        QPoint opened(-1, -1);
        Answer([&](TCommonCustomForm& form) {
            auto& editor = static_cast<TqorExprEditorForm&>(form);
            EXPECT_EQ(editor.Caption(), QStringLiteral("Expression Editor"));
            TqorDataTreeForm* tree = editor.DataTree();
            opened = tree->GetLastPosition();
            tree->ShowTab(0);
            TMemo* box = Named<TMemo>(&editor, "ExprMemo");
            // The caret goes to 5, just after "Trim(", so both fields land between the brackets.
            box->SetSelStart(5);
            TTreeViewItem* company = Find(tree->DataTree, QStringLiteral("Company"));
            EXPECT_TRUE(company);
            if (!company) return mrCancel;
            tree->DataTree->SetSelected(company);
            // The double click inserts the selected field at the caret as <Customers."Company">.
            tree->MainDataPanel->OnDblClick(tree->MainDataPanel); // a double click in the tree
            qorInsertIntoMemo(box, QStringLiteral(" + "));
            // Drops come from the tree only.
            EXPECT_FALSE(editor.ExprMemoDragOver(memo));
            EXPECT_TRUE(editor.ExprMemoDragOver(company));
            TTreeViewItem* city = Find(tree->DataTree, QStringLiteral("City"));
            tree->DataTree->SetSelected(city);
            // Dropping City inserts it after " + ".
            editor.ExprMemoDragDrop(city);
            tree->ShowTab(1); // where the next editor opens
            return result;
        });
        // The editor opens on "Trim()" and returns the edited text on OK, or an empty string on
        // Cancel.
        const QString expression = designer->InsertExpression(QStringLiteral("Trim()"));
        if (result == mrOk) {
            EXPECT_EQ(expression, QStringLiteral("Trim(<Customers.\"Company\"> + <Customers.\"City\">)"));
        } else {
            EXPECT_TRUE(expression.isEmpty()); // the callers insert nothing
            EXPECT_EQ(opened.x(), 1);
        }
    }
}

} // namespace
