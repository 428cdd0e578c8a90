// Whole-report undo and redo snapshots.
#include "designer/qorDesgnCtrls_undo.h"

#include "platform/Exceptions.h"
#include "platform/Streams.h"
#include "report/qorClass.h"

namespace {

// Every picture object of the tree, in tree order.
QList<TqorPictureView*> Pictures(TqorComponent* component) {
    QList<TqorPictureView*> out;
    for (TqorComponent* object : component->AllObjects())
        if (auto* picture = ObjectAs<TqorPictureView>(object)) out.append(picture);
    return out;
}

// While it lives, picture objects write their cache index instead of their bitmap.
class TPicturesAsIndexes {
public:
    // Switches every listed picture to writing its index rather than its bitmap; the destructor
    // switches them back, even when the save throws.
    explicit TPicturesAsIndexes(QList<TqorPictureView*> pictures) : FPictures(std::move(pictures)) {
        for (TqorPictureView* picture : FPictures) {
            picture->SetIsPictureStored(false);
            picture->SetIsImageIndexStored(true);
        }
    }
    ~TPicturesAsIndexes() {
        for (TqorPictureView* picture : FPictures) {
            picture->SetIsPictureStored(true);
            picture->SetIsImageIndexStored(false);
        }
    }
    TPicturesAsIndexes(const TPicturesAsIndexes&) = delete;
    TPicturesAsIndexes& operator=(const TPicturesAsIndexes&) = delete;

private:
    QList<TqorPictureView*> FPictures;
};

// Set while a report reloads from a snapshot, cleared however the load ends.
class TReloading {
public:
    // When the component is no TqorReport, FReport is null and the guard does nothing.
    explicit TReloading(TqorComponent* component) : FReport(ObjectAs<TqorReport>(component)) {
        if (FReport) FReport->Reloading = true;
    }
    ~TReloading() {
        if (FReport) FReport->Reloading = false;
    }
    TReloading(const TReloading&) = delete;
    TReloading& operator=(const TReloading&) = delete;

private:
    TqorReport* FReport;
};

} // namespace

QByteArray TqorUndoBuffer::Snapshot(TqorComponent* reportComponent) {
    const QList<TqorPictureView*> pictures = Pictures(reportComponent);
    // Each picture is stored in the cache first, so the index the save writes for it is already
    // valid.
    for (TqorPictureView* picture : pictures)
        FPictures.Store(FPictureCache, picture);
    TPicturesAsIndexes asIndexes(pictures);
    TMemoryStream stream;
    reportComponent->SaveToStream(stream, true, false, false);
    return stream.Bytes();
}

void TqorUndoBuffer::Restore(TqorComponent* reportComponent, const QByteArray& snapshot) {
    {
        // The scope clears the reload flag before the pictures take their bitmaps back from the
        // cache.
        TReloading reloading(reportComponent);
        TBytesStream stream(snapshot);
        reportComponent->LoadFromStream(stream);
    }
    for (TqorPictureView* picture : Pictures(reportComponent))
        FPictures.Restore(FPictureCache, picture);
}

void TqorUndoBuffer::AddUndo(TqorComponent* reportComponent) {
    // Snapshot runs before push_back, so a failed save leaves the list unchanged.
    FUndo.push_back(Snapshot(reportComponent));
}

void TqorUndoBuffer::AddRedo(TqorComponent* reportComponent) {
    FRedo.push_back(Snapshot(reportComponent));
}

void TqorUndoBuffer::GetUndo(TqorComponent* reportComponent) {
    // The last undo snapshot matches the report as it stands, so the state to return to is the one
    // before it: with [A, B, C] the report becomes B and the list [A, B].
    if (FUndo.size() < 2) throw EListError(QStringLiteral("No undo step"));
    Restore(reportComponent, FUndo[FUndo.size() - 2]);
    // Popping only after the restore keeps the list whole when the load throws.
    FUndo.pop_back();
}

void TqorUndoBuffer::GetRedo(TqorComponent* reportComponent) {
    if (FRedo.empty()) throw EListError(QStringLiteral("No redo step"));
    // As with undo, the snapshot is dropped only once it has loaded.
    Restore(reportComponent, FRedo.back());
    FRedo.pop_back();
}
