// Files the report pack writes get ordinary permissions: a new file those the process's umask
// gives, a replaced file its own, whichever writer made it (exports, a printed PDF file, a
// prepared report, a template, settings and the other savers).
#include "engine/qorExportHTML.h"
#include "engine/qorExportImage.h"
#include "engine/qorExportText.h"
#include "foundation/qorUnicodeUtils.h"
#include "platform/Bitmap.h"
#include "platform/IniFiles.h"
#include "platform/Interaction.h"
#include "report/qorClass_report.h"
#include "report/qorClass_style.h"
#include "report/qorPrinter.h"
#include "report/qorVariables.h"
#include "test_previewpages_support.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

namespace {

// Every file below `folder`.
QStringList FilesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Returns the permission bits together with setuid, setgid and sticky; the 07777 mask drops the
// file-type bits. A failed stat gives mode_t(-1), which equals neither 0644 nor a kept mode, so a
// missing file fails the check instead of passing it.
mode_t ModeOf(const QString& file) {
    struct stat info {};
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// Sets the process's umask for as long as it lives.
class TUmaskScope {
public:
    // umask installs the new mask and returns the old one, which the destructor puts back; copying
    // is deleted so exactly one object restores the mask.
    explicit TUmaskScope(mode_t mask) : FPrevious(::umask(mask)) {}
    ~TUmaskScope() { ::umask(FPrevious); }
    TUmaskScope(const TUmaskScope&) = delete;
    TUmaskScope& operator=(const TUmaskScope&) = delete;

private:
    mode_t FPrevious;
};

class FilePermissionTest : public PreviewPagesTest {
protected:
    // PrepareRows runs before every writer, so each export, print and save has prepared pages to
    // write.
    void SetUp() override {
        PreviewPagesTest::SetUp();
        qorSetPrinters(nullptr); // the machine's own print targets
        PrepareRows(2, 3);
    }
    // The printer setting is reset again after each test, so the next test does not start with
    // printers set up here.
    void TearDown() override { qorSetPrinters(nullptr); }

    // Runs one export filter over the prepared pages, with the dialog and progress display turned
    // off so the export runs without waiting for input. Returns what Pages()->Export reports.
    template <class TFilter>
    bool Export(const QString& fileName) {
        TObjectPtr<TFilter> filter(Construct<TFilter>());
        filter->ShowDialog = false;
        filter->ShowProgress = false;
        filter->FileName = fileName;
        return Pages()->Export(filter.get());
    }
};

// Each writer runs in a directory of its own. Under umask 022 every file it makes must be 0644.
// After the files are set to other modes, a second run must leave the same set of files, each with
// the mode it was given.
TEST_F(FilePermissionTest, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
    HeadlessInteractionScope interaction;
    struct Writer {
        const char* name;
        // The name given is a base without extension; each writer adds its own, so side files land
        // next to the main file in the same directory.
        std::function<void(const QString&)> write; // writes `path` (and any side files)
    };
    const std::vector<Writer> writers = {
        {"HTML export", [&](const QString& path) { ASSERT_TRUE(Export<TqorHTMLExport>(path + ".html")); }},
        {"text export",
         [&](const QString& path) { ASSERT_TRUE(Export<TqorSimpleTextExport>(path + ".txt")); }},
        {"image export", [&](const QString& path) { ASSERT_TRUE(Export<TqorPNGExport>(path + ".png")); }},
        {"printed PDF file",
         [&](const QString& path) {
             // Prints through the PDF file printer into a file, with the dialog turned off so
             // printing does not wait for a choice of printer.
             TqorPrintOptions* options = report->PrintOptions();
             options->ShowDialog = false;
             options->Printer = PdfFilePrinterName();
             options->PrnOutFileName = path + ".pdf";
             ASSERT_TRUE(Pages()->Print());
         }},
        {"prepared report", [&](const QString& path) { Pages()->SaveToFile(path + ".qp3"); }},
        {"template", [&](const QString& path) { report->SaveToFile(path + ".qo3"); }},
        {"variables", [&](const QString& path) { report->Variables()->SaveToFile(path + ".qd3"); }},
        {"styles", [&](const QString& path) { report->Styles()->SaveToFile(path + ".qs3"); }},
        {"settings",
         [&](const QString& path) {
             // Writing one value is the step that must produce the .ini file; the empty-directory
             // assertion below fails if nothing was written.
             TObjectPtr<TIniFile> ini(Construct<TIniFile>(path + ".ini"));
             ini->WriteString("Form.TqorDesignerForm", "Units", "duCM");
         }},
        {"text lines",
         [&](const QString& path) {
             TStringList lines;
             lines.Add("a line");
             lines.SaveToFile(path + ".txt");
         }},
        {"memo lines",
         [&](const QString& path) {
             TqorWideStrings lines;
             lines.SetText("a line");
             lines.SaveToFile(path + ".txt");
         }},
        {"picture",
         [&](const QString& path) {
             TObjectPtr<TBitmap> picture(Construct<TBitmap>(4, 4));
             picture->SaveToFile(path + ".png");
         }},
    };

    // The mask is fixed for the whole loop so the expected mode does not depend on the mask the
    // test runner had: 0666 & ~022 gives 0644.
    const TUmaskScope umask(022);
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        // A fresh directory per writer makes FilesBelow see only that writer's main and side
        // files; it is removed when `dir` goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath("out");
        writer.write(path);
        const QStringList written = FilesBelow(dir.path());
        // Without this a writer that wrote nothing would pass, since the mode loop below would
        // have nothing to check.
        ASSERT_FALSE(written.isEmpty());
        for (const QString& file : written)
            EXPECT_EQ(ModeOf(file), 0644u) << file.toStdString();

        // Written again over files of other modes: each keeps its own.
        for (const mode_t kept : {mode_t(0664), mode_t(0600)}) {
            for (const QString& file : written)
                ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), kept), 0);
            writer.write(path);
            // The sorted list must match exactly, so a rewrite that leaves extra files behind or
            // renames one fails here.
            EXPECT_EQ(FilesBelow(dir.path()), written);
            for (const QString& file : written)
                EXPECT_EQ(ModeOf(file), kept) << file.toStdString();
        }
    }
}

} // namespace
