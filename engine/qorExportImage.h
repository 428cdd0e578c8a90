#pragma once
// The image export filters: `TqorBMPExport`, `TqorTIFFExport`, `TqorJPEGExport`,
// `TqorGIFExport` and `TqorPNGExport` over `TqorCustomImageExport`. Every object of an exported
// page draws itself onto a bitmap at `Resolution` dots per inch (report geometry is 96 per
// inch); the bitmap is then written in the filter's format. With `SeparateFiles` every page
// becomes its own picture, named after FileName with the page number before the format's
// extension (out.jpg: out.1.jpeg, out.2.jpeg...); otherwise the pages are stacked into one
// picture (out.jpeg) of at most 30000 pixels each way, and a report beyond that is told that
// the picture was cut. `CropImages` cuts each picture to the objects drawn (the page
// background does not count).
//
//     TObjectPtr<TqorPNGExport> png(Construct<TqorPNGExport>(owner));
//     png->FileName = QStringLiteral("/tmp/page.png");
//     png->Resolution = 192;
//     png->ShowDialog = false;
//     report->PreviewPages()->Export(png.get());
#include "engine/qorExportCommon.h"

#include <deque>
#include <future>

class TBitmap;

class TqorCustomImageExport : public TPublished<TqorCustomImageExport, TqorCustomExportFilter> {
public:
    static constexpr int MaxPictureSize = 30000;

    static void DeclareClass(TDeclare& c);
    explicit TqorCustomImageExport(TComponent* owner = nullptr);
    ~TqorCustomImageExport() override;

    // The settings dialog.
    TModalResult ShowModal() override;
    // False without a file name or stream, or for a resolution below 1.
    bool Start() override;
    void ExportObject(TqorComponent* obj) override;
    void Finish() override;
    void FinishPage(TqorReportPage* page, int index) override;
    void StartPage(TqorReportPage* page, int index) override;
    // The file suffix: "." and the page number for separate pictures; the formats write.
    virtual void Save();
    // Ends drawing, crops, saves and frees the picture (also when saving fails).
    virtual void FinishExport();
    static bool SizeOverflow(long double value) { return value > MaxPictureSize; }

    bool CropImages = false;
    int JPEGQuality = 90;
    bool Monochrome = false; // kept and shown; pictures are drawn in colour
    int Resolution = 96;
    bool SeparateFiles = true;

    // The picture being drawn (nullptr between pictures).
    TBitmap* Bitmap() const { return FBitmap.get(); }

protected:
    // Writes the picture in `format` (a codec name that is also the extension); the formats
    // that handle write failures themselves report them as the report's NewSilentMode says.
    void SaveAs(const QString& format, bool reportFailures);

    TObjectPtr<TBitmap> FBitmap;
    int FCurrentPage = 0;
    int FMaxX = 0;
    int FMaxY = 0;
    int FMinX = 0;
    int FMinY = 0;
    int FCurrentRes = 96;
    int FYOffset = 0;
    QString FFileSuffix;
    bool FFirstPage = false;
    double FPaperWidth = 0;
    double FPaperHeight = 0;
    long double FDiv = 1;
    // The stacked picture could not hold every page.
    bool FTruncated = false;

private:
    // A page's picture being encoded on a worker thread, and where it goes.
    struct TPendingPicture {
        std::future<QByteArray> Data;
        QString FileName;
        bool ReportFailures = false;
    };
    // Writes the oldest pictures, as they are ready, until at most `keep` are pending.
    void WritePending(size_t keep);
    // How many pictures of `image`'s size may be encoded at once.
    static size_t PendingLimit(const QImage& image);
    std::deque<TPendingPicture> FPending;

    // The scale of the resolution over report geometry.
    void StartDrawing();
    // A white picture of that size.
    void NewPicture(int width, int height);
    void Crop();
};

class TqorBMPExport : public TPublished<TqorBMPExport, TqorCustomImageExport> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorBMPExport(TComponent* owner = nullptr);
    QString GetDescription() override;
    void Save() override;
};

class TqorTIFFExport : public TPublished<TqorTIFFExport, TqorCustomImageExport> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorTIFFExport(TComponent* owner = nullptr);
    QString GetDescription() override;
    void Save() override;
    bool MultiImage = false; // kept; every picture is a file of its own
};

class TqorJPEGExport : public TPublished<TqorJPEGExport, TqorCustomImageExport> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorJPEGExport(TComponent* owner = nullptr);
    QString GetDescription() override;
    // At JPEGQuality.
    void Save() override;
};

class TqorGIFExport : public TPublished<TqorGIFExport, TqorCustomImageExport> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorGIFExport(TComponent* owner = nullptr);
    QString GetDescription() override;
    void Save() override;
};

class TqorPNGExport : public TPublished<TqorPNGExport, TqorCustomImageExport> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPNGExport(TComponent* owner = nullptr);
    QString GetDescription() override;
    void Save() override;
};

// Writes the picture to `stream`, or, without one, to a new file named `fileName` with its
// extension replaced by `suffix`, ".", `ext`; `ext` names the format. JPEG at `jpegQuality`
// (-1: the codec's default).
void SaveImage(TStream* stream, TBitmap* bitmap, const QString& fileName, const QString& suffix,
               const QString& ext, int jpegQuality = -1);

// The settings dialog of the image exports.
class TqorIMGExportDialog : public TPublished<TqorIMGExportDialog, TqorExportDialogBase> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorIMGExportDialog(TComponent* owner = nullptr);

    TButton* OK;
    TButton* Cancel;
    TCheckBox* SeparateCB;
    TGroupBox* GroupBox1;
    TCheckBox* CropPage;
    TLabel* Label2;
    TEdit* Quality;
    TLabel* Label1;
    TEdit* Resolution;
    TCheckBox* Mono;

    // The save dialog takes the filter's file filter and default extension.
    void SetFilter(TqorCustomImageExport& filter);
    void FormCreate(TObject* sender);
};
