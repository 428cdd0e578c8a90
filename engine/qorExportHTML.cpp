// The HTML export: the filter's run, its files and its output.
#include "engine/qorExportHTML.h"

#include "engine/qorExportMatrix.h"
#include "foundation/qorRes.h"
#include "platform/Streams.h"
#include "report/qorModalForm.h"
#include "report/qorProgress.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Where the generator meta element points; the maker's site.
const QString MakerAddress = QStringLiteral("https://www.qorbis.example");

// Output gathers in memory up to this size before it goes to the stream.
constexpr qsizetype FlushSize = 1 << 16;

// The folder part of a path, with its separator ("" for none).
QString FolderOf(const QString& path) {
    return path.left(path.size() - qorExtractFileName(path).size());
}

// A view with this name is drawn into FBackImage as the page background.
const QString PageBackgroundName = QStringLiteral("_pagebackground");

} // namespace

template <>
const TTypeInfo* TypeInfoOf<TqorPictureType>() {
    // The names follow the enum's order and are what the property system reads and writes.
    return EnumTypeInfo<TqorPictureType>("TqorPictureType",
                                         {"gpPNG", "gpBMP", "gpEMF", "gpWMF", "gpJPG", "gpGIF"});
}

void TqorHTMLExport::DeclareClass(TDeclare& c) {
    c.Name("TqorHTMLExport");
    using E = TqorHTMLExport;
    c.Property("OpenAfterExport", &E::OpenAfterExport, &E::OpenAfterExport).Default(false);
    c.Property("FixedWidth", &E::FixedWidth, &E::FixedWidth).Default(true);
    c.Property("ExportPictures", &E::ExportPictures, &E::ExportPictures).Default(true);
    c.Property("PicsInSameFolder", &E::PicsInSameFolder, &E::PicsInSameFolder).Default(false);
    c.Property("ExportStyles", &E::ExportStyles, &E::ExportStyles).Default(true);
    c.Property("Navigator", &E::Navigator, &E::Navigator).Default(false);
    c.Property("Multipage", &E::Multipage, &E::Multipage).Default(false);
    c.Property("MozillaFrames", &E::MozillaFrames, &E::MozillaFrames).Default(false);
    c.Property("AbsLinks", &E::AbsLinks, &E::AbsLinks).Default(false);
    c.Property("Background", &E::Background, &E::Background).Default(false);
    c.Property("Centered", &E::Centered, &E::Centered).Default(false);
    c.Property("EmptyLines", &E::EmptyLines, &E::EmptyLines).Default(true);
    c.Property("OverwritePrompt", &E::OverwritePrompt, &E::OverwritePrompt).Default(false);
    c.Property("HTMLDocumentBegin", &E::HTMLDocumentBegin, &E::SetHTMLDocumentBegin);
    c.Property("HTMLDocumentBody", &E::HTMLDocumentBody, &E::SetHTMLDocumentBody);
    c.Property("HTMLDocumentEnd", &E::HTMLDocumentEnd, &E::SetHTMLDocumentEnd);
    c.Property("URLTarget", &E::URLTarget, &E::URLTarget);
    c.Property("Print", &E::Print, &E::Print).Default(false);
    c.Property("PictureType", &E::PictureType, &E::PictureType).Default(gpPNG);
}

TqorHTMLExport::TqorHTMLExport(TComponent* owner)
    : TPublished(owner), FBackImage(Construct<TBitmap>()), FHTMLDocumentBegin(Construct<TStringList>()),
      FHTMLDocumentBody(Construct<TStringList>()), FHTMLDocumentEnd(Construct<TStringList>()) {
    FilterDesc = qorGet(8210);
    DefaultExt = qorGet(8211);
    SetFiles(Construct<TStringList>());
    for (const QString& line :
         {QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"),
          QStringLiteral("<html><head>"),
          QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
          GeneratorMeta()})
        FHTMLDocumentBegin->Add(line);
    FHTMLDocumentEnd->Add(QStringLiteral("</body></html>"));
}

TqorHTMLExport::~TqorHTMLExport() = default;

void TqorHTMLExport::SetHTMLDocumentBegin(TStrings* value) {
    // Assign copies the lines into the filter's own list, so the caller keeps its list.
    FHTMLDocumentBegin->Assign(value);
}

void TqorHTMLExport::SetHTMLDocumentBody(TStrings* value) {
    FHTMLDocumentBody->Assign(value);
}

void TqorHTMLExport::SetHTMLDocumentEnd(TStrings* value) {
    FHTMLDocumentEnd->Assign(value);
}

QString TqorHTMLExport::GeneratorMeta() {
    return QStringLiteral("<meta name=\"Generator\" content=\"Qorbis 4.0 %1\">").arg(MakerAddress);
}

QString TqorHTMLExport::GetDescription() {
    return qorResources()->Get(QStringLiteral("HTMLexport"));
}

// ---- files

QString TqorHTMLExport::GetPicsFolder() {
    // With PicsInSameFolder this is a name prefix rather than a folder: "C:/out/rep.html" gives
    // "C:/out/rep.", and page 1 of a multipage export becomes "C:/out/rep.1.html". Otherwise it is
    // "C:/out/rep.files/", and mkpath creates that folder and any missing parents.
    const QString folder = FolderOf(FileName);
    const QString name = qorExtractFileName(FileName);
    if (PicsInSameFolder) return folder + qorChangeFileExt(name, QStringLiteral("."));
    const QString side = folder + qorChangeFileExt(name, QStringLiteral(".files")) + u'/';
    QDir().mkpath(side);
    return side;
}

QString TqorHTMLExport::GetPicsFolderRel() const {
    const QString name = qorExtractFileName(FileName);
    // The checks run in order, so PicsInSameFolder wins over the rest. Multipage pages and a
    // navigator's main.html are written inside the side folder, so there links need no folder;
    // AbsLinks gives the full folder path.
    if (PicsInSameFolder) return qorChangeFileExt(name, QStringLiteral("."));
    if (Multipage) return QString();
    const QString side = qorChangeFileExt(name, QStringLiteral(".files")) + u'/';
    if (AbsLinks) return FolderOf(FileName) + side;
    if (Navigator) return QString();
    return side;
}

QString TqorHTMLExport::GetFrameFolder() const {
    const QString name = qorExtractFileName(FileName);
    if (PicsInSameFolder) return qorChangeFileExt(name, QStringLiteral("."));
    return qorChangeFileExt(name, QStringLiteral(".files")) + u'/';
}

void TqorHTMLExport::AddFile(const QString& path) {
    // The absolute name is recorded before the file is created, so a write that fails is still
    // listed in Files.
    Files()->Add(QFileInfo(path).absoluteFilePath());
}

template <typename F>
void TqorHTMLExport::WriteFile(const QString& path, F write) {
    // Anything still buffered from an earlier write is dropped, so this file holds only what
    // `write` produces.
    FOut.clear();
    try {
        AddFile(path);
        TObjectPtr<TFileStream> file = qorCreateExportFile(path);
        Exp = file.get();
        write();
        FlushExp();
        // The rest of the buffer is written before Commit, which puts the file in place and raises
        // if that fails.
        file->Commit();
        Exp = nullptr;
    } catch (...) {
        // Exp is cleared on failure as well, so later writes only buffer; with simReThrow the
        // failure leaves this method.
        Exp = nullptr;
        FOut.clear();
        qorReportExportFailure(Report);
    }
}

// ---- output

void TqorHTMLExport::WriteExp(const QString& text) {
    FOut += text.toUtf8();
    // Output goes to the stream in blocks of at least 65536 bytes; the remainder goes in FlushExp
    // after the last write.
    if (FOut.size() >= FlushSize) FlushExp();
}

void TqorHTMLExport::WriteExpLn(const QString& text) {
    FOut += text.toUtf8();
    // Every line ends with CR LF, whatever the platform.
    FOut += "\r\n";
    if (FOut.size() >= FlushSize) FlushExp();
}

void TqorHTMLExport::WriteStrings(const TStrings* lines) {
    for (int i = 0; i < lines->Count(); ++i)
        WriteExpLn(lines->Get(i));
}

void TqorHTMLExport::FlushExp() {
    // Without an open stream the text stays in FOut until the next WriteFile or Finish clears it.
    if (!Exp || FOut.isEmpty()) return;
    Exp->WriteBuffer(FOut);
    FOut.clear();
}

// ---- the run

bool TqorHTMLExport::Start() {
    // An export run for another component gets a single document with its pictures beside it,
    // named after the report in the temporary folder.
    if (SlaveExport) {
        OpenAfterExport = false;
        Navigator = false;
        Multipage = false;
        Background = false;
        ExportPictures = true;
        PicsInSameFolder = true;
        FileName = qorSlaveExportFileName(Report, qorGet(8211));
    }
    // With neither a file name nor a stream, Start returns false and no matrix is made, so Finish
    // does nothing.
    if (FileName.isEmpty() && !Stream) return false;
    FileName = qorExportFileName(FileName, DefaultPath);
    FCurrentPage = 0;
    FPageNumbers.clear();
    FPicturesCount = 0;
    // Each run gets a new matrix; the settings that follow decide how it lays out objects.
    FMatrix = std::make_unique<TqorIEMatrix>(UseFileCache, QString());
    FMatrix->Report = Report;
    // Multipage exports prepare one page at a time, so the matrix shows no progress of its own for
    // them.
    FMatrix->ShowProgress = ShowProgress && !Multipage;
    FMatrix->Inaccuracy = 0.5;
    FMatrix->RotatedAsImage = true;
    FMatrix->FramesOptimization = true;
    FMatrix->Background = Background;
    FMatrix->BackgroundImage = false;
    FMatrix->Printable = ExportNotPrintable;
    FMatrix->RichText = true;
    FMatrix->PlainRich = true;
    FMatrix->EmptyLines = EmptyLines;
    // A stream receives one document, with no side files, pictures or navigator.
    if (Stream) {
        Multipage = false;
        ExportPictures = false;
        Navigator = false;
    }
    Files()->Clear();
    return true;
}

void TqorHTMLExport::StartPage(TqorReportPage*, int) {
    ++FCurrentPage;
    // The background is per page, so an earlier page's image is never reused.
    FBackImageExist = false;
    FBackImage->SetSize(0, 0);
}

void TqorHTMLExport::ExportObject(TqorComponent* obj) {
    auto* view = dynamic_cast<TqorView*>(obj);
    if (!view || (!view->Printable() && !ExportNotPrintable)) return;
    // Memos and lines always go into the matrix; other views go in only when pictures are
    // exported.
    if (dynamic_cast<TqorCustomMemoView*>(view) || dynamic_cast<TqorLineView*>(view) || ExportPictures)
        FMatrix->AddObject(view);
    if (view->Name() == PageBackgroundName && ExportPictures && Background) {
        FBackImage->SetSize(qorRoundPixel(view->Width()), qorRoundPixel(view->Height()));
        // The negative offsets draw the view at the bitmap's origin, whatever its place on the
        // page.
        view->Draw(&FBackImage->Canvas(), 1, 1, -view->AbsLeft(), -view->AbsTop());
        FBackImage->Image(); // ends the drawing
        FBackImageExist = true;
    }
}

void TqorHTMLExport::FinishPage(TqorReportPage* page, int index) {
    if (!Multipage) {
        if (page) {
            // In a single document every page joins the one matrix, and its 1-based number is
            // kept: index 0 is page 1.
            FMatrix->AddPage(page->Orientation(), page->Width(), page->Height(), page->LeftMargin(),
                             page->TopMargin(), page->RightMargin(), page->BottomMargin(),
                             page->MirrorMargins(), index);
            FPageNumbers.push_back(index + 1);
        }
        return;
    }
    FPageNumbers.push_back(index + 1);
    struct TClearGrid {
        TqorIEMatrix& Grid;
        ~TClearGrid() { Grid.Clear(); }
    } clear{*FMatrix};
    FMatrix->Prepare();
    // Each page is written at once, named by its running count: the third page becomes "3.html" in
    // the pictures folder.
    WriteFile(GetPicsFolder() + QString::number(FCurrentPage) + QStringLiteral(".html"),
              [this] { ExportPage(); });
}

void TqorHTMLExport::Finish() {
    // Without a matrix (Start failed or was never called) there is nothing to write.
    if (!FMatrix) return;
    if (!Multipage) {
        TObjectPtr<TqorProgress> progress;
        if (ShowProgress) {
            progress.reset(Construct<TqorProgress>());
            // The progress range is FCurrentPage - 1.
            progress->Execute(FCurrentPage - 1, qorResources()->Get(QStringLiteral("ProgressWait")), true,
                              true);
            FProgress = progress.get();
        }
        struct TEnd {
            TqorHTMLExport& Filter;
            ~TEnd() {
                Filter.FProgress = nullptr;
                Filter.FMatrix->Clear();
            }
        } end{*this};
        FMatrix->Prepare();
        // When the user stops the progress during Prepare, nothing is written.
        if (FProgress && FProgress->Terminated()) {
            FMatrix.reset();
            return;
        }
        if (Stream) {
            FOut.clear();
            // The caller's stream is written directly; it is neither committed nor freed here.
            Exp = Stream;
            try {
                ExportPage();
                FlushExp();
            } catch (...) {
                FOut.clear();
                qorReportExportFailure(Report);
            }
            Exp = nullptr;
        } else {
            // With a navigator the content goes to main.html in the side folder, and FileName
            // receives the frameset.
            WriteFile(Navigator ? GetPicsFolder() + QStringLiteral("main.html") : FileName,
                      [this] { ExportPage(); });
        }
    }
    if (Navigator) {
        // The navigator is written after the pages, in multipage mode as well.
        WriteFile(GetPicsFolder() + QStringLiteral("nav.html"), [this] { WriteNavigator(); });
        WriteFile(FileName, [this] { WriteFrameset(); });
    }
    FMatrix.reset();
}

// ---- the dialog's run

TModalResult TqorHTMLExport::ShowModal() {
    // A stream export never shows the dialog and always goes ahead.
    if (Stream) return mrOk;
    TObjectPtr<TqorHTMLExportDialog> dialog(Construct<TqorHTMLExportDialog>());
    dialog->OpenAfterCB->SetVisible(!SlaveExport);
    for (TCheckBox* box : {dialog->MultipageCB, dialog->BackgrCB, dialog->NavigatorCB, dialog->PicsSameCB})
        box->SetEnabled(!SlaveExport);
    if (SlaveExport) {
        OpenAfterExport = false;
        Navigator = false;
        Multipage = false;
        Background = false;
        ExportPictures = true;
        PicsInSameFolder = true;
    }
    dialog->LoadFilter(*this);
    dialog->StylesCB->SetIsChecked(ExportStyles);
    dialog->PicsSameCB->SetIsChecked(PicsInSameFolder);
    dialog->OpenAfterCB->SetIsChecked(OpenAfterExport);
    dialog->FixWidthCB->SetIsChecked(FixedWidth);
    dialog->NavigatorCB->SetIsChecked(Navigator);
    dialog->MultipageCB->SetIsChecked(Multipage);
    dialog->BackgrCB->SetIsChecked(Background);
    // The list's entries are none (0), the default entry (1), BMP (2) and GIF (3): gpPNG, gpJPG
    // and the other unnamed types all show as 1, and ExportPictures false shows 0.
    const int shown = !ExportPictures ? 0 : PictureType == gpBMP ? 2 : PictureType == gpGIF ? 3 : 1;
    dialog->PFormatCB->SetItemIndex(shown);
    TModalResult result = qorShowModal(*dialog);
    if (result == mrOk) {
        // All settings are stored before the file is asked for, so cancelling the save dialog
        // returns mrCancel with the new settings already in the filter.
        dialog->ApplyPageRange(*this);
        ExportStyles = dialog->StylesCB->IsChecked();
        PicsInSameFolder = dialog->PicsSameCB->IsChecked();
        OpenAfterExport = dialog->OpenAfterCB->IsChecked();
        FixedWidth = dialog->FixWidthCB->IsChecked();
        Multipage = dialog->MultipageCB->IsChecked();
        Navigator = dialog->NavigatorCB->IsChecked();
        Background = dialog->BackgrCB->IsChecked();
        const int chosen = dialog->PFormatCB->ItemIndex();
        // Choosing entry 0 turns pictures off and leaves PictureType as it was.
        ExportPictures = chosen > 0;
        // The list shows one entry for the types it does not name; unchanged, the type stays.
        if (chosen != shown)
            PictureType = chosen == 1 ? gpJPG : chosen == 2 ? gpBMP : chosen == 3 ? gpGIF : gpPNG;
        if (!dialog->AskFileName(*this)) result = mrCancel;
    }
    return result;
}
