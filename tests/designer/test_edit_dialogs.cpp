// Every object dialog opened as the designer opens it (its component editor): OK applies what
// was edited in the controls, exactly as the same changes made by hand (compared through the
// serializer), Cancel leaves the object as it was; and the keys every dialog answers.
#include "designer/qorEditBand.h"
#include "designer/qorEditExpr.h"
#include "designer/qorEditFormat.h"
#include "designer/qorEditGroup.h"
#include "designer/qorEditHilite.h"
#include "designer/qorEditMemo.h"
#include "designer/qorEditPage.h"
#include "designer/qorEditSysMemo.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsSpin.h"
#include "platform/Formatting.h"
#include "test_edit_support.h"

namespace {

// The shared edit-dialog fixture under this file's own test names.
class EditDialogsTest : public EditDialogTest {};

// Each case runs twice, cancelled then confirmed. Expect must reproduce exactly what Edit produced
// through OK, since the two serialized results are compared.
struct TDialogCase {
    const char* Name;
    // The edited object of the fixture.
    std::function<TqorComponent*(EditDialogTest&)> Target;
    // Plays the user in the shown dialog.
    std::function<void(TCommonCustomForm&)> Edit;
    // The same changes made by hand.
    std::function<void(TqorComponent*)> Expect;
};

// Finds the component `name` owned by `owner` and casts it to T. A null owner, a missing name or
// another type gives null and records a failure naming the control, but the test goes on.
template <class T>
T* Of(TComponent* owner, const char* name) {
    auto* control = ObjectAs<T>(owner ? owner->FindComponent(QString::fromLatin1(name)) : nullptr);
    EXPECT_TRUE(control) << name;
    return control;
}

// The comma decimal separator is set for the process. The page dialog then shows the landscape
// width as 29,70 and reads 1,5 back so that the stored left margin is 15.
TEST_F(EditDialogsTest, OkAppliesTheEditsAndCancelChangesNothing) {
    // Numbers in the boxes follow the process's settings.
    TFormatSettings comma = FormatSettings();
    comma.DecimalSeparator = u',';
    FormatSettingsScope scope(comma);
    const TDialogCase cases[] = {
        {"memo", [](EditDialogTest& t) -> TqorComponent* { return t.memo; },
         [](TCommonCustomForm& form) {
             auto& dialog = static_cast<TqorMemoEditorForm&>(form);
             Of<TMemo>(&dialog, "Memo")->SetText(QStringLiteral("Total [Sum]"));
             TqorFormatEditorForm* format = dialog.FormatEditor();
             // Category 1 with format 1 must come out as the numeric kind with %2.2f, and the
             // separator box as the decimal separator, as the Expect below sets them.
             Of<TListBox>(format, "CategoryLB")->SetItemIndex(1);
             Of<TListBox>(format, "FormatLB")->SetItemIndex(1);
             Of<TEdit>(format, "SeparatorE")->SetText(QStringLiteral("."));
             TqorHighlightEditorForm* highlight = dialog.HighlightEditor();
             Of<TComboEdit>(highlight, "ConditionE")->SetText(QStringLiteral("<Value> > 0"));
             Of<TCheckBox>(highlight, "BoldCB")->SetIsChecked(true);
         },
         [](TqorComponent* object) {
             auto* m = static_cast<TqorMemoView*>(object);
             m->SetText(QStringLiteral("Total [Sum]"));
             m->DisplayFormat()->SetKind(fkNumeric);
             m->DisplayFormat()->SetFormatStr(QStringLiteral("%2.2f"));
             m->DisplayFormat()->SetDecimalSeparator(QStringLiteral("."));
             TqorHighlight* h = m->Highlight();
             h->SetCondition(QStringLiteral("<Value> > 0"));
             // The highlight font takes the memo's font with bold added but keeps its own colour.
             // That is what ticking the bold box in the dialog must match.
             const TAlphaColor color = h->Font()->Color();
             h->Font()->Assign(m->Font());
             h->Font()->SetStyle(TFontStyles{fsBold});
             h->Font()->SetColor(color);
         }},
        {"system text", [](EditDialogTest& t) -> TqorComponent* { return t.sysMemo; },
         [](TCommonCustomForm& form) {
             Of<TRadioButton>(&form, "TextRB")->SetIsChecked(true);
             Of<TEdit>(&form, "TextE")->SetText(QStringLiteral("Page [PAGE#]"));
         },
         [](TqorComponent* object) {
             static_cast<TqorSysMemoView*>(object)->SetText(QStringLiteral("Page [PAGE#]"));
         }},
        {"page", [](EditDialogTest& t) -> TqorComponent* { return t.page; },
         [](TCommonCustomForm& form) {
             Of<TRadioButton>(&form, "LandscapeRB")->SetIsChecked(true);
             EXPECT_EQ(Of<TEdit>(&form, "WidthE")->Text(), QStringLiteral("29,70"));
             Of<TEdit>(&form, "MarginLeftE")->SetText(QStringLiteral("1,5"));
             Of<TSpinBox>(&form, "ColumnsNumberS")->SetValue(2);
             Of<TCheckBox>(&form, "MirrorMarginsCB")->SetIsChecked(true);
         },
         [](TqorComponent* object) {
             auto* p = static_cast<TqorReportPage*>(object);
             p->SetOrientation(poLandscape);
             p->SetLeftMargin(15);
             p->SetColumns(2);
             p->SetMirrorMargins(true);
         }},
        {"data band", [](EditDialogTest& t) -> TqorComponent* { return t.data; },
         [](TCommonCustomForm& form) {
             // The first dataset entry must leave the band with no dataset, as SetDataSet(nullptr)
             // does below.
             Of<TListBox>(&form, "DatasetsLB")->SetItemIndex(0);
             Of<TSpinBox>(&form, "RecordsS")->SetValue(3);
         },
         [](TqorComponent* object) {
             auto* band = static_cast<TqorDataBand*>(object);
             band->SetDataSet(nullptr);
             band->SetRowCount(3);
         }},
        {"group", [](EditDialogTest& t) -> TqorComponent* { return t.group; },
         [](TCommonCustomForm& form) {
             Of<TRadioButton>(&form, "ExpressionRB")->SetIsChecked(true);
             Of<TComboEdit>(&form, "ExpressionE")->SetText(QStringLiteral("[Year]"));
             Of<TCheckBox>(&form, "OutlineCB")->SetIsChecked(true);
             Of<TCheckBox>(&form, "KeepGroupTogetherCB")->SetIsChecked(true);
         },
         [](TqorComponent* object) {
             auto* band = static_cast<TqorGroupHeader*>(object);
             band->Condition = QStringLiteral("[Year]");
             // Ticking the outline box gives the outline text the group's expression itself.
             band->OutlineText = band->Condition;
             band->KeepTogether = true;
         }},
    };
    for (const TDialogCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cancel runs before OK. SetUp rebuilds the fixture at the start of each pass, so the
        // cancelled pass leaves nothing behind for the OK pass.
        for (TModalResult result : {mrCancel, mrOk}) {
            SetUp();
            TqorComponent* target = c.Target(*this);
            // The object's serialized text is the whole comparison: before, after OK, and after
            // the same edits made by hand.
            const QString before = Serial(target);
            // The answer hook edits the shown dialog and closes it with this pass's result; Edit()
            // returns true only for OK.
            Answer([&](TCommonCustomForm& form) {
                c.Edit(form);
                return result;
            });
            auto editor = EditorOf(target, {target});
            ASSERT_TRUE(editor->HasEditor());
            EXPECT_EQ(editor->Edit(), result == mrOk);
            if (result == mrCancel) {
                EXPECT_EQ(Serial(target), before);
                continue;
            }
            const QString after = Serial(target);
            // The same changes by hand on a fresh fixture laid out by the designer alike.
            SetUp();
            TqorComponent* expected = c.Target(*this);
            c.Expect(expected);
            EXPECT_EQ(after, Serial(expected));
            // The edits must also change something, so a case whose controls were ignored cannot
            // pass by matching an unchanged object.
            EXPECT_NE(after, before);
        }
    }
}

// Every dialog answers Ctrl+Enter with OK and Escape with Cancel through KeyDown. The memo dialog
// needs its memo set and FormShow run before it is tried.
TEST_F(EditDialogsTest, CtrlEnterClosesWithOkAndEscapeCancels) {
    std::vector<TObjectPtr<TCommonCustomForm>> forms;
    forms.emplace_back(Construct<TqorFormatEditorForm>(designer.get()));
    forms.emplace_back(Construct<TqorHighlightEditorForm>(designer.get()));
    forms.emplace_back(Construct<TqorSysMemoEditorForm>(designer.get()));
    forms.emplace_back(Construct<TqorPageEditorForm>(designer.get()));
    forms.emplace_back(Construct<TqorDataBandEditorForm>(designer.get()));
    forms.emplace_back(Construct<TqorGroupEditorForm>(designer.get()));
    forms.emplace_back(Construct<TqorExprEditorForm>(designer.get()));
    auto* memoDialog = Construct<TqorMemoEditorForm>(designer.get());
    forms.emplace_back(memoDialog);
    memoDialog->SetMemoView(memo);
    memoDialog->FormShow();
    const struct {
        uint16_t Key;
        TShiftState Shift;
        TModalResult Result;
    } keys[] = {{vk::Return, TShiftState{ssCtrl}, mrOk}, {vk::Escape, {}, mrCancel}};
    for (auto& form : forms)
        for (const auto& k : keys) {
            // Resets the result before each key, so the result checked is that key's own.
            form->SetModalResult(mrNone);
            uint16_t key = k.Key;
            QChar ch;
            form->KeyDown(key, ch, k.Shift);
            EXPECT_EQ(form->ModalResult(), k.Result) << form->ClassName().toStdString() << " " << k.Key;
        }
    // In the text boxes too; a plain Enter breaks the line.
    for (const auto& k : keys) {
        memoDialog->SetModalResult(mrNone);
        uint16_t key = k.Key;
        // In the memo dialog's text boxes, MemoKeyDown gives the same results, while Enter without
        // Ctrl leaves the result at mrNone.
        memoDialog->MemoKeyDown(key, k.Shift);
        EXPECT_EQ(memoDialog->ModalResult(), k.Result);
    }
    memoDialog->SetModalResult(mrNone);
    uint16_t enter = vk::Return;
    memoDialog->MemoKeyDown(enter, {});
    EXPECT_EQ(memoDialog->ModalResult(), mrNone);
    // The shown memo dialog is ended with a Cancel result before FormClose.
    memoDialog->SetModalResult(mrCancel);
    memoDialog->FormClose();
}

} // namespace
