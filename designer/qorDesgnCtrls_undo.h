#pragma once
// The designer's undo and redo history: whole snapshots of the edited report (or, in the
// designer of a prepared page, of the page), each the complete template text, so undoing never
// needs to know what a step changed. The designer window decides when a step is taken and
// drives undo and redo; the buffer only stores, restores and discards snapshots.
//
// Pictures stay out of the snapshots: a picture object is saved with its index in the
// designer's picture cache and gets its bitmap back from the cache on restore.
//
// The window keeps the last undo snapshot equal to the edited report:
//     buffer.ClearUndo(); buffer.AddUndo(report);   // (re)loaded: the baseline
//     ... a change ...    buffer.AddUndo(report); buffer.ClearRedo();
//     undo:               buffer.AddRedo(report); buffer.GetUndo(report);   // needs UndoCount > 1
//     redo:               buffer.GetRedo(report); buffer.AddUndo(report);   // needs RedoCount > 0
#include "designer/qorDesgnCtrls_pictures.h"

#include <QByteArray>
#include <vector>

class TqorComponent;
class TqorPictureCache;

class TqorUndoBuffer {
public:
    TqorUndoBuffer() = default;
    TqorUndoBuffer(const TqorUndoBuffer&) = delete;
    TqorUndoBuffer& operator=(const TqorUndoBuffer&) = delete;

    // Appends a snapshot of `reportComponent`; a failed save adds nothing and passes its
    // exception on.
    void AddUndo(TqorComponent* reportComponent);
    void AddRedo(TqorComponent* reportComponent);
    // Restores `reportComponent` from the next-to-last undo snapshot and drops the last one.
    // EListError with fewer than two snapshots. A failed load keeps both lists as they were.
    void GetUndo(TqorComponent* reportComponent);
    // Restores `reportComponent` from the last redo snapshot and drops it. EListError when
    // there is none.
    void GetRedo(TqorComponent* reportComponent);
    void ClearUndo() { FUndo.clear(); }
    void ClearRedo() { FRedo.clear(); }

    int UndoCount() const { return static_cast<int>(FUndo.size()); }
    int RedoCount() const { return static_cast<int>(FRedo.size()); }
    // The cache that keeps the pictures of the snapshots; not owned.
    TqorPictureCache* PictureCache() const { return FPictureCache; }
    void SetPictureCache(TqorPictureCache* value) { FPictureCache = value; }

private:
    QByteArray Snapshot(TqorComponent* reportComponent);
    void Restore(TqorComponent* reportComponent, const QByteArray& snapshot);

    TqorPictureCache* FPictureCache = nullptr;
    TqorPictureIndexes FPictures;
    // Oldest first.
    std::vector<QByteArray> FRedo;
    std::vector<QByteArray> FUndo;
};
