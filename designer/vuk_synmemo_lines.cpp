/*
 * Reads go to the model's trimmed lines unless a change is pending. The first change copies every
 * line into FPending, and later changes edit that copy. Commit passes the whole list to SetText
 * once no update bracket is open, which resets the undo history and the caret.
 */
#include "designer/vuk_synmemo_lines.h"

void TvukSynMemoLines::DeclareClass(TDeclare& c) {
    c.Name("TvukSynMemoLines");
}

int TvukSynMemoLines::Count() const {
    if (FPending) return int(FPending->size());
    return FModel ? FModel->LineCount() : 0;
}

QString TvukSynMemoLines::Get(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return FPending ? FPending->at(index) : FModel->TrimmedLine(index);
}

QStringList& TvukSynMemoLines::Editing() {
    if (!FPending) {
        FPending.emplace();
        const int count = FModel ? FModel->LineCount() : 0;
        FPending->reserve(count);
        for (int i = 0; i < count; ++i)
            FPending->append(FModel->TrimmedLine(i));
    }
    return *FPending;
}

void TvukSynMemoLines::Commit() {
    // Inside a BeginUpdate bracket nothing is committed; SetUpdateState(false) at the bracket's
    // end commits.
    if (!FPending || UpdateCount() > 0) return;
    const QStringList lines = std::move(*FPending);
    // The pending copy is gone before SetText, so handlers that read Lines during the model's
    // update see the new text.
    FPending.reset();
    if (FModel) FModel->SetText(lines);
}

void TvukSynMemoLines::Put(int index, const QString& text) {
    if (index < 0 || index >= Count()) IndexError(index);
    Editing()[index] = text;
    Commit();
}

void TvukSynMemoLines::Insert(int index, const QString& text) {
    // Index Count() is allowed and appends.
    if (index < 0 || index > Count()) IndexError(index);
    Editing().insert(index, text);
    Commit();
}

void TvukSynMemoLines::Delete(int index) {
    if (index < 0 || index >= Count()) IndexError(index);
    Editing().removeAt(index);
    Commit();
}

void TvukSynMemoLines::Clear() {
    Editing().clear();
    Commit();
}

void TvukSynMemoLines::SetUpdateState(bool updating) {
    if (!updating) Commit();
}
