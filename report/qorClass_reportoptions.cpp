// The option objects of a report.
#include "report/qorClass_reportoptions.h"

#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorPassw.h"

// Each list gives one name per enum value, in the enum's declared order.
template <>
const TTypeInfo* TypeInfoOf<TqorSilentMode>() {
    return EnumTypeInfo<TqorSilentMode>("TqorSilentMode", {"simMessageBoxes", "simSilent", "simReThrow"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorPreviewButton>() {
    return EnumTypeInfo<TqorPreviewButton>("TqorPreviewButton",
                                           {"pbPrint", "pbLoad", "pbSave", "pbExport", "pbZoom", "pbFind",
                                            "pbOutline", "pbPageSetup", "pbTools", "pbEdit", "pbNavigator",
                                            "pbExportQuick", "pbNoClose", "pbNoFullScreen", "pbNoEmail"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorPreviewButtons>() {
    // The set type takes its member names from TqorPreviewButton.
    return SetTypeInfo<TqorPreviewButton>("TqorPreviewButtons");
}
template <>
const TTypeInfo* TypeInfoOf<TqorZoomMode>() {
    return EnumTypeInfo<TqorZoomMode>("TqorZoomMode",
                                      {"zmDefault", "zmWholePage", "zmPageWidth", "zmManyPages"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorPrintMode>() {
    return EnumTypeInfo<TqorPrintMode>("TqorPrintMode", {"pmDefault", "pmSplit", "pmJoin", "pmScale"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorPrintPages>() {
    return EnumTypeInfo<TqorPrintPages>("TqorPrintPages", {"ppAll", "ppOdd", "ppEven"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorDuplexMode>() {
    return EnumTypeInfo<TqorDuplexMode>("TqorDuplexMode",
                                        {"dmNone", "dmVertical", "dmHorizontal", "dmSimplex"});
}

// ---- engine options

void TqorEngineOptions::DeclareClass(TDeclare& c) {
    using O = TqorEngineOptions;
    // Default gives the value a property is compared with when saving leaves out defaults, as
    // SaveToFile asks by passing false. NewSilentMode and TempDir declare no default.
    c.Name("TqorEngineOptions");
    c.Property("ConvertNulls", &O::ConvertNulls, &O::SetConvertNulls).Default(true);
    c.Property("DoublePass", &O::DoublePass, &O::SetDoublePass).Default(false);
    c.Property("MaxMemSize", &O::MaxMemSize, &O::SetMaxMemSize).Default(10);
    c.Property("PrintIfEmpty", &O::PrintIfEmpty, &O::SetPrintIfEmpty).Default(true);
    c.Property("NewSilentMode", &O::NewSilentMode, &O::SetNewSilentMode);
    c.Property("SilentMode", &O::SilentMode, &O::SetSilentMode).Default(false);
    c.Property("TempDir", &O::TempDir, &O::SetTempDir);
    c.Property("UseFileCache", &O::UseFileCache, &O::SetUseFileCache).Default(false);
    c.Property("IgnoreDevByZero", &O::IgnoreDevByZero, &O::SetIgnoreDevByZero).Default(false);
}

TqorEngineOptions::TqorEngineOptions() = default;

// Resets only ConvertNulls, IgnoreDevByZero and DoublePass, the three options
// RestoreApplicationOptions takes from a template. MaxMemSize, PrintIfEmpty, TempDir and the
// others keep their values.
void TqorEngineOptions::Clear() {
    FConvertNulls = true;
    FIgnoreDevByZero = false;
    FDoublePass = false;
}

// A source that is not engine options goes to the inherited Assign. Otherwise the eight fields are
// copied; SilentMode has no field of its own among them.
void TqorEngineOptions::Assign(TPersistent* source) {
    auto* other = ObjectAs<TqorEngineOptions>(source);
    if (!other) return inherited::Assign(source);
    FConvertNulls = other->FConvertNulls;
    FDoublePass = other->FDoublePass;
    FMaxMemSize = other->FMaxMemSize;
    FPrintIfEmpty = other->FPrintIfEmpty;
    FNewSilentMode = other->FNewSilentMode;
    FTempDir = other->FTempDir;
    FUseFileCache = other->FUseFileCache;
    FIgnoreDevByZero = other->FIgnoreDevByZero;
}

// ---- preview options

void TqorPreviewOptions::DeclareClass(TDeclare& c) {
    using O = TqorPreviewOptions;
    c.Name("TqorPreviewOptions");
    // Getter and setter name the same member, so these properties read and write the fields
    // directly.
    c.Property("AllowEdit", &O::AllowEdit, &O::AllowEdit).Default(true);
    c.Property("Buttons", &O::Buttons, &O::Buttons);
    c.Property("DoubleBuffered", &O::DoubleBuffered, &O::DoubleBuffered).Default(true);
    c.Property("Maximized", &O::Maximized, &O::Maximized).Default(true);
    c.Property("MDIChild", &O::MDIChild, &O::MDIChild).Default(false);
    c.Property("Modal", &O::Modal, &O::Modal).Default(true);
    c.Property("OutlineExpand", &O::OutlineExpand, &O::OutlineExpand).Default(true);
    c.Property("OutlineVisible", &O::OutlineVisible, &O::OutlineVisible).Default(false);
    c.Property("OutlineWidth", &O::OutlineWidth, &O::OutlineWidth).Default(120);
    c.Property("PagesInCache", &O::PagesInCache, &O::PagesInCache).Default(50);
    c.Property("ShowCaptions", &O::ShowCaptions, &O::ShowCaptions).Default(false);
    c.Property("ThumbnailVisible", &O::ThumbnailVisible, &O::ThumbnailVisible).Default(false);
    c.Property("Zoom", &O::Zoom, &O::Zoom);
    c.Property("ZoomMode", &O::ZoomMode, &O::ZoomMode).Default(zmDefault);
    c.Property("PictureCacheInFile", &O::PictureCacheInFile, &O::PictureCacheInFile).Default(false);
}

// Every button except pbNoClose, pbNoFullScreen and pbNoEmail.
TqorPreviewButtons TqorPreviewOptions::DefaultButtons() {
    return {pbPrint,   pbLoad,      pbSave,  pbExport, pbZoom,      pbFind,
            pbOutline, pbPageSetup, pbTools, pbEdit,   pbNavigator, pbExportQuick};
}

// Resets the five preview options a template decides (outline expand, visibility and width, pages
// in cache, thumbnail), matching RestoreApplicationOptions.
void TqorPreviewOptions::Clear() {
    OutlineExpand = true;
    OutlineVisible = false;
    OutlineWidth = 120;
    PagesInCache = 50;
    ThumbnailVisible = false;
}

// RTLPreview is copied here but declared as no property, so it passes through Assign without being
// streamed.
void TqorPreviewOptions::Assign(TPersistent* source) {
    auto* other = ObjectAs<TqorPreviewOptions>(source);
    if (!other) return inherited::Assign(source);
    AllowEdit = other->AllowEdit;
    Buttons = other->Buttons;
    DoubleBuffered = other->DoubleBuffered;
    Maximized = other->Maximized;
    MDIChild = other->MDIChild;
    Modal = other->Modal;
    OutlineExpand = other->OutlineExpand;
    OutlineVisible = other->OutlineVisible;
    OutlineWidth = other->OutlineWidth;
    PagesInCache = other->PagesInCache;
    ShowCaptions = other->ShowCaptions;
    ThumbnailVisible = other->ThumbnailVisible;
    Zoom = other->Zoom;
    ZoomMode = other->ZoomMode;
    PictureCacheInFile = other->PictureCacheInFile;
    RTLPreview = other->RTLPreview;
}

// ---- print options

void TqorPrintOptions::DeclareClass(TDeclare& c) {
    using O = TqorPrintOptions;
    c.Name("TqorPrintOptions");
    c.Property("Copies", &O::Copies, &O::Copies).Default(1);
    c.Property("Collate", &O::Collate, &O::Collate).Default(true);
    c.Property("PageNumbers", &O::PageNumbers, &O::PageNumbers);
    c.Property("Printer", &O::Printer, &O::Printer);
    c.Property("PrintMode", &O::PrintMode, &O::PrintMode).Default(pmDefault);
    c.Property("PrintOnSheet", &O::PrintOnSheet, &O::PrintOnSheet);
    c.Property("PrintPages", &O::PrintPages, &O::PrintPages).Default(ppAll);
    c.Property("Reverse", &O::Reverse, &O::Reverse).Default(false);
    c.Property("ShowDialog", &O::ShowDialog, &O::ShowDialog).Default(true);
    c.Property("SwapPageSize", &O::SwapPageSize, &O::SwapPageSize);
}

TqorPrintOptions::TqorPrintOptions() {
    // A new object starts in the same state as a cleared one.
    Clear();
}

// Clear also resets PagesOnSheet and Duplex, which Assign does not copy; SwapPageSize is neither
// reset nor copied. Printer takes the prDefault resource text.
void TqorPrintOptions::Clear() {
    Copies = 1;
    Collate = true;
    PageNumbers.clear();
    PagesOnSheet = 0;
    Printer = qorResources()->Get(QStringLiteral("prDefault"));
    PrintMode = pmDefault;
    PrintOnSheet = 0;
    PrintPages = ppAll;
    Reverse = false;
    ShowDialog = true;
    Duplex = dmNone;
    SplicingLine = 3;
}

void TqorPrintOptions::Assign(TPersistent* source) {
    auto* other = ObjectAs<TqorPrintOptions>(source);
    if (!other) return inherited::Assign(source);
    Copies = other->Copies;
    Collate = other->Collate;
    PageNumbers = other->PageNumbers;
    Printer = other->Printer;
    PrintMode = other->PrintMode;
    PrintOnSheet = other->PrintOnSheet;
    PrintPages = other->PrintPages;
    Reverse = other->Reverse;
    ShowDialog = other->ShowDialog;
    SplicingLine = other->SplicingLine;
}

// ---- report options

void TqorReportOptions::DeclareClass(TDeclare& c) {
    using O = TqorReportOptions;
    // Description and Picture are set through their setters. CreateDate and LastChange stream with
    // the date-time type.
    c.Name("TqorReportOptions");
    c.Property("Author", &O::Author, &O::Author);
    c.Property("Compressed", &O::Compressed, &O::Compressed).Default(false);
    c.Property("CreateDate", &O::CreateDate, &O::CreateDate).Type(DateTimeTypeInfo());
    c.Property("Description", &O::Description, &O::SetDescription);
    c.Property("InitString", &O::InitString, &O::InitString);
    c.Property("Name", &O::Name, &O::Name);
    c.Property("LastChange", &O::LastChange, &O::LastChange).Type(DateTimeTypeInfo());
    c.Property("Password", &O::Password, &O::Password);
    c.Property("Picture", &O::Picture, &O::SetPicture);
    c.Property("VersionBuild", &O::VersionBuild, &O::VersionBuild);
    c.Property("VersionMajor", &O::VersionMajor, &O::VersionMajor);
    c.Property("VersionMinor", &O::VersionMinor, &O::VersionMinor);
    c.Property("VersionRelease", &O::VersionRelease, &O::VersionRelease);
    c.Property("IsFMXReport", &O::IsFMXReport, &O::IsFMXReport);
}

// Both dates start at construction time. LastChange(CreateDate) needs CreateDate declared before
// LastChange in the class, because members initialise in declaration order.
TqorReportOptions::TqorReportOptions(TqorReport* report)
    : CreateDate(Now()), LastChange(CreateDate), FDescription(Construct<TStringList>()),
      FPicture(Construct<TBitmap>()), FReport(report) {}

TqorReportOptions::~TqorReportOptions() = default;

// While Info is set, author, dates, description, picture and version stay as they are.
// ConnectionName, InitString, Name, Password and PrevPassword are always cleared, and
// HiddenPassword never.
void TqorReportOptions::Clear() {
    if (!Info) {
        Author.clear();
        Compressed = false;
        CreateDate = Now();
        LastChange = CreateDate;
        FDescription->Clear();
        // The picture is replaced by a new bitmap rather than emptied.
        FPicture.reset(Construct<TBitmap>());
        VersionBuild.clear();
        VersionMajor.clear();
        VersionMinor.clear();
        VersionRelease.clear();
    }
    ConnectionName.clear();
    InitString.clear();
    Name.clear();
    Password.clear();
    PrevPassword.clear();
}

// ConnectionName, PrevPassword, HiddenPassword and IsFMXReport are not copied.
void TqorReportOptions::Assign(TPersistent* source) {
    auto* other = ObjectAs<TqorReportOptions>(source);
    if (!other) return inherited::Assign(source);
    Author = other->Author;
    Compressed = other->Compressed;
    CreateDate = other->CreateDate;
    FDescription->Assign(other->FDescription.get());
    InitString = other->InitString;
    LastChange = other->LastChange;
    Name = other->Name;
    Password = other->Password;
    FPicture->Assign(other->FPicture.get());
    VersionBuild = other->VersionBuild;
    VersionMajor = other->VersionMajor;
    VersionMinor = other->VersionMinor;
    VersionRelease = other->VersionRelease;
}

bool TqorReportOptions::CheckPassword() {
    // A password is accepted without asking when it is empty, equals PrevPassword, or equals
    // HiddenPassword. Example: after SaveToStream stores the same password in PrevPassword,
    // checking it passes at once.
    if (Password.isEmpty() || Password == PrevPassword || Password == HiddenPassword) return true;
    // A thread-safe report opens no window: an unknown password is refused.
    const bool mayAsk = !FReport || !FReport->EngineOptions()->EnableThreadSafe();
    // A correct entry is kept in PrevPassword so later checks pass without asking. No entry, or a
    // wrong one, falls through to refusal.
    if (mayAsk)
        if (std::optional<QString> entered = qorAskPassword(); entered && *entered == Password) {
            PrevPassword = Password;
            return true;
        }
    // The refusal is added to the report's errors and shown with all of them; without a report
    // only false is returned.
    if (FReport) {
        FReport->Errors()->Add(QStringLiteral("Invalid password"));
        qorCommonErrorHandler(FReport, qorResources()->Get(QStringLiteral("clErrors")) +
                                           QStringLiteral("\r\n") + FReport->Errors()->Text());
    }
    return false;
}
