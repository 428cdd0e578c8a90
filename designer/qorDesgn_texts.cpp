// TqorDesignerForm: the texts of the window's controls and the commands the options allow.
#include "designer/qorDesgn.h"

#include "designer/qorDesgn_controls.h"
#include "foundation/qorRes.h"

namespace {

// Controls that take a key each, in key order from `first`; "" skips a key and "A,B" shares one.
struct TTextRange {
    // The resource key of the first name; each later name, skipped or not, takes the next key.
    int First;
    bool Hint;
    std::initializer_list<const char*> Names;
};

// Ranges may leave keys unused, e.g. the first range's six names take 2300 to 2305 and the next
// starts at 2308. A range must not run into the next: 2405 with 24 names ends at 2428, just before
// 2429, and 2462 with 9 names ends at 2470, before the filter keys.
const TTextRange TextRanges[] = {
    {2300, true, {"OpenScriptB", "SaveScriptB", "RunScriptB", "StepScriptB", "StopScriptB", "EvaluateB"}},
    {2308,
     true,
     {"AlignLeftsB", "AlignHorzCentersB", "AlignRightsB", "AlignTopsB", "AlignVertCentersB", "AlignBottomsB",
      "SpaceHorzB", "SpaceVertB", "CenterHorzB", "CenterVertB", "SameWidthB", "SameHeightB"}},
    {2324,
     true,
     {"BoldB", "ItalicB", "UnderlineB", "FontColorB", "HighlightB", "RotateB", "TextAlignLeftB",
      "TextAlignCenterB", "TextAlignRightB", "TextAlignBlockB", "TextAlignTopB", "TextAlignMiddleB",
      "TextAlignBottomB"}},
    {2338,
     true,
     {"FrameTopB", "FrameBottomB", "FrameLeftB", "FrameRightB", "FrameAllB", "FrameNoB", "ShadowB",
      "FillColorB", "FrameColorB", "FrameStyleB"}},
    {2350,
     true,
     {"NewB", "OpenB", "SaveB", "PreviewB", "NewPageB", "NewDialogB", "DeletePageB", "PageSettingsB",
      "VariablesB", "CutB", "CopyB", "PasteB"}},
    {2363, true, {"UndoB", "RedoB", "GroupB", "UngroupB", "ShowGridB", "AlignToGridB", "SetToGridB"}},
    {2372, true, {"ObjectSelectB"}},
    {2374, true, {"ZoomToolB", "TextToolB", "FormatToolB", "ObjectBandB"}},
    {2378,
     false,
     {"FileMenu", "EditMenu", "FindMI", "FindNextMI", "ReplaceMI", "ReportMenu", "ReportDataMI",
      "ReportSettingsMI", "ReportStylesMI", "ViewMenu", "ToolbarsMI", "StandardMI", "TextMI", "FrameMI",
      "AlignmentMI"}},
    {2394,
     false,
     {"InspectorMI", "DataTreeMI", "ReportTreeMI", "ShowRulersMI", "ShowGuidesMI", "DeleteGuidesMI",
      "OptionsMI", "HelpMenu", "HelpContentsMI", "AboutMI", "TabOrderMI"}},
    {2405,
     false,
     {"UndoMI",
      "RedoMI",
      "CutMI,CutMI1",
      "CopyMI,CopyMI1",
      "PasteMI,PasteMI1",
      "GroupMI",
      "UngroupMI",
      "DeleteMI,DeleteMI1",
      "DeletePageMI,DeletePageMI1",
      "SelectAllMI,SelectAllMI1",
      "EditMI,EditMI1",
      "BringtoFrontMI,BringtoFrontMI1",
      "SendtoBackMI,SendtoBackMI1",
      "NewMI",
      "NewReportMI",
      "NewPageMI,NewPageMI1",
      "NewDialogMI,NewDialogMI1",
      "OpenMI",
      "SaveMI",
      "SaveAsMI",
      "VariablesMI",
      "PageSettingsMI,PageSettingsMI1",
      "PreviewMI",
      "ExitMI"}},
    {2429, false, {"ReportTitleMI",  "ReportSummaryMI", "PageHeaderMI",  "PageFooterMI",     "HeaderMI",
                   "FooterMI",       "MasterDataMI",    "DetailDataMI",  "SubdetailDataMI",  "Data4levelMI",
                   "Data5levelMI",   "Data6levelMI",    "GroupHeaderMI", "GroupFooterMI",    "ChildMI",
                   "ColumnHeaderMI", "ColumnFooterMI",  "OverlayMI",     "VerticalbandsMI",  "HeaderMI1",
                   "FooterMI1",      "MasterDataMI1",   "DetailDataMI1", "SubdetailDataMI1", "GroupHeaderMI1",
                   "GroupFooterMI1", "ChildMI1"}},
    {2456, false, {"R0MI", "R45MI", "R90MI", "R180MI", "R270MI"}},
    {2461, true, {"FontB"}},
    {2462,
     false,
     {"BoldMI", "ItalicMI", "UnderlineMI", "SuperScriptMI", "SubScriptMI", "CondensedMI", "WideMI",
      "N12cpiMI", "N15cpiMI"}},
    {2474, false, {"ConnectionsMI"}},
    {2476, true, {"BreakPointB", "RunToCursorB"}},
    {2478, false, {"AddChildMI"}},
};

} // namespace

// For each range, one text is fetched per key with qorGet and given to every object named for that
// key. Menu items get it as their caption and controls as their hint, and a name that finds no
// object is skipped.
void TqorDesignerForm::Localize() {
    for (const TTextRange& range : TextRanges) {
        int key = range.First;
        for (const char* names : range.Names) {
            const QString text = qorGet(key++);
            // SkipEmptyParts is what lets an empty entry use up a key without touching any
            // control.
            for (const QString& name : QString::fromLatin1(names).split(u',', Qt::SkipEmptyParts)) {
                TFmxObject* control = FindControl(name);
                // Both checks run, so an object that is a menu item and a control gets the text
                // twice, as caption and hint.
                if (auto* mi = ObjectAs<TMenuItem>(control)) mi->SetText(text);
                if (auto* c = ObjectAs<TControl>(control)) c->SetHint(text);
            }
        }
    }
    // The three file filters use keys 2471 to 2473, which follow the dot-matrix menu range.
    OpenDialog->Filter = qorGet(2471);
    OpenScriptDialog->Filter = qorGet(2472);
    SaveScriptDialog->Filter = qorGet(2473);
    // Rebuilt only after every item has its new text. With no main menu there is nothing to
    // rebuild.
    if (MainMenu) MainMenu->Rebuild();
}

// CheckOp(x) is true when the operation is allowed, as PreviewCmdExecute stops when it is false.
// Each command here takes the permission of its operation.
void TqorDesignerForm::EnableCommands() {
    const bool createReport = CheckOp(drDontCreateReport);
    NewReportMI->SetEnabled(createReport);
    NewMI->SetEnabled(createReport);
    NewB->SetEnabled(createReport);
    NewPageMI->SetEnabled(CheckOp(drDontCreatePage));
    // Unlike the others, this item keeps an earlier disable: this line can turn it off but never
    // back on.
    NewDialogMI1->SetEnabled(NewDialogMI1->Enabled() && CheckOp(drDontCreatePage));
    SaveAsMI->SetEnabled(CheckOp(drDontSaveReport));
    OpenMI->SetEnabled(CheckOp(drDontLoadReport));
    OpenB->SetEnabled(CheckOp(drDontLoadReport));
    ReportSettingsMI->SetEnabled(CheckOp(drDontChangeReportOptions));
    ReportStylesMI->SetEnabled(CheckOp(drDontChangeReportOptions));
    ReportDataMI->SetEnabled(CheckOp(drDontEditReportData));
    VariablesMI->SetEnabled(CheckOp(drDontEditVariables));
    PreviewMI->SetEnabled(CheckOp(drDontPreviewReport));
    PreviewB->SetEnabled(CheckOp(drDontPreviewReport));
}
