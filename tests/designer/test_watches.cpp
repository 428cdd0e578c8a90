// The watch list and the evaluate dialog: values of expressions in the report's script as
// they are shown, watches added, edited and deleted through the dialog in watch mode.
#include "designer/qorEvaluateForm.h"
#include "designer/qorWatchForm.h"
#include "report/qorModalForm.h"
#include "script/vuk_iinterpreter.h"
#include "test_trees_support.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

class WatchTest : public TreesTest {
protected:
    WatchTest() : Script(Construct<TvukScript>(nullptr)) {
        Script->AddRTTI();
        Script->AddVariable(QStringLiteral("Name"), QStringLiteral("String"), QStringLiteral("Ann"));
        Script->AddVariable(QStringLiteral("Done"), QStringLiteral("Boolean"), true);
        Script->AddVariable(QStringLiteral("Nothing"), QStringLiteral("Variant"), Null());
        Script->AddVariable(QStringLiteral("Total"), QStringLiteral("Integer"), 41);
    }
    ~WatchTest() override { qorSetModalFormHook({}); }

    // Answers the next evaluate dialogs in watch mode with `text` and `result`.
    void Answer(const QString& text, TModalResult result) {
        qorSetModalFormHook([text, result](TCommonCustomForm& form) {
            auto& dialog = static_cast<TqorEvaluateForm&>(form);
            EXPECT_TRUE(dialog.IsWatch());
            EXPECT_TRUE(dialog.OkB->Visible());
            EXPECT_FALSE(dialog.ResultM->Visible());
            dialog.ExpressionE->SetText(text);
            form.SetModalResult(result);
        });
    }

    static QStringList Lines(const TqorWatchForm& watches) {
        QStringList lines;
        for (int i = 0; i < watches.WatchLB->Count(); ++i)
            lines << watches.WatchLB->Items()->Strings(i);
        return lines;
    }

    static void PressReturn(TControl* control) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(control->Widget(), &press);
    }

    TObjectPtr<TvukScript> Script;
};

TEST_F(WatchTest, ValuesAsShown) {
    const std::pair<const char*, const char*> rows[] = {
        {"Name", "'Ann'"},   {"Done", "True"},    {"not Done", "False"},
        {"Nothing", "Null"}, {"Total + 1", "42"}, {"Total div 0", "Division by zero"},
    };
    for (const auto& [expression, text] : rows)
        EXPECT_EQ(qorEvaluateToText(Script.get(), QString::fromLatin1(expression)), QString::fromLatin1(text))
            << expression;
    // What does not compile answers with the compiler's message, as a string.
    const QString error = qorEvaluateToText(Script.get(), QStringLiteral("Total +"));
    EXPECT_TRUE(error.startsWith(u'\'') && error.endsWith(u'\'')) << error.toStdString();
}

TEST_F(WatchTest, EvaluateDialog) {
    TObjectPtr<TqorEvaluateForm> dialog(Construct<TqorEvaluateForm>(nullptr));
    dialog->SetScript(Script.get());
    dialog->ExpressionE->SetText(QStringLiteral("Total * 2"));
    // Enter typed into the expression reaches the form.
    PressReturn(dialog->ExpressionE);
    EXPECT_EQ(dialog->ResultM->Lines()->Strings(0), QStringLiteral("82"));
    EXPECT_EQ(dialog->ExpressionE->SelText(), QStringLiteral("Total * 2"));

    // In watch mode Enter only closes through the OK button.
    TObjectPtr<TqorEvaluateForm> watch(Construct<TqorEvaluateForm>(nullptr));
    watch->SetScript(Script.get());
    watch->SetIsWatch(true);
    watch->FormShow(watch.get());
    watch->ExpressionE->SetText(QStringLiteral("Total"));
    PressReturn(watch->ExpressionE);
    EXPECT_EQ(watch->ResultM->Lines()->Count(), 0);
    EXPECT_FALSE(watch->Label2->Visible());
    EXPECT_EQ(watch->ClientHeight(), int(watch->OkB->Position()->Y() + watch->OkB->Height() + 4));
}

TEST_F(WatchTest, WatchListThroughTheScript) {
    TObjectPtr<TqorWatchForm> watches(Construct<TqorWatchForm>(nullptr));
    watches->AddWatch(QStringLiteral("Name"));
    watches->AddWatch(QStringLiteral("Total + 1"));
    EXPECT_EQ(Lines(*watches), (QStringList{"Name: not accessible", "Total + 1: not accessible"}));
    watches->SetScript(Script.get());
    EXPECT_EQ(Lines(*watches), (QStringList{"Name: not accessible", "Total + 1: not accessible"}));
    watches->SetScriptRunning(true);
    watches->UpdateWatches();
    EXPECT_EQ(Lines(*watches), (QStringList{"Name: 'Ann'", "Total + 1: 42"}));

    // Add, edit and delete go through the dialog in watch mode.
    Answer(QStringLiteral("Done"), mrOk);
    watches->AddBClick(nullptr);
    Answer(QStringLiteral("Ignored"), mrCancel);
    watches->AddBClick(nullptr);
    EXPECT_EQ(Lines(*watches), (QStringList{"Name: 'Ann'", "Total + 1: 42", "Done: True"}));
    watches->WatchLB->SetItemIndex(0);
    Answer(QStringLiteral("Nothing"), mrOk);
    watches->EditBClick(nullptr);
    EXPECT_EQ(Lines(*watches), (QStringList{"Nothing: Null", "Total + 1: 42", "Done: True"}));
    watches->WatchLB->SetItemIndex(1);
    watches->DeleteBClick(nullptr);
    EXPECT_EQ(Lines(*watches), (QStringList{"Nothing: Null", "Done: True"}));
    // Nothing selected: nothing deleted or edited.
    watches->WatchLB->SetItemIndex(-1);
    watches->DeleteBClick(nullptr);
    watches->EditBClick(nullptr);
    EXPECT_EQ(watches->Watches().size(), 2u);

    // The window does not close itself; the script going makes watches inaccessible.
    EXPECT_FALSE(watches->CloseQuery());
    Script.reset();
    watches->UpdateWatches();
    EXPECT_EQ(Lines(*watches), (QStringList{"Nothing: not accessible", "Done: not accessible"}));
}

} // namespace
