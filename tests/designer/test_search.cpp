// The find and replace dialog: captions, the hidden replace row, and the search text that OK
// remembers for the next dialog.
#include "designer/qorSearchDialog.h"
#include "foundation/qorRes.h"
#include "report/qorModalForm.h"

#include <gtest/gtest.h>

namespace {

class SearchDialogTest : public ::testing::Test {
protected:
    // Each test starts from an empty resource table holding only these eight texts, so every
    // caption checked in ControlsAndCaptions can only have come from this table.
    void SetUp() override {
        qorFreeResources();
        const std::pair<int, const char*> texts[] = {{1, "OK"},
                                                     {2, "Cancel"},
                                                     {300, "Find Text"},
                                                     {301, "Text to find:"},
                                                     {302, "Search options"},
                                                     {303, "Replace with"},
                                                     {304, "Search from beginning"},
                                                     {305, "Case sensitive"}};
        for (const auto& [key, text] : texts)
            qorResources()->Add(QString::number(key), QString::fromLatin1(text));
    }
    // Clears the hook so that no later qorShowModal runs this fixture's lambda against a form it
    // was not meant for, then frees the resources SetUp added.
    void TearDown() override {
        qorSetModalFormHook({});
        qorFreeResources();
    }

    // Shows a new dialog modally; the "user" types `text` and presses the button of `result`.
    static TModalResult Run(const QString& text, TModalResult result, bool replace = false) {
        // The replace row's visibility is set before the dialog is shown, because the hook only
        // fills the text and picks the result.
        TObjectPtr<TqorSearchDialog> dialog(Construct<TqorSearchDialog>(nullptr));
        dialog->ReplacePanel->SetVisible(replace);
        // The hook answers in place of the user: qorShowModal passes it the form, it writes the
        // text into TextE and sets the modal result, and that result is what qorShowModal is
        // expected to return. The lambda captures copies of text and result, not references to
        // Run's arguments.
        qorSetModalFormHook([text, result](TCommonCustomForm& form) {
            auto& search = static_cast<TqorSearchDialog&>(form);
            search.TextE->SetText(text);
            search.SetModalResult(result);
        });
        const TModalResult answer = qorShowModal(*dialog);
        // Cleared at once, so a dialog shown after Run returns is not answered automatically.
        qorSetModalFormHook({});
        return answer;
    }
};

TEST_F(SearchDialogTest, ControlsAndCaptions) {
    TObjectPtr<TqorSearchDialog> dialog(Construct<TqorSearchDialog>(nullptr));
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Find Text"));
    const std::pair<const char*, const char*> controls[] = {
        {"TextL", "Text to find:"},    {"ReplaceL", "Replace with"},
        {"SearchL", "Search options"}, {"TopCB", "Search from beginning"},
        {"CaseCB", "Case sensitive"},  {"OkB", "OK"},
        {"CancelB", "Cancel"},
    };
    // A null result means either no component has that name or it is not a TTextControl; ASSERT_NE
    // then ends the whole test before Text() could be read through a null pointer.
    for (const auto& [name, caption] : controls) {
        auto* control = ObjectAs<TTextControl>(dialog->FindComponent(QString::fromLatin1(name)));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->Text(), QString::fromLatin1(caption)) << name;
    }
    for (const char* name : {"Panel2", "TextE", "ReplacePanel", "ReplaceE", "Panel3"})
        EXPECT_NE(dialog->FindComponent(QString::fromLatin1(name)), nullptr) << name;
    // The replace row starts hidden; Run and TheReplaceRowMakesTheDialogTaller show it explicitly.
    EXPECT_FALSE(dialog->ReplacePanel->Visible());
    EXPECT_EQ(dialog->OkB->ModalResult(), mrOk);
    EXPECT_TRUE(dialog->OkB->Default());
    EXPECT_EQ(dialog->CancelB->ModalResult(), mrCancel);
    EXPECT_TRUE(dialog->CancelB->Cancel());
    EXPECT_EQ(dialog->BorderStyle(), bsSingle);
}

TEST_F(SearchDialogTest, OkRemembersTheTextAndCancelKeepsThePrevious) {
    ASSERT_EQ(Run(QStringLiteral("Memo1"), mrOk), mrOk);
    EXPECT_EQ(qorLastSearchText(), QStringLiteral("Memo1"));

    // The next dialog offers it, whole text selected once active.
    TObjectPtr<TqorSearchDialog> second(Construct<TqorSearchDialog>(nullptr));
    EXPECT_EQ(second->TextE->Text(), QStringLiteral("Memo1"));
    // Activation selects the whole remembered text, 5 being the length of "Memo1".
    second->FormActivate(second.get());
    EXPECT_EQ(second->TextE->SelStart(), 0);
    EXPECT_EQ(second->TextE->SelLength(), 5);

    // Cancel leaves the stored text alone, so a third dialog still offers "Memo1".
    ASSERT_EQ(Run(QStringLiteral("Other"), mrCancel), mrCancel);
    EXPECT_EQ(qorLastSearchText(), QStringLiteral("Memo1"));
    TObjectPtr<TqorSearchDialog> third(Construct<TqorSearchDialog>(nullptr));
    EXPECT_EQ(third->TextE->Text(), QStringLiteral("Memo1"));

    // OK with an empty text and the replace row shown stores the empty string: an empty answer
    // replaces the remembered one.
    ASSERT_EQ(Run(QString(), mrOk, true), mrOk);
    EXPECT_EQ(qorLastSearchText(), QString());
}

TEST_F(SearchDialogTest, TheReplaceRowMakesTheDialogTaller) {
    TObjectPtr<TqorSearchDialog> find(Construct<TqorSearchDialog>(nullptr));
    TObjectPtr<TqorSearchDialog> replace(Construct<TqorSearchDialog>(nullptr));
    replace->ReplacePanel->SetVisible(true);
    // Showing fits the height to the rows shown.
    find->Show();
    replace->Show();
    EXPECT_GT(replace->Height(), find->Height());
    EXPECT_GT(replace->ReplaceE->AbsoluteRect().Top, replace->TextE->AbsoluteRect().Top);
    EXPECT_GT(replace->OkB->AbsoluteRect().Top, find->OkB->AbsoluteRect().Top);
    // Hidden again so that no visible windows are left for the tests that follow.
    find->Hide();
    replace->Hide();
}

} // namespace
