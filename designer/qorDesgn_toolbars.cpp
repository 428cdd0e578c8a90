// TqorDesignerForm: the text, frame and alignment tool bars with their popups, and the binding
// of the edit, layout, page and view commands to their menu items and buttons.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnLayout.h"
#include "designer/qorDesgn_controls.h"
#include "designer/qorDesgn_icons.h"
#include "foundation/qorFMX.h"

#include <vector>

namespace {

// Each bar's height; the top tool box is sized in multiples of it, so three bars give 84 and two
// give 56.
constexpr float BarHeight = 28;

// A tool bar's controls left to right.
class TBarBuilder {
public:
    // A builder lays out one bar from left to right. It keeps only the next free x position, so
    // the order of calls is the order of the controls on screen.
    TBarBuilder(TqorDesignerForm* form, TToolBar* bar) : FForm(form), FBar(bar) {}

    // Places the button at the current x, one pixel from the top, and then moves x past the button
    // plus a one-pixel gap. A tag of 0 is kept like any other tag.
    TToolButton* Button(const char* name, const QString& iconName, int tag = 0) {
        TToolButton* button = qorDesignerToolButton(FForm, FBar, name, iconName, FX, 1);
        button->SetTag(tag);
        FX += qorDesignerButtonSize + 1;
        return button;
    }
    // A button that stays down until pressed again; buttons of one group (not 0) are pressed
    // one at a time.
    TToolButton* Toggle(const char* name, const QString& iconName, int tag, int group = 0) {
        TToolButton* button = Button(name, iconName, tag);
        button->SetStaysPressed(true);
        button->SetGroupIndex(group);
        return button;
    }
    // Makes a combo of class C owned by the form, at a fixed top of 2 and height of 22. Starting
    // from x = 2, the StyleCB (120 wide) leaves x at 126, FontNameCB (150) at 280 and FontSizeCB
    // (50) at 334, since each combo adds its width plus 4.
    template <class C>
    C* Combo(const char* name, float width, int tag) {
        auto* combo = Construct<C>(FForm);
        combo->SetName(QString::fromLatin1(name));
        combo->SetParent(FBar);
        combo->SetBounds(FX, 2, width, 22);
        combo->SetTag(tag);
        FX += width + 4;
        return combo;
    }
    // A gap is 8 extra pixels on top of the gap each control already adds after itself.
    void Gap() { FX += 8; }

private:
    TqorDesignerForm* FForm;
    TToolBar* FBar;
    // Starts at 2 so the first control has a margin from the bar's left edge.
    float FX = 2;
};

} // namespace

void TqorDesignerForm::CreateFormatToolBars() {
    // Most text and frame controls share this one handler. Controls that share it differ only in
    // their name and tag.
    const TNotifyEvent dispatch(this, &TqorDesignerForm::ToolButtonClick);
    // Sets OnClick on any control, so the toolbar calls below read the same whatever the returned
    // control type.
    auto onClick = [&](TControl* control, const TNotifyEvent& handler) { control->OnClick = handler; };

    TBarBuilder text(this, TextTB);
    // StyleCB and FontNameCB are kept on the form, while the font size combo stays local once it
    // is filled and wired.
    StyleCB = text.Combo<TComboBox>("StyleCB", 120, 33);
    FontNameCB = text.Combo<TComboBox>("FontNameCB", 150, 0);
    auto* fontSizeCB = text.Combo<TComboEdit>("FontSizeCB", 50, 1);
    // The size combo is a TComboEdit, so besides the listed sizes it also takes a typed size.
    FillFontSizesList(fontSizeCB->Items());
    for (TComboBox* combo : {StyleCB, FontNameCB})
        combo->OnChange = dispatch;
    fontSizeCB->OnChange = dispatch;
    onClick(text.Toggle("BoldB", QStringLiteral("format-text-bold"), 2), dispatch);
    onClick(text.Toggle("ItalicB", QStringLiteral("format-text-italic"), 3), dispatch);
    onClick(text.Toggle("UnderlineB", QStringLiteral("format-text-underline"), 4), dispatch);
    onClick(text.Button("FontColorB", QStringLiteral("format-text-color"), 5),
            TNotifyEvent(this, &TqorDesignerForm::FontColorBClick));
    onClick(text.Button("HighlightB", QStringLiteral("draw-highlight"), 6),
            TNotifyEvent(this, &TqorDesignerForm::HighlightBClick));
    // RotateB gets no tag and no shared handler here; its click is set further down, once
    // RotationPopup exists.
    TToolButton* rotateB = text.Button("RotateB", QStringLiteral("object-rotate-left"));
    text.Gap();
    // The four horizontal alignments share group 1 and get tags 7 to 10, so only one of them stays
    // down at a time.
    const char* hAlign[][2] = {{"TextAlignLeftB", "format-justify-left"},
                               {"TextAlignCenterB", "format-justify-center"},
                               {"TextAlignRightB", "format-justify-right"},
                               {"TextAlignBlockB", "format-justify-fill"}};
    for (int i = 0; i < 4; ++i)
        onClick(text.Toggle(hAlign[i][0], QString::fromLatin1(hAlign[i][1]), 7 + i, 1), dispatch);
    text.Gap();
    // The vertical alignments are a separate group 2 with tags 11 to 13, so they are exclusive
    // among themselves but not with the horizontal ones.
    const char* vAlign[][2] = {{"TextAlignTopB", "format-align-vertical-top"},
                               {"TextAlignMiddleB", "format-align-vertical-center"},
                               {"TextAlignBottomB", "format-align-vertical-bottom"}};
    for (int i = 0; i < 3; ++i)
        onClick(text.Toggle(vAlign[i][0], QString::fromLatin1(vAlign[i][1]), 11 + i, 2), dispatch);
    text.Gap();
    // FontB gets tag 43 but no OnClick here.
    text.Button("FontB", QStringLiteral("preferences-desktop-font"), 43);

    // FrameTB is parented, aligned, sized and shown here. AlignTB below gets the same treatment
    // except SetVisible, so its visibility stays as it was.
    FrameTB->SetParent(TopToolBox);
    FrameTB->SetAlign(alTop);
    FrameTB->SetHeight(BarHeight);
    FrameTB->SetVisible(true);
    TBarBuilder frame(this, FrameTB);
    // The four border toggles have no group, so any combination of sides can stay down. Their tags
    // run from 20 to 23.
    const char* lines[][2] = {{"FrameTopB", "format-border-set-top"},
                              {"FrameBottomB", "format-border-set-bottom"},
                              {"FrameLeftB", "format-border-set-left"},
                              {"FrameRightB", "format-border-set-right"}};
    for (int i = 0; i < 4; ++i)
        onClick(frame.Toggle(lines[i][0], QString::fromLatin1(lines[i][1]), 20 + i), dispatch);
    // All and none are plain buttons with tags 24 and 25, not toggles.
    onClick(frame.Button("FrameAllB", QStringLiteral("format-border-set-all"), 24), dispatch);
    onClick(frame.Button("FrameNoB", QStringLiteral("format-border-set-none"), 25), dispatch);
    onClick(frame.Toggle("ShadowB", qorDesignerArtwork("frame-shadow"), 32), dispatch);
    frame.Gap();
    // FillColorB and FrameColorB both go to FontColorBClick; they differ only in their tags, 26
    // and 27.
    const TNotifyEvent colorPicker(this, &TqorDesignerForm::FontColorBClick);
    onClick(frame.Button("FillColorB", QStringLiteral("format-fill-color"), 26), colorPicker);
    onClick(frame.Button("FrameColorB", QStringLiteral("format-stroke-color"), 27), colorPicker);
    onClick(frame.Button("FrameStyleB", QStringLiteral("object-stroke-style"), 28),
            TNotifyEvent(this, &TqorDesignerForm::FrameStyleBClick));
    // The frame width combo goes through the shared handler on change, with tag 29.
    frame.Combo<TComboEdit>("FrameWidthCB", 60, 29)->OnChange = dispatch;

    AlignTB->SetParent(TopToolBox);
    AlignTB->SetAlign(alTop);
    AlignTB->SetHeight(BarHeight);
    TBarBuilder align(this, AlignTB);
    // Each row gives a button name, its icon and the align command it runs.
    const struct {
        const char* Name;
        QString Icon;
        TqorAlignCommand Command;
    } alignButtons[] = {
        {"AlignLeftsB", QStringLiteral("align-horizontal-left"), acAlignLefts},
        {"AlignHorzCentersB", QStringLiteral("align-horizontal-center"), acAlignHorzCenters},
        {"AlignRightsB", QStringLiteral("align-horizontal-right"), acAlignRights},
        {"AlignTopsB", QStringLiteral("align-vertical-top"), acAlignTops},
        {"AlignVertCentersB", QStringLiteral("align-vertical-center"), acAlignVertCenters},
        {"AlignBottomsB", QStringLiteral("align-vertical-bottom"), acAlignBottoms},
        {"SpaceHorzB", QStringLiteral("distribute-horizontal-x"), acSpaceHorz},
        {"SpaceVertB", QStringLiteral("distribute-vertical-y"), acSpaceVert},
        {"CenterHorzB", qorDesignerArtwork("center-horizontally"), acCenterHorz},
        {"CenterVertB", qorDesignerArtwork("center-vertically"), acCenterVert},
        {"SameWidthB", QStringLiteral("distribute-horizontal-equal"), acSameWidth},
        {"SameHeightB", QStringLiteral("distribute-vertical-equal"), acSameHeight},
    };
    for (const auto& row : alignButtons) {
        // The command is copied into a local int so each lambda captures its own value by copy.
        const int command = row.Command;
        // Every align button carries the same tag 60. Which command runs comes from the captured
        // value, not from the tag.
        onClick(align.Button(row.Name, row.Icon, 60),
                TNotifyEvent([this, command](TObject*) { AlignCmdExecute(command); }));
    }
    // Sized for three bars when the format bars are built; BindCommands recomputes it whenever a
    // bar's menu item is toggled.
    TopToolBox->SetHeight(3 * BarHeight);

    // The popups of the rotation and dot-matrix style buttons.
    auto item = [this](TPopupMenu* menu, const char* name, int tag) {
        // Each popup item is owned by the form, named and captioned with its own name, and routed
        // to ToolButtonClick by its tag.
        auto* mi = Construct<TMenuItem>(this);
        mi->SetName(QString::fromLatin1(name));
        mi->SetText(QString::fromLatin1(name));
        mi->SetTag(tag);
        mi->OnClick = TNotifyEvent(this, &TqorDesignerForm::ToolButtonClick);
        menu->AddObject(mi);
        return mi;
    };
    RotationPopup = Construct<TPopupMenu>(this);
    RotationPopup->SetName(QStringLiteral("RotationPopup"));
    // The item's name carries its angle.
    for (const char* name : {"R0MI", "R45MI", "R90MI", "R180MI", "R270MI"})
        item(RotationPopup, name, 30);
    // RotateB opens RotationPopup just below itself: its bottom-left corner is mapped to screen
    // coordinates because Popup takes global positions.
    rotateB->OnClick = TNotifyEvent([this, rotateB](TObject*) {
        const QPoint at = rotateB->Widget()->mapToGlobal(QPoint(0, int(rotateB->Height())));
        RotationPopup->Popup(float(at.x()), float(at.y()));
    });
    DMPPopup = Construct<TPopupMenu>(this);
    DMPPopup->SetName(QStringLiteral("DMPPopup"));
    // The dot-matrix items get consecutive tags starting at 34: BoldMI is 34 and N15cpiMI is 42.
    int tag = 34;
    for (const char* name : {"BoldMI", "ItalicMI", "UnderlineMI", "SuperScriptMI", "SubScriptMI",
                             "CondensedMI", "WideMI", "N12cpiMI", "N15cpiMI"})
        item(DMPPopup, name, tag++);
    // ObjectsPopup is only created and named here, with no items.
    ObjectsPopup = Construct<TPopupMenu>(this);
    ObjectsPopup->SetName(QStringLiteral("ObjectsPopup"));
}

// Clears the list first, so calling this again does not duplicate the font names.
void TqorDesignerForm::FillFontNames() {
    FontNameCB->Items()->Clear();
    FillFontsList(FontNameCB->Items());
}

// Connects handlers to controls found by name, sets tags and shortcuts, ties the tool bar menu
// items to their bars, and installs the key and wheel handlers.
void TqorDesignerForm::BindCommands() {
    using THandler = void (TqorDesignerForm::*)(TObject*);
    // One handler may serve several names: a main menu item, a second item with the suffix 1, and
    // sometimes a button.
    const std::pair<THandler, std::vector<const char*>> bindings[] = {
        {&TqorDesignerForm::UndoCmdExecute, {"UndoMI"}},
        {&TqorDesignerForm::RedoCmdExecute, {"RedoMI"}},
        {&TqorDesignerForm::CutCmdExecute, {"CutMI", "CutMI1"}},
        {&TqorDesignerForm::CopyCmdExecute, {"CopyMI", "CopyMI1"}},
        {&TqorDesignerForm::PasteCmdExecute, {"PasteMI", "PasteMI1"}},
        {&TqorDesignerForm::DeleteCmdExecute, {"DeleteMI", "DeleteMI1"}},
        {&TqorDesignerForm::SelectAllCmdExecute, {"SelectAllMI", "SelectAllMI1"}},
        {&TqorDesignerForm::GroupCmdExecute, {"GroupMI", "GroupB"}},
        {&TqorDesignerForm::UngroupCmdExecute, {"UngroupMI", "UngroupB"}},
        {&TqorDesignerForm::EditCmdExecute, {"EditMI", "EditMI1"}},
        {&TqorDesignerForm::BringToFrontCmdExecute, {"BringtoFrontMI", "BringtoFrontMI1"}},
        {&TqorDesignerForm::SendToBackCmdExecute, {"SendtoBackMI", "SendtoBackMI1"}},
        {&TqorDesignerForm::TabOrderMIClick, {"TabOrderMI"}},
        {&TqorDesignerForm::NewPageCmdExecute, {"NewPageMI", "NewPageMI1", "NewPageB"}},
        {&TqorDesignerForm::NewDialogCmdExecute, {"NewDialogMI", "NewDialogMI1", "NewDialogB"}},
        {&TqorDesignerForm::DeletePageCmdExecute, {"DeletePageMI", "DeletePageMI1", "DeletePageB"}},
        {&TqorDesignerForm::PageSettingsCmdExecute, {"PageSettingsMI", "PageSettingsMI1", "PageSettingsB"}},
        {&TqorDesignerForm::ReportDataCmdExecute, {"ReportDataMI"}},
        {&TqorDesignerForm::VariablesCmdExecute, {"VariablesMI", "VariablesB"}},
        {&TqorDesignerForm::ReportStylesCmdExecute, {"ReportStylesMI"}},
        {&TqorDesignerForm::ReportOptionsCmdExecute, {"ReportSettingsMI"}},
        {&TqorDesignerForm::DeleteGuidesCmdExecute, {"DeleteGuidesMI"}},
        {&TqorDesignerForm::OptionsCmdExecute, {"OptionsMI"}},
        {&TqorDesignerForm::HelpContentsCmdExecute, {"HelpContentsMI"}},
        {&TqorDesignerForm::AboutCmdExecute, {"AboutMI"}},
        {&TqorDesignerForm::AddChildMIClick, {"AddChildMI"}},
        {&TqorDesignerForm::ToolButtonClick, {"SetToGridB"}},
    };
    // Each name is looked up, and the handler is assigned to it as a menu item and, separately, as
    // a control. An object that casts to both gets both assignments.
    for (const auto& [handler, names] : bindings)
        for (const char* name : names) {
            TFmxObject* control = FindControl(QString::fromLatin1(name));
            if (auto* item = ObjectAs<TMenuItem>(control)) item->OnClick = TNotifyEvent(this, handler);
            if (auto* button = ObjectAs<TControl>(control)) button->OnClick = TNotifyEvent(this, handler);
        }
    // SetToGridB is bound to ToolButtonClick above, so its tag, 31, is set here to tell it apart
    // from the other controls using that handler.
    Find<TToolButton>("SetToGridB")->SetTag(31);
    // Shortcuts go only to the main menu items; the items ending in 1 get none.
    const std::pair<const char*, const char*> shortCuts[] = {
        {"UndoMI", "Ctrl+Z"}, {"RedoMI", "Ctrl+Y"},  {"CutMI", "Ctrl+X"},
        {"CopyMI", "Ctrl+C"}, {"PasteMI", "Ctrl+V"}, {"SelectAllMI", "Ctrl+A"}};
    for (const auto& [name, keys] : shortCuts)
        MainMenu->SetShortCut(Find<TMenuItem>(name), QString::fromLatin1(keys));
    // The tool bar items show their bars; the top box grows and shrinks with them.
    const std::pair<const char*, TToolBar*> bars[] = {
        {"StandardMI", StandardTB}, {"TextMI", TextTB}, {"FrameMI", FrameTB}, {"AlignmentMI", AlignTB}};
    for (const auto& [name, bar] : bars) {
        TMenuItem* item = Find<TMenuItem>(name);
        // The check mark starts out matching the bar's visibility at binding time.
        item->SetIsChecked(bar->Visible());
        // The init-capture copies the bar pointer, because a structured binding name cannot be
        // captured directly before C++20.
        item->OnClick = TNotifyEvent([this, item, bar = bar](TObject*) {
            // The check is flipped first, and the bar then follows the new check state.
            item->SetIsChecked(!item->IsChecked());
            bar->SetVisible(item->IsChecked());
            // All four bars are recounted each time, so the height is correct whatever the order
            // of toggles; with none shown the box height is 0.
            int shown = 0;
            for (TToolBar* each : {StandardTB, TextTB, FrameTB, AlignTB})
                shown += each->Visible();
            TopToolBox->SetHeight(shown * BarHeight);
        });
    }
    // Key presses on the form go to FormKeyDown with the key, character and shift state as passed.
    OnKeyDown = TKeyEvent([this](TObject*, uint16_t& key, QChar& keyChar, TShiftState shift) {
        FormKeyDown(key, keyChar, shift);
    });
    // Ctrl and the wheel zoom over the page; the plain wheel scrolls as the scroll box does.
    const TMouseWheelEvent zoom([this](TObject*, TShiftState shift, int wheelDelta, bool& handled) {
        // Without Ctrl the handler leaves handled as it came, so the default wheel behaviour
        // applies.
        if (shift.Contains(ssCtrl)) FormMouseWheel(shift, wheelDelta, handled);
    });
    OnMouseWheel = zoom;
    // The same handler is set on both the form and the scroll box, so Ctrl+wheel zooms whichever
    // of them receives the wheel.
    ScrollBox->OnMouseWheel = zoom;
    // A missing ToolbarsMI is tolerated. When present, clicking it re-reads every bar's visibility
    // into the checks, so bars shown or hidden elsewhere are reflected.
    if (auto* item = Find<TMenuItem>("ToolbarsMI"))
        item->OnClick = TNotifyEvent([this, bars](TObject*) {
            for (const auto& [name, bar] : bars)
                Find<TMenuItem>(name)->SetIsChecked(bar->Visible());
        });
}
