/*
 * Gives the dialog enums and sets script-visible names, declares each dialog's published
 * properties and their defaults, and runs the dialogs. Execute brackets the subclass's DoExecute
 * with the OnShow and OnClose events. Each DoExecute copies the dialog's fields into a request
 * structure, asks the interaction service, and copies the answer back only when the user confirms,
 * so a cancelled dialog keeps its values. The save dialog reuses the open dialog's code and
 * differs only in the kind it requests.
 */
#include "platform/Dialogs.h"

#include "platform/ControlsTypes.h"
#include "platform/Strings.h"

template <>
const TTypeInfo* TypeInfoOf<TOpenOption>() {
    // Twenty names given as text for the type information of TOpenOption.
    return EnumTypeInfo<TOpenOption>(
        "TOpenOption",
        {"ofReadOnly",         "ofOverwritePrompt",    "ofHideReadOnly",        "ofNoChangeDir",
         "ofShowHelp",         "ofNoValidate",         "ofAllowMultiSelect",    "ofExtensionDifferent",
         "ofPathMustExist",    "ofFileMustExist",      "ofCreatePrompt",        "ofShareAware",
         "ofNoReadOnlyReturn", "ofNoTestFileCreate",   "ofNoNetworkButton",     "ofNoLongNames",
         "ofOldStyleDialog",   "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing"});
}
template <>
const TTypeInfo* TypeInfoOf<TOpenOptionSet>() {
    // The set is registered as "TOpenOptions", not under the C++ alias name.
    return SetTypeInfo<TOpenOption>("TOpenOptions");
}
template <>
const TTypeInfo* TypeInfoOf<TColorDialogOption>() {
    // The names follow the enumerator order in Dialogs.h; a new enumerator needs its name at the
    // same place.
    return EnumTypeInfo<TColorDialogOption>(
        "TColorDialogOption",
        {"cdFullOpen", "cdPreventFullOpen", "cdShowHelp", "cdSolidColor", "cdAnyColor"});
}
template <>
const TTypeInfo* TypeInfoOf<TColorDialogOptions>() {
    return SetTypeInfo<TColorDialogOption>("TColorDialogOptions");
}
template <>
const TTypeInfo* TypeInfoOf<TFontDialogOption>() {
    return EnumTypeInfo<TFontDialogOption>(
        "TFontDialogOption",
        {"fdAnsiOnly", "fdTrueTypeOnly", "fdEffects", "fdFixedPitchOnly", "fdForceFontExist", "fdNoFaceSel",
         "fdNoOEMFonts", "fdNoSimulations", "fdNoSizeSel", "fdNoStyleSel", "fdNoVectorFonts", "fdShowHelp",
         "fdWysiwyg", "fdLimitSize", "fdScalableOnly", "fdApplyButton"});
}
template <>
const TTypeInfo* TypeInfoOf<TFontDialogOptions>() {
    return SetTypeInfo<TFontDialogOption>("TFontDialogOptions");
}
template <>
const TTypeInfo* TypeInfoOf<TFontDialogDevice>() {
    // Same order as the TFontDialogDevice enumerators.
    return EnumTypeInfo<TFontDialogDevice>("TFontDialogDevice", {"fdScreen", "fdPrinter", "fdBoth"});
}
template <>
const TTypeInfo* TypeInfoOf<TPrintDialogOption>() {
    return EnumTypeInfo<TPrintDialogOption>(
        "TPrintDialogOption",
        {"poPrintToFile", "poPageNums", "poSelection", "poWarning", "poHelp", "poDisablePrintToFile"});
}
template <>
const TTypeInfo* TypeInfoOf<TPrintDialogOptions>() {
    return SetTypeInfo<TPrintDialogOption>("TPrintDialogOptions");
}
template <>
const TTypeInfo* TypeInfoOf<TPrintRange>() {
    return EnumTypeInfo<TPrintRange>("TPrintRange", {"prAllPages", "prSelection", "prPageNums"});
}

// --- TCommonDialog ----------------------------------------------------------------------------

void TCommonDialog::DeclareClass(TDeclare& c) {
    c.Name("TCommonDialog");
    // Each event is both read and written through the same member.
    c.Property("OnClose", &TCommonDialog::OnClose, &TCommonDialog::OnClose);
    c.Property("OnShow", &TCommonDialog::OnShow, &TCommonDialog::OnShow);
}

// TAlive notices when the dialog is destroyed during OnShow. In that case Execute returns false
// and neither DoExecute nor OnClose runs. Otherwise OnClose runs whether the user confirmed or
// cancelled.
bool TCommonDialog::Execute() {
    const TAlive alive(this);
    OnShow(this);
    if (!alive) return false; // the handler freed the dialog
    const bool confirmed = DoExecute();
    OnClose(this);
    return confirmed;
}

// --- File dialogs -----------------------------------------------------------------------------

TOpenDialog::TOpenDialog(TComponent* owner) : TPublished(owner), FFiles(Construct<TStringList>()) {}

// Defined here, where TStringList is a complete type; the header only forward-declares it.
TOpenDialog::~TOpenDialog() = default;

void TOpenDialog::DeclareClass(TDeclare& c) {
    c.Name("TOpenDialog");
    c.Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::DefaultExt);
    c.Property("FileName", &TOpenDialog::FileName, &TOpenDialog::FileName);
    c.Property("Files", &TOpenDialog::Files);
    c.Property("Filter", &TOpenDialog::Filter, &TOpenDialog::Filter);
    // The FilterIndex and Options defaults match the member initializers in the header, so the
    // default values are the ones declared as defaults.
    c.Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::FilterIndex).Default(1);
    c.Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::InitialDir);
    c.Property("Options", &TOpenDialog::Options, &TOpenDialog::Options)
        .Default(TOpenOptionSet{ofHideReadOnly, ofEnableSizing});
    c.Property("Title", &TOpenDialog::Title, &TOpenDialog::Title);
}

// The dialog owns the list; the pointer stays valid while the dialog lives.
TStrings* TOpenDialog::Files() const {
    return FFiles.get();
}

// Kind() is virtual, so TSaveDialog reuses this body. A cancel or an empty file list returns false
// and leaves Files, FileName and FilterIndex untouched. On success Files is replaced and FileName
// becomes the first chosen file.
bool TOpenDialog::DoExecute() {
    TFileDialogRequest request;
    request.Kind = Kind();
    request.Title = Title;
    request.Filter = Filter;
    request.FilterIndex = FilterIndex;
    request.InitialDir = InitialDir;
    request.DefaultExt = DefaultExt;
    request.FileName = FileName;
    request.Options = Options.Bits();
    TFileDialogResult result;
    if (!ExecuteFileDialog(request, result) || result.Files.isEmpty()) return false;
    FFiles->Clear();
    FFiles->AddStrings(result.Files);
    FileName = result.Files.first();
    FilterIndex = result.FilterIndex;
    return true;
}

// Only the class name is declared here; the save behaviour comes from overriding Kind().
void TSaveDialog::DeclareClass(TDeclare& c) {
    c.Name("TSaveDialog");
}

// --- Font and colour ----------------------------------------------------------------------------

TFontDialog::TFontDialog(TComponent* owner) : TPublished(owner), FFont(Construct<TFont>()) {}

TFontDialog::~TFontDialog() = default;

void TFontDialog::DeclareClass(TDeclare& c) {
    c.Name("TFontDialog");
    c.Property("Device", &TFontDialog::Device, &TFontDialog::Device).Default(fdScreen);
    // The setter copies into the owned font through Assign, so the TFont object returned by Font()
    // is never replaced.
    c.Property("Font", &TFontDialog::Font, &TFontDialog::SetFont);
    c.Property("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::MaxFontSize).Default(0);
    c.Property("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::MinFontSize).Default(0);
    c.Property("Options", &TFontDialog::Options, &TFontDialog::Options)
        .Default(TFontDialogOptions{fdEffects});
}

// Only family, size and four style flags go to the service and come back. Options, Device and the
// size limits are not passed. The answer is built in a local font and assigned into FFont, so
// pointers from Font() stay valid.
bool TFontDialog::DoExecute() {
    TFontDialogData data;
    data.Family = FFont->Family();
    data.Size = FFont->Size();
    data.Bold = FFont->Style().Contains(fsBold);
    data.Italic = FFont->Style().Contains(fsItalic);
    data.Underline = FFont->Style().Contains(fsUnderline);
    data.StrikeOut = FFont->Style().Contains(fsStrikeOut);
    if (!Interaction().FontDialog(data)) return false;
    TFontStyles style;
    if (data.Bold) style.Include(fsBold);
    if (data.Italic) style.Include(fsItalic);
    if (data.Underline) style.Include(fsUnderline);
    if (data.StrikeOut) style.Include(fsStrikeOut);
    TFont answer;
    answer.SetFamily(data.Family);
    answer.SetSize(float(data.Size));
    answer.SetStyle(style);
    FFont->Assign(answer);
    return true;
}

void TColorDialog::DeclareClass(TDeclare& c) {
    c.Name("TColorDialog");
    // The colour property needs its type information given explicitly.
    c.Property("Color", &TColorDialog::Color, &TColorDialog::Color)
        .Type(AlphaColorTypeInfo())
        .Default(claBlack);
    c.Property("Options", &TColorDialog::Options, &TColorDialog::Options).Default({});
}

bool TColorDialog::DoExecute() {
    // The service edits a local copy, so a cancel leaves Color untouched.
    uint32_t argb = Color;
    if (!Interaction().ColorDialog(argb)) return false;
    Color = argb;
    return true;
}

// --- Printing -----------------------------------------------------------------------------------

void TPrintDialog::DeclareClass(TDeclare& c) {
    // PrinterName is not declared as a published property.
    c.Name("TPrintDialog");
    c.Property("Collate", &TPrintDialog::Collate, &TPrintDialog::Collate).Default(false);
    c.Property("Copies", &TPrintDialog::Copies, &TPrintDialog::Copies).Default(1);
    c.Property("FromPage", &TPrintDialog::FromPage, &TPrintDialog::FromPage).Default(0);
    c.Property("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::MaxPage).Default(0);
    c.Property("MinPage", &TPrintDialog::MinPage, &TPrintDialog::MinPage).Default(0);
    c.Property("Options", &TPrintDialog::Options, &TPrintDialog::Options).Default({});
    c.Property("PrintRange", &TPrintDialog::PrintRange, &TPrintDialog::PrintRange).Default(prAllPages);
    c.Property("PrintToFile", &TPrintDialog::PrintToFile, &TPrintDialog::PrintToFile).Default(false);
    c.Property("ToPage", &TPrintDialog::ToPage, &TPrintDialog::ToPage).Default(0);
}

// MinPage and MaxPage are sent but not read back. Options and PrintToFile are not passed to the
// service.
bool TPrintDialog::DoExecute() {
    TPrintDialogData data;
    data.PrinterName = PrinterName;
    data.PrintRange = PrintRange;
    data.FromPage = FromPage;
    data.ToPage = ToPage;
    data.MinPage = MinPage;
    data.MaxPage = MaxPage;
    data.Copies = Copies;
    data.Collate = Collate;
    if (!Interaction().PrintDialog(data)) return false;
    PrinterName = data.PrinterName;
    PrintRange = data.PrintRange;
    FromPage = data.FromPage;
    ToPage = data.ToPage;
    Copies = data.Copies;
    Collate = data.Collate;
    return true;
}

void TPrinterSetupDialog::DeclareClass(TDeclare& c) {
    c.Name("TPrinterSetupDialog");
}

// Reuses the print dialog service with only PrinterName filled in, and reads back only the printer
// chosen.
bool TPrinterSetupDialog::DoExecute() {
    TPrintDialogData data;
    data.PrinterName = PrinterName;
    if (!Interaction().PrintDialog(data)) return false;
    PrinterName = data.PrinterName;
    return true;
}
