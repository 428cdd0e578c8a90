/*
 * Exposes the platform's common dialogs and three dialog routines to scripts. vukDialogsRTTI hands
 * out the module class. Constructing the module registers, in this order, the dialog enumerations
 * and option sets, the dialog classes, and the routines whose declarations use those types. Script
 * message types and button sets arrive as plain numbers, or as an array of buttons. vukMessageType
 * and vukMessageButtons translate them into the platform's values before MessageDlg runs.
 */
#include "script/vuk_idialogsrtti.h"

#include "platform/Dialogs.h"
#include "script/vuk_iclassesrtti_binder.h"

TMsgDlgType vukMessageType(int scriptType) {
    static constexpr TMsgDlgType types[] = {mtCustom, mtInformation, mtWarning, mtError, mtConfirmation};
    // Numbers outside 0..4 raise the range error instead of reading past the table.
    if (scriptType < 0 || scriptType >= int(std::size(types))) vukRangeError();
    return types[scriptType];
}

TMsgDlgButtons vukMessageButtons(const Variant& scriptButtons) {
    uint32_t bits = 0;
    if (VarIsArray(scriptButtons)) {
        // An array contributes the union of its elements' bits: [2, 8] gives 10, the same as mbOk
        // plus mbYes.
        for (int32_t i = VarArrayLowBound(scriptButtons, 1), high = VarArrayHighBound(scriptButtons, 1);
             i <= high; ++i)
            bits |= static_cast<uint32_t>(VarArrayGet(scriptButtons, {i}).AsInteger());
    } else {
        bits = static_cast<uint32_t>(scriptButtons.AsInteger());
    }
    // Bit 0 is mbNone, which stands for no button.
    static constexpr TMsgDlgBtn buttons[] = {mbOK, mbCancel, mbYes, mbNo, mbAbort, mbRetry, mbIgnore};
    TMsgDlgButtons result;
    for (size_t i = 0; i < std::size(buttons); ++i)
        if (bits & (2u << i)) result = TMsgDlgButtons::FromBits(result.Bits() | (1u << buttons[i]));
    return result;
}

namespace {

void AddEnumerations(TvukScript* script) {
    const auto add = [script](const char* type, const char* names, bool asSet = false) {
        vukAddEnum(script, QString::fromLatin1(type), QString::fromLatin1(names), asSet);
    };
    add("TOpenOptions",
        "ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, "
        "ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, "
        "ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, "
        "ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing",
        true);
    add("TFileEditStyle", "fsEdit, fsComboBox");
    add("TColorDialogOptions", "cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor", true);
    add("TFontDialogOptions",
        "fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, "
        "fdNoOEMFonts, "
        "fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, fdWysiwyg, fdLimitSize, "
        "fdScalableOnly, fdApplyButton",
        true);
    add("TFontDialogDevice", "fdScreen, fdPrinter, fdBoth");
    add("TPrintRange", "prAllPages, prSelection, prPageNums");
    add("TPrintDialogOptions",
        "poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile", true);
    add("TMsgDlgType", "mtCustom, mtInformation, mtWarning, mtError, mtConfirmation");
    // Registered as a set with mbNone first, in the scripts' numbering that vukMessageButtons
    // decodes.
    add("TMsgDlgButtons", "mbNone, mbOk, mbCancel, mbYes, mbNo, mbAbort, mbRetry, mbIgnore", true);
}

void AddRoutines(TvukScript* script) {
    const QString other = QStringLiteral("ctOther");
    vukAddRoutine(
        script,
        QStringLiteral("function MessageDlg(Msg: string; DlgType: TMsgDlgType; Buttons: TMsgDlgButtons; "
                       "HelpCtx: Longint): Integer"),
        other, [](TvukArgs& a) {
            return MessageDlg(a.Str(0), vukMessageType(a.Int(1)), vukMessageButtons(a.Value(2)), a.Int(3));
        });
    vukAddRoutine(script, QStringLiteral("function InputBox(ACaption, APrompt, ADefault: string): string"),
                  other, [](TvukArgs& a) { return InputBox(a.Str(0), a.Str(1), a.Str(2)); });
    vukAddRoutine(
        script, QStringLiteral("function InputQuery(ACaption, APrompt: string; var Value: string): Boolean"),
        other, [](TvukArgs& a) {
            // Value is a var parameter: the dialog edits a copy of its current text, and that copy
            // is written back to argument 2 whether or not the user confirmed.
            QString value = a.Str(2);
            const bool confirmed = InputQuery(a.Str(0), a.Str(1), value);
            a.Set(2, Variant(value));
            return confirmed;
        });
}

class TFunctions : public TvukRTTIModule {
public:
    explicit TFunctions(TvukScript* script) : TvukRTTIModule(script) {
        AddEnumerations(script);
        // TCommonDialog is bound, with its Execute method, before the four classes that name it as
        // their parent.
        TvukClassBinder<TCommonDialog>(script, QStringLiteral("TComponent"))
            .Method("function Execute: Boolean",
                    [](TCommonDialog& self, TvukArgs&) { return self.Execute(); });
        const QString common = QStringLiteral("TCommonDialog");
        TvukClassBinder<TOpenDialog>(script, common);
        TvukClassBinder<TSaveDialog>(script, common);
        TvukClassBinder<TPrintDialog>(script, common);
        TvukClassBinder<TPrinterSetupDialog>(script, common);
        // Routines come last because their declarations name the TMsgDlgType and TMsgDlgButtons
        // types added by AddEnumerations.
        AddRoutines(script);
    }
};

} // namespace

TvukRTTIModuleClass vukDialogsRTTI() {
    return vukModuleClass<TFunctions>();
}
