#pragma once
// The `Lines` of the script editor: a string list that shows the editor's text, each line
// without its trailing blanks. Reading it leaves the editor alone; changing it replaces the
// editor's whole text (once per BeginUpdate / EndUpdate bracket), which clears the undo
// history and puts the caret at (1, 1).
#include "designer/vuk_synmemo_model.h"
#include "platform/Strings.h"

#include <optional>

class TvukSynMemoLines : public TPublished<TvukSynMemoLines, TStrings> {
public:
    explicit TvukSynMemoLines(TvukSynMemoModel* model = nullptr) : FModel(model) {}
    static void DeclareClass(TDeclare& c);

    int Count() const override;
    QString Get(int index) const override;
    void Put(int index, const QString& text) override;
    void Insert(int index, const QString& text) override;
    void Delete(int index) override;
    void Clear() override;

protected:
    void SetUpdateState(bool updating) override;

private:
    // The lines being changed, taken from the editor at the first change of a bracket.
    QStringList& Editing();
    void Commit();

    TvukSynMemoModel* FModel;
    std::optional<QStringList> FPending;
};
