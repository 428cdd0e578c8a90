// The formatting tool bars: each command applied to a small selection, the template it leaves,
// undo after it, and which controls the selection enables.
#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnCtrls_selectors.h"
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorEditHilite.h"
#include "report/qorModalForm.h"
#include "test_designer_commands_support.h"

#include <functional>

namespace {

using FormatTest = DesignerCommandTest;

// This sets only the button's state. The cases pair it with a ToolButtonClick on the same button;
// for example, the bold case then expects Font.Style=1.
void Press(TqorDesignerForm* form, const char* name) {
    form->Find<TToolButton>(name)->SetIsPressed(true);
}

// Setting the text is enough to apply it: the font size case expects a change with no click after
// it.
void Type(TqorDesignerForm* form, const char* combo, const char* text) {
    form->Find<TComboEdit>(combo)->SetText(QString::fromLatin1(text));
}

// A short-lived selector carries the tag and the colour into OnColorChanged. The tag chooses the
// target: the cases use 26 for fill, 5 for font and 27 for frame.
void PickColor(TqorDesignerForm* form, int tag, TAlphaColor color) {
    TObjectPtr<TqorColorSelector> selector(Construct<TqorColorSelector>(nullptr));
    selector->SetTag(tag);
    selector->SetColor(color);
    form->OnColorChanged(selector.get());
}

struct TFormatCase {
    const char* Name;
    std::function<void(TqorDesignerForm*)> Apply;
    // Memo1's attributes that change, as "Name=value"; empty: nothing changes at all.
    const char* Changes;
};

TEST_F(FormatTest, EachCommandChangesTheModifiableObjectsAndUndoesCleanly) {
    // This builds a case that runs the form's button handler on the named control, as a toolbar
    // click would.
    auto click = [](const char* control) {
        return [control](TqorDesignerForm* form) {
            form->ToolButtonClick(form->FindControl(QString::fromLatin1(control)));
        };
    };
    // Joins two steps, so a button can be pressed before its click handler reads it.
    auto then = [](std::function<void(TqorDesignerForm*)> first,
                   std::function<void(TqorDesignerForm*)> second) {
        return [first, second](TqorDesignerForm* form) {
            first(form);
            second(form);
        };
    };
    // Worked values: font size 14 gives Font.Height -19, since 14 × 96 / 72 = 18.67 rounds to 19.
    // The colour 0xFFFF0000 is written as -65536, which is its value read as a signed 32-bit
    // integer. Bad or negative sizes and widths are expected to change nothing at all.
    const TFormatCase cases[] = {
        {"bold", then([](auto* f) { Press(f, "BoldB"); }, click("BoldB")), "Font.Style=1"},
        {"underline", then([](auto* f) { Press(f, "UnderlineB"); }, click("UnderlineB")), "Font.Style=4"},
        {"font size", [](auto* f) { Type(f, "FontSizeCB", "14"); }, "Font.Height=-19 Font.Size=14"},
        {"font size not a number", [](auto* f) { Type(f, "FontSizeCB", "1x"); }, ""},
        {"font size negative", [](auto* f) { Type(f, "FontSizeCB", "-3"); }, ""},
        {"frame width", [](auto* f) { Type(f, "FrameWidthCB", "2.5"); }, "Frame.Width=2.5"},
        {"frame width not a number", [](auto* f) { Type(f, "FrameWidthCB", "wide"); }, ""},
        {"centre", then([](auto* f) { Press(f, "TextAlignCenterB"); }, click("TextAlignCenterB")),
         "HAlign=haCenter"},
        {"bottom", then([](auto* f) { Press(f, "TextAlignBottomB"); }, click("TextAlignBottomB")),
         "VAlign=vaBottom"},
        {"top line", then([](auto* f) { Press(f, "FrameTopB"); }, click("FrameTopB")), "Frame.Typ=4"},
        {"all lines", click("FrameAllB"), "Frame.Typ=15"},
        {"shadow", then([](auto* f) { Press(f, "ShadowB"); }, click("ShadowB")), "Frame.DropShadow=True"},
        {"fill colour", [](auto* f) { PickColor(f, 26, 0xFFFF0000); }, "Color=-65536"},
        {"font colour", [](auto* f) { PickColor(f, 5, 0xFF0000FF); }, "Font.Color=-16776961"},
        {"frame colour", [](auto* f) { PickColor(f, 27, 0xFF00FF00); }, "Frame.Color=-16711936"},
        {"frame style",
         [](auto* f) {
             TObjectPtr<TqorLineSelector> selector(Construct<TqorLineSelector>(nullptr));
             selector->SetTag(28);
             selector->OnStyleChanged = TNotifyEvent(f, &TqorDesignerForm::OnStyleChanged);
             // The y coordinate is two qorLineRow steps plus 6 down the selector, and this case
             // expects that to pick fsDot.
             selector->MouseUp(mbLeft, {}, 10, 5 + 2 * qorLineRow + 1);
         },
         "Frame.Style=fsDot"},
        {"rotation", click("R90MI"), "Rotation=90"},
        {"fit to grid", click("SetToGridB"), "Height=3.77953 Left=11.33859 Top=11.33859 Width=98.26778"},
        {"font dialog",
         [](auto* f) {
             // Size 12 comes out as Font.Height -16, since 12 × 96 / 72 = 16.
             TFontDialogData font;
             font.Family = QStringLiteral("Courier New");
             font.Size = 12;
             font.Italic = true;
             static_cast<THeadlessInteraction&>(Interaction()).QueueFont(font);
             f->ToolButtonClick(f->FindControl(QStringLiteral("FontB")));
         },
         "Font.Height=-16 Font.Name=Courier New Font.Size=12 Font.Style=2"},
        {"font dialog cancelled",
         [](auto* f) {
             static_cast<THeadlessInteraction&>(Interaction()).QueueFont(std::nullopt);
             f->ToolButtonClick(f->FindControl(QStringLiteral("FontB")));
         },
         ""},
    };
    // Each case opens a fresh report, so no case sees an earlier case's formatting or undo
    // entries.
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TqorDesignerForm* form = OpenWithObjects();
        // Locked is selected too, and every case expects its attributes to stay the same.
        Select({memo, locked});
        const QString before = TemplateText();
        const auto memoBefore = Attributes(memo), lockedBefore = Attributes(locked);
        const int snapshots = form->UndoBuffer()->UndoCount();
        c.Apply(form);
        // Only the attributes that differ are compared. In the fit-to-grid case, for example, Left
        // 10 snaps to 11.33859 (three steps of 3.77953), and the right edge 110 snaps to 109.60637
        // (29 steps), which gives the width of 98.26778.
        EXPECT_EQ(Changes(memoBefore, Attributes(memo)), QString::fromUtf8(c.Changes));
        EXPECT_EQ(Changes(lockedBefore, Attributes(locked)), QString());
        // An empty expected string means the case must leave everything untouched: nothing
        // modified and no new undo entry.
        const bool changed = *c.Changes != 0;
        EXPECT_EQ(form->Modified(), changed);
        // Each applied command adds exactly one undo entry.
        EXPECT_EQ(form->UndoBuffer()->UndoCount(), snapshots + (changed ? 1 : 0));
        if (!changed) continue;
        // One undo must bring the whole template text back, not just Memo1's attributes.
        form->UndoCmdExecute(nullptr);
        EXPECT_EQ(TemplateText(), before);
        // Closing after an undo asks to save.
        EXPECT_TRUE(form->Modified());
    }
}

TEST_F(FormatTest, FormattingDropsTheStyleAndBecomesTheSample) {
    TqorDesignerForm* form = OpenWithObjects();
    report->Styles()->Add()->SetName(QStringLiteral("Title"));
    // The report is reloaded so the designer sees the new style. Memo1 is then looked up again
    // instead of reusing the fixture's pointer.
    form->ReloadReport();
    memo = ObjectAs<TqorMemoView>(report->FindObject(QStringLiteral("Memo1")));
    memo->SetStyleName(QStringLiteral("Title"));
    Select({memo});
    // Index 1 is the "Title" style; after the colour change the expected index is 0.
    EXPECT_EQ(form->StyleCB->ItemIndex(), 1);
    // Tag 5 sets the font colour. That formatting change is expected to clear the style name and
    // to be copied into the sample format.
    PickColor(form, 5, 0xFFFF0000);
    EXPECT_EQ(memo->Style(), QString());
    EXPECT_EQ(form->StyleCB->ItemIndex(), 0);
    EXPECT_EQ(form->SampleFormat()->Memo()->Font()->Color(), 0xFFFF0000);
}

TEST_F(FormatTest, FrameAllThenNoneLeavesNoLines) {
    TqorDesignerForm* form = OpenWithObjects();
    Select({memo, shape});
    Click("FrameAllB");
    Click("FrameNoB");
    EXPECT_TRUE(memo->Frame()->Typ().IsEmpty());
    EXPECT_TRUE(shape->Frame()->Typ().IsEmpty());
    // After "none", the top-line button no longer shows as pressed.
    EXPECT_FALSE(form->Find<TToolButton>("FrameTopB")->IsPressed());
}

TEST_F(FormatTest, HighlightButtonEditsTheFirstTextsHighlightOnOkOnly) {
    TqorDesignerForm* form = OpenWithObjects();
    Select({memo, shape});
    for (const TModalResult answer : {mrCancel, mrOk}) {
        SCOPED_TRACE(answer == mrOk ? "OK" : "Cancel");
        // The hook answers the dialog in place of a user. It fills in a condition and bold, then
        // closes with the given result.
        qorSetModalFormHook([answer](TCommonCustomForm& shown) {
            auto* dialog = ObjectAs<TqorHighlightEditorForm>(&shown);
            ASSERT_NE(dialog, nullptr);
            dialog->ConditionE->SetText(QStringLiteral("Value > 10"));
            dialog->BoldCB->SetIsChecked(true);
            shown.SetModalResult(answer);
        });
        form->Find<TToolButton>("HighlightB")->Click();
        // The hook is cleared so that later modal forms are not answered by it.
        qorSetModalFormHook({});
        // Cancel runs first and must leave the highlight empty, so the OK pass starts clean. Only
        // Memo1, the first text object, is checked, although the shape is selected too.
        EXPECT_EQ(memo->Highlight()->Condition(), answer == mrOk ? "Value > 10" : "");
        EXPECT_EQ(memo->Highlight()->Font()->Style().Contains(fsBold), answer == mrOk);
        EXPECT_EQ(form->Modified(), answer == mrOk);
    }
}

// Which controls the selection enables: 1 enabled, 0 disabled, in the order of `Controls`.
const char* const Controls[] = {"FontNameCB",    "FillColorB", "FrameTopB",   "TextAlignLeftB",
                                "CutB",          "DeleteMI",   "GroupB",      "EditMI1",
                                "PageSettingsB", "ScaleCB",    "SelectAllMI1"};

TEST_F(FormatTest, SelectionEnablesTheCommandsThatApply) {
    const struct {
        const char* Name;
        std::function<void(DesignerCommandTest&)> Select;
        const char* Expected;
    } cases[] = {
        {"the page itself", [](auto& t) { t.designer->ReloadPages(1); }, "11100001111"},
        {"one text object", [](auto& t) { t.Select({t.memo}); }, "11111111111"},
        {"a shape", [](auto& t) { t.Select({t.shape}); }, "01001111111"},
        {"two objects",
         [](auto& t) {
             t.Select({t.memo, t.shape});
         },
         "11111110111"},
        {"the code page", [](auto& t) { t.designer->ReloadPages(-1); }, "00001000001"},
        {"the data page", [](auto& t) { t.designer->ReloadPages(0); }, "10000001000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenWithObjects();
        c.Select(*this);
        QString enabled;
        for (const char* control : Controls)
            enabled += Enabled(control) ? u'1' : u'0';
        // Each character matches one entry of Controls. For a shape, "01001111111" reads:
        // FontNameCB off, FillColorB on, FrameTopB and TextAlignLeftB off, all the rest on.
        EXPECT_EQ(enabled, QString::fromLatin1(c.Expected));
    }
}

TEST_F(FormatTest, OneSelectedObjectShowsItsFormat) {
    TqorDesignerForm* form = OpenWithObjects();
    // A size of 11.6 is shown rounded, as "12".
    memo->Font()->SetSize(11.6f);
    memo->Font()->SetStyle({fsItalic});
    memo->SetHAlign(haRight);
    memo->Frame()->SetTyp({ftLeft});
    memo->Frame()->SetWidth(2);
    Select({memo});
    EXPECT_EQ(form->Find<TComboEdit>("FontSizeCB")->Text(), QStringLiteral("12"));
    EXPECT_TRUE(form->Find<TToolButton>("ItalicB")->IsPressed());
    EXPECT_FALSE(form->Find<TToolButton>("BoldB")->IsPressed());
    EXPECT_TRUE(form->Find<TToolButton>("TextAlignRightB")->IsPressed());
    EXPECT_TRUE(form->Find<TToolButton>("FrameLeftB")->IsPressed());
    EXPECT_EQ(form->Find<TComboEdit>("FrameWidthCB")->Text(), QStringLiteral("2"));
    // With two objects whose formats differ, the size box is blank and italic is not shown as
    // pressed.
    Select({memo, shape});
    EXPECT_EQ(form->Find<TComboEdit>("FontSizeCB")->Text(), QString());
    EXPECT_FALSE(form->Find<TToolButton>("ItalicB")->IsPressed());
}

TEST_F(FormatTest, ZoomTakesTypedPercentagesOnly) {
    TqorDesignerForm* form = OpenWithObjects();
    const struct {
        QString Typed;
        long double Scale;
    } cases[] = {
        {QStringLiteral("150 %"), 1.5L},
        {QStringLiteral("abc"), 1.5L}, // not a zoom: nothing changes
        {QStringLiteral("-20"), 1.5L},
        {QStringLiteral("75"), 0.75L},
    };
    // The cases run in order on one form, so a rejected entry keeps the 1.5 set by "150 %".
    for (const auto& c : cases) {
        form->ScaleCB->SetText(c.Typed);
        form->ScaleCBClick();
        EXPECT_NEAR(double(form->Scale()), double(c.Scale), 1e-9) << c.Typed.toStdString();
    }
    // The typed "75" is shown back in the "75%" form.
    EXPECT_EQ(form->ScaleCB->Text(), QStringLiteral("75%"));
}

} // namespace
