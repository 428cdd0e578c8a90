// The document: loading, saving and the temporary storage of unloaded subtrees.
#include "foundation/qorXML.h"

#include "foundation/qorXML_stream.h"
#include "platform/Files.h"
#include "platform/Streams.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

TqorXMLDocument::TqorXMLDocument() : FRoot(std::make_unique<TqorXMLItem>()) {}

TqorXMLDocument::~TqorXMLDocument() = default;

void TqorXMLDocument::Clear() {
    FRoot->Clear();
    DeleteTempFile();
}

void TqorXMLDocument::DeleteTempFile() {
    FTempFile.reset();
    FSourceStream.reset();
}

// Maps an item's storage tag to the device that holds its unloaded subtree. For None, or a device
// already dropped, it gives null, and LoadItem then leaves the item as it is.
QIODevice* TqorXMLDocument::StorageOf(const TqorXMLItem* item) const {
    switch (item->FStorage) {
    case TqorXMLItem::TStorage::Source:
        return FSourceStream.get();
    case TqorXMLItem::TStorage::TempFile:
        return FTempFile.get();
    case TqorXMLItem::TStorage::None:
        break;
    }
    return nullptr;
}

// With readChildren false, the subtrees of items marked unloadable stay in the stream. Only their
// offsets are recorded, and LoadItem reads them later.
void TqorXMLDocument::Read(QIODevice* stream, bool readChildren) {
    // The root starts afresh: an unloadable root of the previous document would otherwise stay
    // not loaded, and the writer would drop its new children as a fetched subtree.
    FRoot->Clear();
    FRoot->SetOffset(0);
    FRoot->SetValue(QString());
    FRoot->FUnloadable = false;
    FRoot->FLoaded = true;
    FRoot->FStorage = TqorXMLItem::TStorage::None;
    TqorXMLReader reader(stream);
    reader.ReadHeader();
    // The format is remembered because subtrees still in the source must later be decoded the same
    // way. Subtrees in the temp file were written by the writer and are read in the current
    // format.
    FOldVersion = reader.OldFormat();
    reader.ReadRootItem(FRoot.get(), readChildren);
}

void TqorXMLDocument::LoadFromStream(QIODevice& stream) {
    DeleteTempFile();
    Read(&stream, true);
}

// With partial loading the document takes over the stream and keeps it until DeleteTempFile.
// Without it, the stream is read in full and freed on return.
void TqorXMLDocument::LoadFromStream(std::unique_ptr<QIODevice> stream, bool allowPartialLoading) {
    if (!allowPartialLoading) {
        LoadFromStream(*stream);
        return;
    }
    DeleteTempFile();
    // Kept from the start: items left in the stream are read from it on demand.
    FSourceStream = std::move(stream);
    Read(FSourceStream.get(), false);
}

void TqorXMLDocument::LoadFromStream(TStream& stream) {
    // The device wraps the caller's stream for this call only and does not free it.
    TqorStreamDevice device(stream);
    LoadFromStream(device);
}

void TqorXMLDocument::LoadFromStream(std::unique_ptr<TStream> stream, bool allowPartialLoading) {
    LoadFromStream(std::make_unique<TqorStreamDevice>(std::move(stream)), allowPartialLoading);
}

void TqorXMLDocument::SaveToStream(TStream& stream) {
    TqorStreamDevice device(stream);
    SaveToStream(device);
}

void TqorXMLDocument::SaveToStream(QIODevice& stream) {
    TqorXMLWriter writer(&stream);
    writer.SetAutoIndent(FAutoIndent);
    writer.SetDocument(this);
    writer.WriteHeader();
    writer.WriteRootItem(FRoot.get());
}

void TqorXMLDocument::LoadFromFile(const QString& fileName) {
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly))
        throw EFOpenError(CannotOpenFileMessage(fileName, file->errorString()));
    LoadFromStream(std::move(file), true);
}

void TqorXMLDocument::SaveToFile(const QString& fileName) {
    // The file may be the very one unloaded items are read from: it is replaced only once
    // the new content is complete.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(CannotCreateFileMessage(fileName, file.errorString()));
    SaveToStream(file);
    if (!file.commit()) throw EFCreateError(CannotCreateFileMessage(fileName, file.errorString()));
    // The old source device and temp file describe the replaced content. So they are dropped, and
    // the tree is read again from the new file, which gives fresh offsets.
    DeleteTempFile();
    LoadFromFile(fileName);
}

void TqorXMLDocument::LoadItem(TqorXMLItem* item) {
    // This does nothing for items that were never unloadable or are already in memory.
    if (!item->Unloadable() || item->Loaded()) return;
    if (item->FStorage == TqorXMLItem::TStorage::None) {
        // Cleared by hand: there is nothing to read back.
        item->FLoaded = true;
        return;
    }
    QIODevice* storage = StorageOf(item);
    if (!storage) return;
    // Reading the subtree rewrites the item's text from the stored tag. The text is saved and put
    // back so that attribute edits made while the item was unloaded survive.
    const QString text = item->FText;
    {
        TqorXMLReader reader(storage);
        reader.SetOldFormat(item->FStorage == TqorXMLItem::TStorage::Source && FOldVersion);
        reader.SetPosition(item->Offset());
        reader.ReadRootItem(item, true);
    }
    item->FText = text;
    item->FLoaded = true;
}

void TqorXMLDocument::UnloadItem(TqorXMLItem* item) {
    if (!item->Loaded() || !item->Unloadable()) return;
    if (!FTempFile) {
        auto file =
            std::make_unique<QTemporaryFile>(QDir(TempFolder()).filePath(QStringLiteral("qor-XXXXXX.tmp")));
        if (!file->open())
            throw EFCreateError(CannotCreateFileMessage(file->fileTemplate(), file->errorString()));
        FTempFile = std::move(file);
    }
    // Each subtree is appended at the end, so offsets of earlier unloaded items stay valid. For
    // example, a first subtree of 120 bytes at offset 0 puts the next one at 120.
    const int64_t offset = FTempFile->size();
    if (!FTempFile->seek(offset)) throw EWriteError(QStringLiteral("Stream write error"));
    TqorXMLWriter writer(FTempFile.get());
    writer.SetDocument(this);
    writer.WriteRootItem(item);
    // Clear frees the children and marks the unloadable item not loaded. The offset and the
    // storage tag are what LoadItem uses to find it again.
    item->Clear();
    item->SetOffset(offset);
    item->FStorage = TqorXMLItem::TStorage::TempFile;
}
