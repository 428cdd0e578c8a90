// The undo buffer: counts through undo and redo as the designer drives them, pictures kept as
// cache indexes, password-protected reports reloading without a prompt, and page snapshots.
#include "designer/qorDesgnCtrls_undo.h"
#include "report/qorModalForm.h"
#include "test_clipboard_support.h"

namespace {

class UndoBufferTest : public DesignerReportTest {
protected:
    void SetUp() override {
        report.reset(Construct<TqorReport>());
        BuildReport(report.get());
        FillCache(cache, report.get());
        buffer.SetPictureCache(&cache);
        // The designer's baseline once a report is loaded.
        buffer.ClearUndo();
        Change();
    }
    // What the designer does on every change.
    void Change() {
        buffer.AddUndo(report.get());
        buffer.ClearRedo();
    }
    void Undo() {
        buffer.AddRedo(report.get());
        buffer.GetUndo(report.get());
    }
    void Redo() {
        buffer.GetRedo(report.get());
        buffer.AddUndo(report.get());
    }
    QString MemoText() {
        return static_cast<TqorMemoView*>(report->FindObject(QStringLiteral("Memo1")))->Text().trimmed();
    }
    void SetMemoText(const QString& text) {
        static_cast<TqorMemoView*>(report->FindObject(QStringLiteral("Memo1")))->SetText(text);
    }
    TqorComponent* Picture() { return report->FindObject(QStringLiteral("Picture1")); }

    TqorPictureCache cache;
    TqorUndoBuffer buffer;
    TObjectPtr<TqorReport> report;
};

TEST_F(UndoBufferTest, CountsThroughUndoAndRedo) {
    EXPECT_EQ(buffer.UndoCount(), 1);
    EXPECT_EQ(buffer.RedoCount(), 0);

    SetMemoText(QStringLiteral("Changed"));
    Change();
    EXPECT_EQ(buffer.UndoCount(), 2);

    Undo();
    EXPECT_EQ(MemoText(), QStringLiteral("Hello"));
    EXPECT_EQ(buffer.UndoCount(), 1);
    EXPECT_EQ(buffer.RedoCount(), 1);

    Redo();
    EXPECT_EQ(MemoText(), QStringLiteral("Changed"));
    EXPECT_EQ(buffer.UndoCount(), 2);
    EXPECT_EQ(buffer.RedoCount(), 0);

    // A new change after an undo ends the redo history.
    Undo();
    SetMemoText(QStringLiteral("Other"));
    Change();
    EXPECT_EQ(buffer.UndoCount(), 2);
    EXPECT_EQ(buffer.RedoCount(), 0);

    // Nothing to undo or redo is refused, not undefined.
    Undo();
    EXPECT_THROW(buffer.GetUndo(report.get()), EListError);
    buffer.ClearRedo();
    EXPECT_THROW(buffer.GetRedo(report.get()), EListError);
    EXPECT_EQ(MemoText(), QStringLiteral("Hello"));
}

TEST_F(UndoBufferTest, PicturesSurviveUndoAndRedoAsCacheIndexes) {
    // The baseline found the pictures the designer cached on loading.
    EXPECT_EQ(cache.Count(), 1);
    // A picture edited after the report was loaded: its new bitmap reaches the cache.
    SetColor(static_cast<TqorPictureView*>(Picture()), 0xFF0000FF);
    Change();
    Undo();
    EXPECT_EQ(ColorOf(Picture()), 0xFFFF0000);
    Redo();
    EXPECT_EQ(ColorOf(Picture()), 0xFF0000FF);
    Undo();
    EXPECT_EQ(ColorOf(Picture()), 0xFFFF0000);

    // Unchanged pictures are not stored again with every step.
    const int pictures = cache.Count();
    for (int i = 0; i < 5; ++i) {
        SetMemoText(QString::number(i));
        Change();
    }
    EXPECT_EQ(cache.Count(), pictures);

    // The snapshots hold only the index: without the cache the bitmap does not come back.
    buffer.SetPictureCache(nullptr);
    Undo();
    EXPECT_EQ(ColorOf(Picture()), 0u);
    EXPECT_EQ(static_cast<TqorPictureView*>(Picture())->ImageIndex(), 1);

    // The stored flags are the usual ones again: a saved template carries the picture itself.
    buffer.SetPictureCache(&cache);
    Redo();
    auto* picture = static_cast<TqorPictureView*>(Picture());
    EXPECT_TRUE(picture->IsPictureStored());
    EXPECT_FALSE(picture->IsImageIndexStored());
}

TEST_F(UndoBufferTest, AProtectedReportReloadsWithoutAskingForItsPassword) {
    report->ReportOptions()->Password = QStringLiteral("secret");
    Change();
    int prompts = 0;
    const TqorModalFormHook previous = qorSetModalFormHook([&prompts](TCommonCustomForm& form) {
        ++prompts;
        form.SetModalResult(mrCancel);
    });
    SetMemoText(QStringLiteral("Changed"));
    Change();
    Undo();
    qorSetModalFormHook(previous);
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(MemoText(), QStringLiteral("Hello"));
    EXPECT_FALSE(report->Reloading);
}

TEST_F(UndoBufferTest, APageRestoresWithoutTouchingTheReloadingFlag) {
    TqorPage* page = report->Pages(0);
    TqorUndoBuffer pageBuffer;
    pageBuffer.SetPictureCache(&cache);
    pageBuffer.AddUndo(page);
    static_cast<TqorMemoView*>(page->FindObject(QStringLiteral("Memo1")))->SetText(QStringLiteral("Changed"));
    pageBuffer.AddUndo(page);
    report->Reloading = true;
    pageBuffer.GetUndo(page);
    EXPECT_TRUE(report->Reloading);
    EXPECT_EQ(static_cast<TqorMemoView*>(page->FindObject(QStringLiteral("Memo1")))->Text().trimmed(),
              QStringLiteral("Hello"));
    EXPECT_EQ(ColorOf(page->FindObject(QStringLiteral("Picture1"))), 0xFFFF0000);
    EXPECT_EQ(pageBuffer.UndoCount(), 1);
}

} // namespace
