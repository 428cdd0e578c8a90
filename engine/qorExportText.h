#pragma once
// `TqorSimpleTextExport`: the plain-text export filter. Each page is laid out on the export
// layout grid, painted into a screen of characters whose cell size is estimated from the text
// objects' fonts and sizes, and written row by row: one text line per character row, UTF-8 (one
// screen column per character), CR LF line ends, optionally a form feed after each page and
// frames drawn with "|" and "-". Blank rows are dropped unless `EmptyLines`; runs of blank
// columns shrink to two with `DeleteEmptyColumns`.
//
// The store's export run drives it (ShowModal when ShowDialog is set, Start, per page
// StartPage, ExportObject for each object, FinishPage, then Finish):
//
//     TObjectPtr<TqorSimpleTextExport> text(Construct<TqorSimpleTextExport>(owner));
//     text->FileName = QStringLiteral("report.txt");
//     text->ShowDialog = false;
//     report->PreviewPages()->Export(text.get());
#include "engine/qorExportCommon.h"

#include <memory>

class TqorIEMatrix;
class TqorSimpleTextExportDialog;

class TqorSimpleTextExport : public TPublished<TqorSimpleTextExport, TqorCustomExportFilter> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorSimpleTextExport(TComponent* owner = nullptr);
    ~TqorSimpleTextExport() override;

    QString GetDescription() override;
    // The settings dialog; OK at once while the export goes to a stream.
    TModalResult ShowModal() override;
    // False without a file name or stream, or when the file cannot be made (reported as the
    // report's NewSilentMode says).
    bool Start() override;
    void ExportObject(TqorComponent* obj) override;
    void Finish() override;
    void FinishPage(TqorReportPage* page, int index) override;
    void StartPage(TqorReportPage* page, int index) override;

    bool PageBreaks = true;
    bool Frames = false;
    bool EmptyLines = false;
    bool OEMCodepage = false; // kept and shown; the text is written the same either way
    bool OpenAfterExport = false;
    bool DeleteEmptyColumns = true;

private:
    void WritePage();

    std::unique_ptr<TqorIEMatrix> FMatrix;
    TStream* Exp = nullptr;
    TObjectPtr<TFileStream> FOwnStream;
    TqorReportPage* FPage = nullptr;
    long double pX = 0;
    long double pY = 0;
};

// The settings dialog of the text export.
class TqorSimpleTextExportDialog : public TPublished<TqorSimpleTextExportDialog, TqorExportDialogBase> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorSimpleTextExportDialog(TComponent* owner = nullptr);

    TButton* OkB;
    TButton* CancelB;
    TGroupBox* GroupQuality;
    TCheckBox* PageBreaksCB;
    TCheckBox* FramesCB;
    TCheckBox* EmptyLinesCB;
    TCheckBox* OEMCB;
    TCheckBox* OpenCB;

    void FormCreate(TObject* sender);
    void FormKeyDown(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);
};
