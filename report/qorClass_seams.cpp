// What the abstract seams of the report do themselves.
#include "report/qorClass_seams.h"

#include "foundation/qorUtils.h"
#include "platform/Files.h"
#include "platform/Streams.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorDsgnIntf.h"

#include <QFile>

// Holds the start-up hooks at null until the engine library, designer or application installs
// them, and gives the abstract seams the behaviour they share. The engine and store reach their
// report through the pointer their constructors take, and a designer that marks itself modified
// marks its report too. Export filters join the registry in AfterConstruction and leave it in
// BeforeDestruction, unless a file-scope flag set by CreateNoRegister was on when the constructor
// ran. Compressors choose a memory or temporary-file stream from the report's engine options,
// while crypters always work in memory.
TqorEngineFactory qorEngineFactory = nullptr;
TqorPreviewPagesFactory qorPreviewPagesFactory = nullptr;
TqorDesignerFactory qorDesignerClass = nullptr;
TqorCustomExportFilter* qorDotMatrixExportFilter = nullptr;
const TClass* qorCompressorClass = nullptr;
const TClass* qorCrypterClass = nullptr;

template <>
const TTypeInfo* TypeInfoOf<TqorProgressType>() {
    return EnumTypeInfo<TqorProgressType>("TqorProgressType", {"ptRunning", "ptExporting", "ptPrinting"});
}

// ---- engine

void TqorCustomEngine::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomEngine");
}

TqorCustomEngine::TqorCustomEngine(TqorReport* report) : FReport(report) {}

TqorCustomEngine::~TqorCustomEngine() = default;

void TqorCustomEngine::StopReport() {
    // This only sets the flag; Run ends when it sees Terminated, and still returns True then.
    if (FReport) FReport->SetTerminated(true);
}

void TqorCustomEngine::ShowBandByName(const QString& bandName) {
    // A name that is no band of the report shows no band.
    TqorComponent* found = FReport ? FReport->FindObject(bandName) : nullptr;
    // A missing report gives the same null band as an unknown name.
    ShowBand(ObjectAs<TqorBand>(found));
}

bool TqorCustomEngine::DoublePass() const {
    // False without a report, whatever the options say.
    return FReport && FReport->EngineOptions()->DoublePass();
}

// ---- prepared pages and outline

void TqorCustomPreviewPages::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomPreviewPages");
}

TqorCustomPreviewPages::TqorCustomPreviewPages(TqorReport* report) : FReport(report) {}

TqorCustomPreviewPages::~TqorCustomPreviewPages() = default;

void TqorCustomPreviewPages::SetOutline(TqorCustomOutline* outline) {
    // The store keeps the outline from here on and replaces any outline it held before.
    FOutline.reset(outline);
}

void TqorCustomOutline::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomOutline");
}

TqorCustomOutline::TqorCustomOutline(TqorCustomPreviewPages* previewPages) : FPreviewPages(previewPages) {}

// ---- preview and designer

void TqorCustomPreview::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomPreview");
}

void TqorCustomDesigner::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomDesigner");
}

TqorCustomDesigner::TqorCustomDesigner(TComponent* owner, TqorReport* report, bool previewDesigner)
    : TPublished(owner), Report(report), IsPreviewDesigner(previewDesigner) {}

TqorCustomDesigner::~TqorCustomDesigner() = default;

void TqorCustomDesigner::SetModified(bool value) {
    FModified = value;
    // Only True is passed on, so clearing the designer's flag leaves the report's Modified as it
    // was.
    if (value && Report) Report->Modified = true;
}

// ---- export filters

namespace {

// Set while CreateNoRegister makes a filter, so it never reaches the registry.
bool gCreatingUnregistered = false;

} // namespace

void TqorCustomExportFilter::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomExportFilter");
    c.Property("ExportNotPrintable", &TqorCustomExportFilter::ExportNotPrintable,
               &TqorCustomExportFilter::ExportNotPrintable)
        .Default(false);
    c.Property("FileName", &TqorCustomExportFilter::FileName, &TqorCustomExportFilter::FileName);
    c.Property("ShowDialog", &TqorCustomExportFilter::ShowDialog, &TqorCustomExportFilter::ShowDialog)
        .Default(true);
}

TqorCustomExportFilter::TqorCustomExportFilter(TComponent* owner)
    : TPublished(owner), FNoRegister(gCreatingUnregistered) {}

TqorCustomExportFilter::~TqorCustomExportFilter() = default;

void TqorCustomExportFilter::AfterConstruction() {
    inherited::AfterConstruction();
    if (!FNoRegister) qorExportFilters()->Register(this);
}

void TqorCustomExportFilter::BeforeDestruction() {
    if (!FNoRegister) qorExportFilters()->Unregister(this);
    // If this filter is the installed dot-matrix filter, the global is cleared so it does not
    // point at a destroyed object.
    if (qorDotMatrixExportFilter == this) qorDotMatrixExportFilter = nullptr;
    inherited::BeforeDestruction();
}

TqorCustomExportFilter* TqorCustomExportFilter::CreateNoRegister(const TClass* cls) {
    // A null class, or one outside this hierarchy, throws before the flag is touched, so the
    // static_cast below is reached only for descendants.
    if (!cls || !cls->InheritsFrom(StaticClass()))
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    // The previous value is saved and put back on both paths, so a nested call or a throwing
    // constructor leaves the flag as it found it.
    const bool was = std::exchange(gCreatingUnregistered, true);
    TObject* object = nullptr;
    try {
        object = cls->Create(nullptr);
    } catch (...) {
        gCreatingUnregistered = was;
        throw;
    }
    gCreatingUnregistered = was;
    return static_cast<TqorCustomExportFilter*>(object);
}

// ---- wizards

void TqorCustomWizard::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomWizard");
}

TqorCustomWizard::TqorCustomWizard(TComponent* owner)
    : TPublished(owner), Designer(ObjectAs<TqorCustomDesigner>(owner)),
      Report(Designer ? Designer->Report : nullptr) {}

// ---- compressor and crypter

void TqorCustomCompressor::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomCompressor");
}

TqorCustomCompressor::TqorCustomCompressor(TComponent* owner) : TPublished(owner) {}

TqorCustomCompressor::~TqorCustomCompressor() {
    // The stream is released first, so the temporary file is no longer open when it is removed.
    FStream.reset();
    if (!FTempFile.isEmpty()) QFile::remove(FTempFile);
}

void TqorCustomCompressor::CreateStream() {
    // A compressor without a report also uses memory. For example, with ForceMemory false and a
    // report whose UseFileCache is true, it gets a new file from qorCreateTempFile in TempDir.
    if (ForceMemory || !Report || !Report->EngineOptions()->UseFileCache()) {
        FStream.reset(Construct<TMemoryStream>());
        return;
    }
    FTempFile = qorCreateTempFile(Report->EngineOptions()->TempDir());
    FStream.reset(Construct<TFileStream>(FTempFile, fmOpenReadWrite));
}

void TqorCustomCrypter::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomCrypter");
}

TqorCustomCrypter::TqorCustomCrypter(TComponent* owner) : TPublished(owner) {}

TqorCustomCrypter::~TqorCustomCrypter() = default;

void TqorCustomCrypter::CreateStream() {
    FStream.reset(Construct<TMemoryStream>());
}
