/*
 * Registers the windows-and-controls binding as a script module. vukFormsRTTI hands the module
 * system the class TFunctions, and all the work happens in TFunctions' constructor, which receives
 * the script being set up. It registers the form classes by name, adds integer constants, three
 * integer-valued type names and the enumerations, binds the controls, text controls and forms, and
 * finally publishes the Application object. AddConstants and AddEnumerations are free helpers that
 * only add names to the given script and keep no state of their own.
 */
#include "script/vuk_iformsrtti.h"

#include "platform/Forms.h"
#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_iformsrtti_parts.h"

namespace {

// Adds named integer constants in groups: modal results, cursors, border styles, then virtual
// keys. Each name is bound to the platform's value for that constant, not to a number chosen here.
void AddConstants(TvukScript* script) {
    // These are the values ShowModal can return and a script compares against, typed as the
    // TModalResult registered in the constructor.
    vukAddIntConsts(script, {{"mrNone", mrNone},
                             {"mrOk", mrOk},
                             {"mrCancel", mrCancel},
                             {"mrAbort", mrAbort},
                             {"mrRetry", mrRetry},
                             {"mrIgnore", mrIgnore},
                             {"mrYes", mrYes},
                             {"mrNo", mrNo},
                             {"mrAll", mrAll},
                             {"mrNoToAll", mrNoToAll},
                             {"mrYesToAll", mrYesToAll}});
    vukAddIntConsts(script, {{"crDefault", crDefault},
                             {"crNone", crNone},
                             {"crArrow", crArrow},
                             {"crCross", crCross},
                             {"crIBeam", crIBeam},
                             {"crSize", crSize},
                             {"crSizeNESW", crSizeNESW},
                             {"crSizeNS", crSizeNS},
                             {"crSizeNWSE", crSizeNWSE},
                             {"crSizeWE", crSizeWE},
                             {"crUpArrow", crUpArrow},
                             {"crHourGlass", crHourGlass},
                             {"crDrag", crDrag},
                             {"crNoDrop", crNoDrop},
                             {"crHSplit", crHSplit},
                             {"crVSplit", crVSplit},
                             {"crMultiDrag", crMultiDrag},
                             {"crSQLWait", crSQLWait},
                             {"crNo", crNo},
                             {"crAppStart", crAppStart},
                             {"crHelp", crHelp},
                             {"crHandPoint", crHandPoint},
                             {"crSizeAll", crSizeAll}});
    // Border-style values for the TFormBorderStyle and TBorderStyle types, which the constructor
    // registers as plain integers.
    vukAddIntConsts(script, {{"bsNone", bsNone},
                             {"bsSingle", bsSingle},
                             {"bsSizeable", bsSizeable},
                             {"bsToolWindow", bsToolWindow},
                             {"bsSizeToolWin", bsSizeToolWin}});
    // Key names as scripts write them, each mapped to the platform's vk code.
    vukAddIntConsts(script, {{"VK_RBUTTON", vk::RButton},
                             {"VKCANCEL", vk::Cancel},
                             {"VKMBUTTON", vk::MButton},
                             {"VKBACK", vk::Back},
                             {"VKTAB", vk::Tab},
                             {"VKRETURN", vk::Return},
                             {"VKSHIFT", vk::Shift},
                             {"VKCONTROL", vk::Control},
                             {"VKMENU", vk::Menu},
                             {"VKPAUSE", vk::Pause},
                             {"VKCAPITAL", vk::Capital},
                             {"VKESCAPE", vk::Escape},
                             {"VKSPACE", vk::Space},
                             {"VKPRIOR", vk::Prior},
                             {"VKNEXT", vk::Next},
                             {"VKEND", vk::End},
                             {"VKHOME", vk::Home},
                             {"VKLEFT", vk::Left},
                             {"VKUP", vk::Up},
                             {"VKRIGHT", vk::Right},
                             {"VKDOWN", vk::Down},
                             {"VKINSERT", vk::Insert},
                             {"VKDELETE", vk::Delete},
                             {"VKHELP", vk::Help},
                             {"VKLWIN", vk::LWin},
                             {"VKRWIN", vk::RWin},
                             {"VKAPPS", vk::Apps}});
    // The shared type name for the constants generated in the two loops below.
    const QString integer = QStringLiteral("Integer");
    // Ten names, VKNUMPAD0 through VKNUMPAD9, each valued vk::Numpad0 plus its digit, so VKNUMPAD3
    // is vk::Numpad0 + 3.
    for (int i = 0; i <= 9; ++i)
        script->AddConst(QStringLiteral("VKNUMPAD%1").arg(i), integer, Variant(vk::Numpad0 + i));
    vukAddIntConsts(script, {{"VKMULTIPLY", vk::Multiply},
                             {"VKADD", vk::Add},
                             {"VKSEPARATOR", vk::Separator},
                             {"VKSUBTRACT", vk::Subtract},
                             {"VKDECIMAL", vk::Decimal},
                             {"VKDIVIDE", vk::Divide}});
    // Twelve names; the value is offset by i - 1, so VKF1 is vk::F1 and VKF12 is vk::F1 + 11.
    for (int i = 1; i <= 12; ++i)
        script->AddConst(QStringLiteral("VKF%1").arg(i), integer, Variant(vk::F1 + i - 1));
    vukAddIntConsts(script, {{"VKNUMLOCK", vk::NumLock}, {"VKSCROLL", vk::Scroll}});
}

// Registers each enumeration from its type name and a comma-separated list of its value names, in
// the order the list gives them.
void AddEnumerations(TvukScript* script) {
    // Converts the Latin-1 literals to QString. asSet marks the types registered as sets rather
    // than single values: TShiftState, TAnchors and TBorderIcons.
    const auto add = [script](const char* type, const char* names, bool asSet = false) {
        vukAddEnum(script, QString::fromLatin1(type), QString::fromLatin1(names), asSet);
    };
    // A shift state is a set, so a script can test several of these flags at once.
    add("TShiftState",
        "ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble, ssTouch, ssPen, ssCommand", true);
    add("TAniIndicatorStyle", "aiLinear, aiCircular");
    // Its names are those of TAlignLayout, which keeps them: controls align by TAlignLayout.
    add("TAlign", "alNone, alTop, alBottom, alLeft, alRight, alClient");
    add("TMouseButton", "mbLeft, mbRight, mbMiddle");
    add("TAnchors", "akLeft, akTop, akRight, akBottom", true);
    add("TBevelCut", "bvNone, bvLowered, bvRaised, bvSpace");
    add("TTextLayout", "tlTop, tlCenter, tlBottom");
    add("TEditCharCase", "ecNormal, ecUpperCase, ecLowerCase");
    add("TScrollStyle", "ssNone, ssHorizontal, ssVertical, ssBoth");
    add("TComboBoxStyle", "csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable");
    add("TCheckBoxState", "cbUnchecked, cbChecked, cbGrayed");
    add("TListBoxStyle", "lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable");
    add("TWindowState", "wsNormal, wsMinimized, wsMaximized");
    add("TFormStyle", "fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop");
    add("TBorderIcons", "biSystemMenu, biMinimize, biMaximize, biHelp", true);
    add("TFormPosition",
        "poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter");
    add("TCloseAction", "caNone, caHide, caFree, caMinimize");
}

// The module object. It has no members besides its constructor, which performs every registration
// for the script it is given.
class TFunctions : public TvukRTTIModule {
public:
    explicit TFunctions(TvukScript* script) : TvukRTTIModule(script) {
        // Scripts and stored files find controls and forms by name.
        RegisterFormsClasses();
        AddConstants(script);
        // Both border-style types are plain integers, and their values come from the bs constants
        // added just above.
        script->AddType(QStringLiteral("TFormBorderStyle"), fvtInt);
        script->AddType(QStringLiteral("TBorderStyle"), fvtInt);
        // ShowModal's result.
        script->AddType(QStringLiteral("TModalResult"), fvtInt);
        AddEnumerations(script);
        vukBindControls(script);
        vukBindTextControls(script);
        vukBindForms(script);
        // Exposes the platform's application object to scripts under the name Application.
        script->AddObject(QStringLiteral("Application"), Application());
    }
};

} // namespace

// Each time the module system instantiates the returned class for a script, the TFunctions
// constructor runs the full registration again against that script.
TvukRTTIModuleClass vukFormsRTTI() {
    return vukModuleClass<TFunctions>();
}
