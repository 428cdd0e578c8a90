#pragma once
// `TqorHTMLExport`: the HTML export filter. Every page becomes an HTML 4.01 table whose
// columns and rows are the lines of the export layout grid, every grid object one cell
// spanning its columns and rows, and every grid style one CSS class "s" + its index. Pictures
// and everything else that is not plain text are drawn into bitmaps and saved beside the
// document (`PictureType`), in a side folder named after the file with ".files" (or, with
// `PicsInSameFolder`, beside it with the file's name as prefix).
//
// Three arrangements: one file for all pages (pages stacked in one grid, separated by
// page-break tables and the anchors PageN1, PageN2...), one file per page (`Multipage`, in the
// side folder, named by page number), and either inside a two-frame frameset with a navigation
// bar (`Navigator`: the frameset at FileName, the navigation page "nav.html" and, for one file,
// the document "main.html" in the side folder). Files are UTF-8 without a byte-order mark,
// every line ends with CR LF. Text is escaped, except the renderer's own tags in objects that
// allow HTML tags; links to anchors become links to their pages.
//
// The store's export run drives it; `Files` lists every file written, in order:
//
//     TObjectPtr<TqorHTMLExport> html(Construct<TqorHTMLExport>(owner));
//     html->FileName = QStringLiteral("/tmp/out/report.html");
//     html->ShowDialog = false;
//     report->PreviewPages()->Export(html.get());
#include "engine/qorExportCommon.h"
#include "engine/qorImageConverter.h"

#include <memory>
#include <vector>

class TqorIEMatrix;
class TqorIEMObject;
class TqorIEMStyle;
class TqorProgress;

using TqorHTMLExportGetNavTemplate =
    TEvent<const QString& /*ReportName*/, bool /*Multipage*/, bool /*PicsInSameFolder*/,
           const QString& /*Prefix*/, int /*TotalPages*/, QString& /*Template*/>;
using TqorHTMLExportGetMainTemplate = TEvent<const QString& /*Title*/, const QString& /*FrameFolder*/,
                                             bool /*Multipage*/, QString& /*Template*/>;

class TqorHTMLExport : public TPublished<TqorHTMLExport, TqorCustomExportFilter> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorHTMLExport(TComponent* owner = nullptr);
    ~TqorHTMLExport() override;

    QString GetDescription() override;
    // The settings dialog; OK at once while the export goes to a stream.
    TModalResult ShowModal() override;
    bool Start() override;
    void ExportObject(TqorComponent* obj) override;
    void Finish() override;
    void FinishPage(TqorReportPage* page, int index) override;
    void StartPage(TqorReportPage* page, int index) override;

    // ---- published
    bool OpenAfterExport = false; // kept and shown; nothing opens the files
    bool FixedWidth = true;
    bool ExportPictures = true;
    bool PicsInSameFolder = false;
    bool ExportStyles = true;
    bool Navigator = false;
    bool Multipage = false;
    bool MozillaFrames = false; // kept; no effect
    bool AbsLinks = false;
    bool Background = false;
    bool Centered = false;
    bool EmptyLines = true;
    QString URLTarget;
    bool Print = false;
    TqorPictureType PictureType = gpPNG;
    TStrings* HTMLDocumentBegin() const { return FHTMLDocumentBegin.get(); }
    void SetHTMLDocumentBegin(TStrings* value);
    TStrings* HTMLDocumentBody() const { return FHTMLDocumentBody.get(); }
    void SetHTMLDocumentBody(TStrings* value);
    TStrings* HTMLDocumentEnd() const { return FHTMLDocumentEnd.get(); }
    void SetHTMLDocumentEnd(TStrings* value);

    // ---- public
    bool Server = false; // the navigation bar gets Refresh and Print buttons
    QString PrintLink;
    QString RefreshLink;
    QString ReportPath; // removed from the report's file name for the navigation bar
    bool UseTemplates = false;
    TqorHTMLExportGetNavTemplate OnGetNavTemplate;
    TqorHTMLExportGetMainTemplate OnGetMainTemplate;

    // ---- where the files go (see the file's header)
    // The side folder, made when missing, or the prefix beside the file.
    QString GetPicsFolder();
    // The side folder as documents refer to it.
    QString GetPicsFolderRel() const;
    // The side folder as the frameset refers to it.
    QString GetFrameFolder() const;

private:
    // The output: lines gathered and written to Exp in large pieces.
    void WriteExpLn(const QString& text);
    void WriteExp(const QString& text);
    void WriteStrings(const TStrings* lines);
    void FlushExp();
    // Runs `write` into a new file at `path` (listed in Files); a failure is reported as the
    // report's NewSilentMode says and the export goes on.
    template <typename F>
    void WriteFile(const QString& path, F write);
    void AddFile(const QString& path);

    // The document of the grid's pages (qorExportHTML_document.cpp). Raises, before writing
    // anything, when a page's table would be too large.
    void ExportPage();
    // The report's page number of a page stacked in the grid (from 0).
    int PageNumber(int stacked) const;
    void WriteStyle(int index, const TqorIEMStyle& style);
    void WriteTableHead(bool pageBreak);
    void WriteColumnRow();
    QString CellText(int index, TqorIEMObject* obj);
    QString SavePicture(TBitmap* bitmap, const QString& name);
    QString LinkReference(const QString& url) const;
    QString Title() const;
    // The navigation page and the frameset (qorExportHTML_nav.cpp).
    void WriteNavigator();
    void WriteFrameset();
    QString NavigatorReportName() const;
    // The generator meta element of every page.
    static QString GeneratorMeta();

    TStream* Exp = nullptr;
    QByteArray FOut;
    int FCurrentPage = 0;
    std::vector<int> FPageNumbers; // of the pages finished, in order
    std::unique_ptr<TqorIEMatrix> FMatrix;
    int FPicturesCount = 0;
    TqorProgress* FProgress = nullptr;
    TObjectPtr<TBitmap> FBackImage;
    bool FBackImageExist = false;
    TObjectPtr<TStrings> FHTMLDocumentBegin;
    TObjectPtr<TStrings> FHTMLDocumentBody;
    TObjectPtr<TStrings> FHTMLDocumentEnd;
};

// The settings dialog of the HTML export.
class TqorHTMLExportDialog : public TPublished<TqorHTMLExportDialog, TqorExportDialogBase> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorHTMLExportDialog(TComponent* owner = nullptr);

    TButton* OkB;
    TButton* CancelB;
    TGroupBox* GroupQuality;
    TCheckBox* StylesCB;
    TCheckBox* PicsSameCB;
    TCheckBox* FixWidthCB;
    TCheckBox* NavigatorCB;
    TCheckBox* MultipageCB;
    TCheckBox* BackgrCB;
    TLabel* PicturesL;
    TComboBox* PFormatCB;
    TCheckBox* OpenAfterCB;

    void FormCreate(TObject* sender);
    void FormKeyDown(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);
};

// The text with every character but 0-9, A-Z and a-z written as "%" and two upper-case
// hexadecimal digits of each of its UTF-8 bytes ("My Report.qo3": "My%20Report%2Eqo3").
QString HTMLCodeStr(const QString& text);
// Paths written into pages use forward slashes.
QString qorReverseSlash(QString path);
// Text for HTML: '&', '<', '>' and '"' as character references.
QString qorHTMLEscape(const QString& text);
// Text that allows the renderer's tags: those tags (bold, italic, underline, strike-out,
// subscript, superscript and font colours) pass as HTML, everything else is escaped.
QString qorHTMLFromTaggedText(const QString& text);
