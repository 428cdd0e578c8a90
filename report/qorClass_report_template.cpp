// TqorReport: template files. The report adds to the generic serialization its variables and
// styles as property data, the password scramble, the optional compressor and crypter stages,
// the options the file decides and the data page every template has.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "foundation/qorXML.h"
#include "platform/Files.h"
#include "platform/ObjectsNames.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"
#include "report/qorClass_collections.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report_pages.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The line break placed between the clErrors heading and the error list.
const QString CRLF = QStringLiteral("\r\n");

// Makes a compressor or crypter stage with no owner from the registered class; the returned
// TObjectPtr owns it. The cast takes the registered class to make a T.
template <typename T>
TObjectPtr<T> CreateStage(const TClass* cls) {
    return TObjectPtr<T>(static_cast<T*>(cls->Create(nullptr)));
}

// Walks the class and its parents, comparing names with SameName. This finds dialog components by
// class name without naming their type here.
bool DescendsFromClassNamed(const TClass* cls, QStringView name) {
    for (const TClass* c = cls; c; c = c->ClassParent())
        if (SameName(c->ClassName(), name)) return true;
    return false;
}

// A stored parent-template name is absolute when it carries a drive ("C:...") or a root.
bool IsAbsoluteTemplateName(const QString& name) {
    // Examples: "D:/t/base" and "/t/base" count as absolute; "base" and "t/base" do not.
    return (name.size() > 1 && name[1] == u':') || name.startsWith(u'/');
}

} // namespace

void TqorReport::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    // Written into an application's component stream without StoreInDFM, the report keeps
    // nothing of its own.
    if (HasState(csWriting) && !FStoreInDFM) return;
    // Their items go through the report's serializer, so references resolve with the template's.
    qorDefineCollection(filer, QStringLiteral("Datasets"), FDataSets.get(), *this);
    qorDefineCollection(filer, QStringLiteral("Variables"), FVariables.get(), *this);
    qorDefineCollection(filer, QStringLiteral("Style"), FStyles.get(), *this);
}

// ---- saving

void TqorReport::SaveToStream(TStream& stream, bool saveChildren, bool saveDefaultValues, bool) {
    // The stages nest. The component writes into the crypter's stream if there is one, else the
    // compressor's, else the caller's. Afterwards the crypter encrypts into the compressor's
    // stream or the caller's, and the compressor compresses into the caller's. Each stage needs
    // its option set and its class registered.
    TObjectPtr<TqorCustomCompressor> compressor;
    TObjectPtr<TqorCustomCrypter> crypter;
    TStream* target = &stream;
    if (FReportOptions->Compressed && qorCompressorClass) {
        compressor = CreateStage<TqorCustomCompressor>(qorCompressorClass);
        compressor->Report = this;
        compressor->ForceMemory = true;
        compressor->CreateStream();
        target = compressor->Stream();
    }
    if (!FReportOptions->Password.isEmpty() && qorCrypterClass) {
        crypter = CreateStage<TqorCustomCrypter>(qorCrypterClass);
        crypter->CreateStream();
        target = crypter->Stream();
    }

    // The plain password is copied before the save replaces it. Storing it in PrevPassword lets
    // CheckPassword accept that password later without asking.
    const QString password = FReportOptions->Password;
    FReportOptions->PrevPassword = password;
    {
        // What the save changes is put back on every path.
        struct TRestore {
            TqorReport& Report;
            QString Password;
            TqorCustomPreview* Preview;
            ~TRestore() {
                Report.FPreview = Preview;
                Report.FReportOptions->Password = Password;
            }
        } restore{*this, password, std::exchange(FPreview, nullptr)};
        // Without a crypter the file carries the EncodePwd form of the password. TRestore puts
        // back the plain password and FPreview when the block ends, even if writing throws;
        // FPreview stays null while the component writes.
        if (!crypter) FReportOptions->Password = EncodePwd(password);
        TqorComponent::SaveToStream(*target, saveChildren, saveDefaultValues, false);
    }
    // The crypter uses the plain password's UTF-8 bytes.
    if (crypter) crypter->Encrypt(compressor ? *compressor->Stream() : stream, password.toUtf8());
    if (compressor) compressor->Compress(stream);
}

void TqorReport::SaveToFile(const QString& fileName) {
    // A parent template given by an absolute path is stored relative to the folder of the file
    // being written. Example: saving to /r/a/x with parent /r/b/base stores ../b/base.
    if (IsAbsoluteTemplateName(FParentReport)) {
        const QString folder = QFileInfo(NormalizePath(fileName)).absolutePath();
        FParentReport = QDir(folder).relativeFilePath(NormalizePath(FParentReport));
    }
    // The whole template is built in memory before the file is written, so an exception while
    // saving leaves the file as it was.
    TMemoryStream stream;
    SaveToStream(stream, true, false, false);
    WriteFileBytes(fileName, stream.Bytes());
}

// ---- loading

struct TqorReport::TLoadState {
    // Holds the application's options during a load so RestoreApplicationOptions can put them
    // back. Decrypted records that the crypter stage accepted the stream.
    TObjectPtr<TqorEngineOptions> EngineOptions{Construct<TqorEngineOptions>()};
    TObjectPtr<TqorPreviewOptions> PreviewOptions{Construct<TqorPreviewOptions>()};
    QString IniFile;
    TqorCustomPreview* Preview = nullptr;
    bool OldStyleProgress = false;
    bool ShowProgress = false;
    bool StoreInDFM = false;
    bool Decrypted = false;
};

bool TqorReport::LoadFromFile(const QString& fileName, bool exceptionIfNotFound) {
    // The report and FileName are cleared first. A missing file with exceptionIfNotFound false
    // returns false with FLoadFailed still true; with it true, TFileStream is asked to open the
    // missing file. The result only tells whether the file existed; FLoadFailed tells whether it
    // was read.
    Clear();
    FileName.clear();
    const bool exists = QFileInfo(fileName).isFile();
    FLoadFailed = true; // until LoadFromStream has read the template
    if (exists || exceptionIfNotFound) {
        TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
        FileName = fileName;
        LoadFromStream(stream);
    }
    return exists;
}

void TqorReport::ReportLoadErrors() {
    // Shows every collected error under the clErrors heading through the common error handler.
    qorCommonErrorHandler(this, qorResources()->Get(QStringLiteral("clErrors")) + CRLF + FErrors->Text());
}

void TqorReport::LoadFromStream(TStream& stream) {
    FErrors->Clear();
    FLoadFailed = true; // until the template has been read
    TLoadState state;
    TStream* source = &stream;

    // Each stage is tried in turn. A stage that does not recognise its input gets the position
    // rewound, and the bytes go on as they are. A stage that throws ends the load with its error
    // shown.
    TObjectPtr<TqorCustomCompressor> compressor;
    if (qorCompressorClass) {
        try {
            compressor = CreateStage<TqorCustomCompressor>(qorCompressorClass);
            compressor->Report = this;
            compressor->ForceMemory = true;
            compressor->CreateStream();
            const int64_t start = stream.Position();
            if (compressor->Decompress(stream)) {
                source = compressor->Stream();
                source->SetPosition(0);
            } else {
                stream.SetPosition(start); // read as it is
            }
        } catch (const std::exception&) {
            compressor.reset();
            FErrors->Add(qorResources()->Get(QStringLiteral("clDecompressError")));
            ReportLoadErrors();
            return;
        }
    }

    // Decryption is tried with HiddenPassword, which also stands as the password until the file's
    // own option is read.
    FReportOptions->Password = FReportOptions->HiddenPassword;
    TObjectPtr<TqorCustomCrypter> crypter;
    if (qorCrypterClass) {
        try {
            crypter = CreateStage<TqorCustomCrypter>(qorCrypterClass);
            crypter->CreateStream();
            const int64_t start = source->Position();
            if (crypter->Decrypt(*source, FReportOptions->Password.toUtf8())) {
                state.Decrypted = true;
                source = crypter->Stream();
                source->SetPosition(0);
            } else {
                source->SetPosition(start);
            }
        } catch (const std::exception&) {
            crypter.reset();
            FErrors->Add(qorResources()->Get(QStringLiteral("clDecryptError")));
            ReportLoadErrors();
            return;
        }
    }

    // The application's settings are saved before reading, because the template's properties
    // overwrite them.
    state.EngineOptions->Assign(FEngineOptions.get());
    state.PreviewOptions->Assign(FPreviewOptions.get());
    state.IniFile = FIniFile;
    state.Preview = FPreview;
    state.OldStyleProgress = FOldStyleProgress;
    state.ShowProgress = FShowProgress;
    state.StoreInDFM = FStoreInDFM;

    const bool read = ReadTemplate(*source, state);
    // The stages are freed here, and source is not used after this.
    crypter.reset();
    compressor.reset();

    CheckDataPage();
    RestoreApplicationOptions(state);
    // Only a file read without the crypter carries the EncodePwd form of the password, so only
    // that one is decoded.
    if (!state.Decrypted) FReportOptions->Password = DecodePwd(FReportOptions->Password);

    // With Info set the report is cleared again after reading, and no password is checked;
    // FLoadFailed still reports whether the read worked.
    if (FReportOptions->Info) {
        Clear();
        FLoadFailed = !read;
        return;
    }
    // A password in a file not read through the crypter is checked unless reloading. A refusal
    // clears the report and leaves FLoadFailed true; CheckPassword has already reported the error.
    if (!Reloading && !state.Decrypted && !FReportOptions->CheckPassword()) {
        Clear();
        return;
    }
    FLoadFailed = !read;
    // Errors collected during a load that still succeeded are shown as well.
    if (FErrors->Count() > 0) ReportLoadErrors();
}

bool TqorReport::ReadTemplate(TStream& source, TLoadState& state) {
    const int errorsBefore = FErrors->Count();
    try {
        TqorConverterEvents& converter = qorConverterEvents();
        // A registered converter may take over the load; when it declines, or none is set, the
        // generic component reader runs. OnAfterLoad runs in both cases.
        if (!converter.OnLoad || !converter.OnLoad(this, source)) TqorComponent::LoadFromStream(source);
        converter.OnAfterLoad(this);
        // Errors and not one page: another kind of file (a prepared report under a template's
        // name) whose root is no report. It did not load, so nothing may be saved over it.
        return PagesCount() > 0 || FErrors->Count() == errorsBefore;
    } catch (const TqorInvalidXMLException& e) {
        // A wrong key deciphers into something that is no XML.
        FErrors->Add(state.Decrypted ? QStringLiteral("Invalid password") : e.Message());
    } catch (const Exception& e) {
        FErrors->Add(e.Message());
    } catch (const std::exception& e) {
        FErrors->Add(QString::fromUtf8(e.what()));
    }
    // Exceptions are kept as messages in Errors, and the read counts as failed.
    return false;
}

void TqorReport::RestoreApplicationOptions(const TLoadState& state) {
    // The file decides these engine options; the application every other one.
    const bool convertNulls = FEngineOptions->ConvertNulls();
    const bool ignoreDevByZero = FEngineOptions->IgnoreDevByZero();
    const bool doublePass = FEngineOptions->DoublePass();
    // Example: the application has MaxMemSize 20 and DoublePass false, and the template has
    // MaxMemSize 10 and DoublePass true. Afterwards the report has MaxMemSize 20 and DoublePass
    // true.
    FEngineOptions->Assign(state.EngineOptions.get());
    FEngineOptions->SetConvertNulls(convertNulls);
    FEngineOptions->SetIgnoreDevByZero(ignoreDevByZero);
    FEngineOptions->SetDoublePass(doublePass);

    // And these preview options.
    TqorPreviewOptions& preview = *FPreviewOptions;
    const bool outlineVisible = preview.OutlineVisible;
    const int outlineWidth = preview.OutlineWidth;
    const bool outlineExpand = preview.OutlineExpand;
    const int pagesInCache = preview.PagesInCache;
    const bool thumbnailVisible = preview.ThumbnailVisible;
    preview.Assign(state.PreviewOptions.get());
    preview.OutlineVisible = outlineVisible;
    preview.OutlineWidth = outlineWidth;
    preview.OutlineExpand = outlineExpand;
    preview.PagesInCache = pagesInCache;
    preview.ThumbnailVisible = thumbnailVisible;

    // Every other application setting, including the Preview control, returns to its value from
    // before the load.
    FIniFile = state.IniFile;
    FPreview = state.Preview;
    FOldStyleProgress = state.OldStyleProgress;
    FShowProgress = state.ShowProgress;
    FStoreInDFM = state.StoreInDFM;
}

void TqorReport::CheckDataPage() {
    // Makes sure every loaded template has a data page. Dialog components are collected in the
    // same pass so they can be moved onto a new one.
    bool hasDataPage = false;
    QList<TqorComponent*> dialogComponents;
    for (TqorComponent* c : AllObjects()) {
        if (ObjectAs<TqorDataPage>(c)) hasDataPage = true;
        if (DescendsFromClassNamed(c->ClassType(), u"TqorDialogComponent")) dialogComponents.append(c);
    }
    if (hasDataPage) return;

    auto* dataPage = Construct<TqorDataPage>(this);
    // The new page takes the name Data unless an object already has it, in which case it gets a
    // unique name. MoveChild puts it first among the report's children.
    if (!FindObject(QStringLiteral("Data")))
        dataPage->SetName(QStringLiteral("Data"));
    else
        dataPage->CreateUniqueName();
    MoveChild(dataPage, 0);
    // Dialog components are moved onto the new page in a row at top 20: left 60, 124, 188 and so
    // on.
    long double left = 60;
    for (TqorComponent* c : std::as_const(dialogComponents)) {
        c->SetParent(dataPage);
        c->SetLeft(left);
        c->SetTop(20);
        left += 64;
    }
}
