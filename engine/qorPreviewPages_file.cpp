// The prepared-pages store: the prepared-report file (qp3), saved and loaded whole or with
// pages read on demand, optionally through the report's compressor.
#include "engine/qorPreviewPages.h"

#include "foundation/qorRes.h"
#include "foundation/qorXML_stream.h"
#include "platform/Files.h"
#include "platform/Formatting.h"
#include "platform/Streams.h"
#include "report/qorClass_report.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// The four child names of the document root that hold a copy of report settings, the source pages,
// the short-name dictionary and the picture cache; BeforeSave refills all four and AfterLoad reads
// them back.
const QString ReportName = QStringLiteral("report");
const QString SourcePagesName = QStringLiteral("sourcepages");
const QString DictionaryName = QStringLiteral("dictionary");
const QString PictureCacheName = QStringLiteral("picturecache");

// Every caller in this file calls this only after checking that qorCompressorClass is set. The
// compressor's own stream, made by CreateStream, receives the plain XML before Compress and holds
// the plain text after Decompress. A registered class that does not yield a TqorCustomCompressor
// ends in EInvalidCast.
TObjectPtr<TqorCustomCompressor> CreateCompressor(TqorReport* report) {
    TObjectPtr<TqorCustomCompressor> compressor(
        ObjectAs<TqorCustomCompressor>(qorCompressorClass->Create(nullptr)));
    if (!compressor) throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    compressor->Report = report;
    compressor->CreateStream();
    return compressor;
}

} // namespace

// ---- writing

void TqorPreviewPages::BeforeSave() {
    TqorXMLItem* root = FXMLDoc->Root();
    FPagesItem = PagesItem();

    // Only four report settings are written, as properties of one child named by the report's
    // class; ReadReportItem reads the same four keys back from the first child.
    TqorXMLItem* report = root->FindItem(ReportName);
    report->Clear();
    if (TqorReport* owner = Report()) {
        TqorXMLItem* item = report->Add(owner->ClassName());
        item->SetProp(QStringLiteral("DotMatrixReport"), qorBoolDiff(owner->DotMatrixReport()));
        item->SetProp(QStringLiteral("PreviewOptions.OutlineVisible"),
                      qorBoolDiff(owner->PreviewOptions()->OutlineVisible));
        item->SetProp(QStringLiteral("PreviewOptions.OutlineWidth"),
                      QString::number(owner->PreviewOptions()->OutlineWidth));
        item->SetProp(QStringLiteral("ReportOptions.Name"), owner->ReportOptions()->Name);
    }

    // Each source page is written as a full component tree, and its position in this list is the N
    // that page elements named "PageN" refer to.
    TqorXMLItem* sources = root->FindItem(SourcePagesName);
    sources->Clear();
    for (const auto& page : FSourcePages)
        WritePageItem(page.get(), sources->Add());

    TqorXMLItem* dictionary = root->FindItem(DictionaryName);
    dictionary->Clear();
    // SortedNames orders the names case-insensitively, so the written order does not depend on the
    // order in which entries were added.
    for (const QString& name : FDictionary->SortedNames())
        dictionary->Add(name)->SetText(QStringLiteral("name=\"") + FDictionary->GetSourceName(name) + u'"');

    FPictureCache->SaveToXML(root->FindItem(PictureCacheName));
}

// AfterSave runs after every write, failed or not, and leaves these two children empty in memory;
// AfterLoad empties the source-pages child in the same way after reading it.
void TqorPreviewPages::AfterSave() {
    // The copies of the source pages and pictures are made again for every save.
    if (TqorXMLItem* sources = RootChild(SourcePagesName)) sources->Clear();
    if (TqorXMLItem* pictures = RootChild(PictureCacheName)) pictures->Clear();
}

// The catch block calls AfterSave before rethrowing, so a failed write leaves the in-memory
// document as a successful write would.
void TqorPreviewPages::WriteDocument(QIODevice& device) {
    BeforeSave();
    try {
        FXMLDoc->SaveToStream(device);
    } catch (...) {
        AfterSave();
        throw;
    }
    AfterSave();
}

// The uncompressed XML goes into the compressor's stream first and is then compressed into
// `stream`. The device is destroyed at the end of its block, before that stream is rewound to 0
// and read by Compress.
void TqorPreviewPages::WriteCompressed(TStream& stream) {
    TObjectPtr<TqorCustomCompressor> compressor = CreateCompressor(Report());
    {
        TqorStreamDevice device(*compressor->Stream());
        WriteDocument(device);
    }
    compressor->Stream()->SetPosition(0);
    compressor->Compress(stream);
}

void TqorPreviewPages::SaveToStream(TStream& stream) {
    // Compression is used only when a compressor class is registered, a report is attached and its
    // ReportOptions ask for it; otherwise the XML is written straight to `stream`.
    if (qorCompressorClass && Report() && Report()->ReportOptions()->Compressed) {
        WriteCompressed(stream);
        return;
    }
    TqorStreamDevice device(stream);
    WriteDocument(device);
}

void TqorPreviewPages::SaveToFile(const QString& fileName) {
    // QSaveFile writes to a temporary file and replaces fileName only on commit, so an exception
    // thrown before the commit leaves any existing file untouched.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(CannotCreateFileMessage(fileName, file.errorString()));
    if (qorCompressorClass && Report() && Report()->ReportOptions()->Compressed) {
        // Compress writes to a TStream, so the compressed data is first built in memory and then
        // copied into the file; a short write counts as a failure.
        TMemoryStream compressed;
        WriteCompressed(compressed);
        if (file.write(compressed.Bytes()) != compressed.Size())
            throw EFCreateError(CannotCreateFileMessage(fileName, file.errorString()));
    } else {
        WriteDocument(file);
    }
    if (!file.commit()) throw EFCreateError(CannotCreateFileMessage(fileName, file.errorString()));
}

// ---- reading

bool TqorPreviewPages::ReadCompressed(TStream& stream, TObjectPtr<TqorCustomCompressor>& compressor) {
    // Returns true in two cases: `compressor` holds the decompressed text, or Decompress refused
    // the data and the stream is rewound to be read as it is. It returns false only when a
    // std::exception was caught; the error is then added to the report's errors. Exceptions of
    // other types propagate.
    try {
        compressor = CreateCompressor(Report());
        const int64_t start = stream.Position();
        if (compressor->Decompress(stream)) {
            compressor->Stream()->SetPosition(0);
            return true;
        }
        stream.SetPosition(start); // not compressed: read as it is
        compressor.reset();
        return true;
    } catch (const std::exception&) {
        compressor.reset();
        // The decompression error is added to the report's error list, and the common handler is
        // shown the whole list so far.
        if (TqorReport* report = Report()) {
            report->Errors()->Add(qorResources()->Get(QStringLiteral("clDecompressError")));
            qorCommonErrorHandler(report, qorResources()->Get(QStringLiteral("clErrors")) +
                                              QStringLiteral("\r\n") + report->Errors()->Text());
        }
        return false;
    }
}

void TqorPreviewPages::LoadFromStream(TStream& stream, bool allowPartialLoading) {
    // Loading starts from an empty store; the catch block clears it again on failure.
    Clear();
    try {
        TObjectPtr<TqorCustomCompressor> compressor;
        if (qorCompressorClass) {
            // While a compressor class is registered, the whole document is read at once, whether
            // or not the data turns out to be compressed.
            allowPartialLoading = false;
            // A caught decompression error returns without throwing and leaves the store empty
            // from the Clear above.
            if (!ReadCompressed(stream, compressor)) return;
        }
        TStream& source = compressor ? *compressor->Stream() : stream;
        FAllowPartialLoading = allowPartialLoading;
        // In partial mode the document takes ownership of a device that refers to `source`. That
        // device may therefore be kept after this call returns, and FAllowPartialLoading records
        // which mode was used.
        if (allowPartialLoading)
            FXMLDoc->LoadFromStream(std::unique_ptr<QIODevice>(new TqorStreamDevice(source)), true);
        else
            FXMLDoc->LoadFromStream(source);
        AfterLoad();
    } catch (...) {
        // Nothing of a file that turned out invalid stays.
        Clear();
        throw;
    }
}

// The result tells whether the file exists. A missing file is handed to TFileStream only when
// exceptionIfNotFound is set; otherwise false is returned and the store keeps its contents. Files
// are never loaded partially.
bool TqorPreviewPages::LoadFromFile(const QString& fileName, bool exceptionIfNotFound) {
    const bool exists = QFileInfo::exists(fileName);
    if (exists || exceptionIfNotFound) {
        TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
        LoadFromStream(file, false);
    }
    return exists;
}

void TqorPreviewPages::AfterLoad() {
    TqorXMLItem* root = FXMLDoc->Root();
    // A document whose root element is not "preparedreport" is rejected.
    if (!SameName(root->Name(), u"preparedreport")) TqorXMLReader::RaiseException();
    // The pointer into the previously loaded document is dropped before PagesItem() is asked
    // again.
    FPagesItem = nullptr;
    TqorXMLItem* pages = PagesItem();
    ReadReportItem();
    {
        TqorXMLSerializer serializer;
        serializer.SetOldFormat(FXMLDoc->OldVersion());
        ReadSourcePages(serializer);
    }
    // The source pages now exist as objects, so their XML copy is dropped, as AfterSave does after
    // writing.
    root->FindItem(SourcePagesName)->Clear();
    // The dictionary is read after the source pages because each entry is resolved to an object
    // inside a source page.
    ReadDictionary();
    FPictureCache->LoadFromXML(root->FindItem(PictureCacheName));
    // Every page names a page class or a source page that is there.
    for (int i = 0; i < pages->Count(); ++i) {
        const QString& name = pages->Items(i)->Name();
        const int source = SourceIndexOf(name);
        // A page element is valid if it names one of the two page classes or has the form "PageN"
        // with N inside FSourcePages.
        if (!IsPageClassName(name) && (source < 0 || source >= SourcePageCount()))
            TqorXMLReader::RaiseException();
    }
    // The current page becomes the last page, or -1 when the file has no pages.
    CurPage = pages->Count() - 1;
}

void TqorPreviewPages::ReadReportItem() {
    const TqorXMLItem* report = RootChild(ReportName);
    TqorReport* owner = Report();
    // A missing or empty report child, or no attached report, leaves the report's settings as they
    // are.
    if (!report || report->Count() == 0 || !owner) return;
    // Only these values of the report travel with its prepared pages; nothing else of the
    // template (its script above all) is taken from a prepared file.
    const TqorXMLItem* item = report->Items(0);
    const auto flag = [&](const QString& name, auto apply) {
        // A flag is true only when the stored text is exactly "1"; an absent property leaves the
        // report's value unchanged.
        if (item->PropExists(name)) apply(item->Prop(name) == u"1");
    };
    flag(QStringLiteral("DotMatrixReport"), [&](bool value) { owner->SetDotMatrixReport(value); });
    flag(QStringLiteral("PreviewOptions.OutlineVisible"),
         [&](bool value) { owner->PreviewOptions()->OutlineVisible = value; });
    if (item->PropExists(QStringLiteral("PreviewOptions.OutlineWidth"))) {
        int32_t width = 0;
        // An OutlineWidth that does not parse as an integer is ignored.
        if (TryStrToInt(item->Prop(QStringLiteral("PreviewOptions.OutlineWidth")), width))
            owner->PreviewOptions()->OutlineWidth = width;
    }
    if (item->PropExists(QStringLiteral("ReportOptions.Name")))
        owner->ReportOptions()->Name = item->Prop(QStringLiteral("ReportOptions.Name"));
}

void TqorPreviewPages::ReadSourcePages(TqorXMLSerializer& serializer) {
    const TqorXMLItem* sources = RootChild(SourcePagesName);
    if (!sources) return;
    const TClass* pageClass = GetClass(QStringLiteral("TqorReportPage"));
    for (int i = 0; i < sources->Count(); ++i) {
        TqorXMLItem* item = sources->Items(i);
        const TClass* cls = pageClass;
        // Elements named TqorDMPPage become TqorDMPPage objects and all others become
        // TqorReportPage. CheckClasses rejects any descendant element that is not a registered
        // component class before the page is created.
        if (SameName(item->Name(), u"TqorDMPPage")) cls = GetClass(QStringLiteral("TqorDMPPage"));
        CheckClasses(item);
        TObjectPtr<TqorReportPage> page(ObjectAs<TqorReportPage>(cls->Create(nullptr)));
        serializer.SetOwner(page.get());
        serializer.ReadRootComponent(page.get(), item);
        // Pages are appended in file order, which keeps the N of "PageN" names lined up with
        // indexes into FSourcePages.
        FSourcePages.push_back(std::move(page));
    }
}

void TqorPreviewPages::ReadDictionary() {
    FDictionary->Clear();
    const TqorXMLItem* dictionary = RootChild(DictionaryName);
    if (!dictionary) return;
    for (int i = 0; i < dictionary->Count(); ++i) {
        const TqorXMLItem* item = dictionary->Items(i);
        // "Page" + source-page number + "." + object name.
        const QString sourceName = item->Prop(QStringLiteral("name"));
        // For example, "Page2.Memo5" gives dot 5, page part "Page2", index 2 and object name
        // "Memo5". A name without a dot gives an empty page part, which the "Page" check rejects.
        const qsizetype dot = sourceName.indexOf(u'.');
        const QString pagePart = dot < 0 ? QString() : sourceName.left(dot);
        const int index = StrToInt(pagePart.mid(4));
        if (!pagePart.startsWith(u"Page", Qt::CaseInsensitive) || index < 0 || index >= SourcePageCount())
            TqorXMLReader::RaiseException();
        TqorComponent* obj = FSourcePages[index]->FindObject(sourceName.mid(dot + 1));
        if (!obj) TqorXMLReader::RaiseException();
        FDictionary->Add(item->Name(), sourceName, obj);
        // Add ignores a short name that already exists, so the entry found may belong to an
        // earlier item; SetBaseForm runs only when the entry holds this item's object.
        TqorDictionary::TEntry* entry = FDictionary->Find(item->Name());
        if (entry->Object == obj) SetBaseForm(*entry);
    }
}
