// The plain-text export: the filter's run and the character screen of a page.
#include "engine/qorExportText.h"

#include "engine/qorExportMatrix.h"
#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "platform/Streams.h"
#include "report/qorModalForm.h"

#include <algorithm>

namespace {

// The largest screen a page gets, in cells; a page whose estimate asks for more gets fewer,
// taller rows (or wider columns) instead of exhausting memory.
constexpr qint64 MaxScreenCells = qint64(1) << 24;

// A page of characters, one per cell, blank at first; writes outside it are dropped. Every
// write walks only the cells on the screen, so an object far larger than the page costs no
// more than the page.
class TTextScreen {
public:
    // Negative sizes clamp to zero, which gives an empty screen on which every write is dropped.
    TTextScreen(int width, int height)
        : FWidth(std::max(width, 0)), FHeight(std::max(height, 0)),
          FCells(static_cast<size_t>(FWidth) * FHeight, U' ') {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    void Put(qint64 x, qint64 y, char32_t c) {
        // Cells are stored row by row: on an 80-column screen, (3, 2) is cell 80 * 2 + 3 = 163.
        // Any point off the screen, including a negative one, is ignored here, so callers need not
        // clip.
        if (x >= 0 && x < FWidth && y >= 0 && y < FHeight) FCells[static_cast<size_t>(FWidth) * y + x] = c;
    }
    // Columns first .. last of row y.
    void PutRow(qint64 y, qint64 first, qint64 last, char32_t c) {
        // The loop bounds are clipped to the screen, so a row running from -1000 to 10^9 visits at
        // most FWidth cells. Row y is still checked by Put.
        for (qint64 x = std::max<qint64>(first, 0); x <= std::min<qint64>(last, FWidth - 1); ++x)
            Put(x, y, c);
    }
    // Rows first .. last of column x.
    void PutColumn(qint64 x, qint64 first, qint64 last, char32_t c) {
        for (qint64 y = std::max<qint64>(first, 0); y <= std::min<qint64>(last, FHeight - 1); ++y)
            Put(x, y, c);
    }
    // The line at (x, y), padded with blanks to `width` columns as the alignment says; a line as
    // long or longer is written as it is.
    void WriteAligned(qint64 x, qint64 y, const QString& line, qint64 width, TqorHAlign align) {
        // A row off the screen returns before the string is converted.
        if (y < 0 || y >= FHeight) return;
        // The length is counted in code points, as CodePointCount does for the cell estimate, so a
        // surrogate pair takes one column.
        const std::u32string text = line.toStdU32String();
        const auto length = static_cast<qint64>(text.size());
        qint64 lead = 0;
        // Right alignment: a 3-character line in 10 columns gets lead 7, so the text fills columns
        // 7 to 9.
        if (length < width && align == haRight) lead = width - length;
        // Centering halves width and length separately: 10 columns and 3 characters give lead 5 -
        // 1 = 4.
        if (length < width && align == haCenter) lead = width / 2 - length / 2;
        const qint64 total = std::max(length, width);
        // k starts at -x when x is negative, which skips the cells left of the screen. It stops at
        // the right edge. Blank padding is written too, so a later object clears whatever lay
        // under its whole width. Example: x = -2 with total 5 writes only k = 2..4, into columns 0
        // to 2.
        for (qint64 k = std::max<qint64>(0, -x); k < std::min<qint64>(total, FWidth - x); ++k)
            Put(x + k, y, k >= lead && k < lead + length ? text[static_cast<size_t>(k - lead)] : U' ');
    }

    // Every run of columns blank in all rows keeps at most two; the last column stays.
    void SqueezeColumns() {
        // A zero-width screen has nothing to squeeze, and FWidth - 1 below would be -1.
        if (FWidth == 0) return;
        // A column counts as blank only if no row has a character in it.
        std::vector<bool> blank(FWidth, true);
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                if (At(x, y) != U' ') blank[x] = false;
        std::vector<int> kept;
        int budget = 2;
        // The budget lets the first two blank columns of a run through and resets at each
        // non-blank column. Example: columns N B B B B N keep N B B N. The last column is left out
        // of the loop and always kept.
        for (int x = 0; x < FWidth - 1; ++x) {
            if (!blank[x]) {
                budget = 2;
                kept.push_back(x);
            } else if (budget > 0) {
                --budget;
                kept.push_back(x);
            }
        }
        kept.push_back(FWidth - 1);
        // When no column is dropped, the rows stay untouched.
        if (static_cast<int>(kept.size()) == FWidth) return;
        for (int y = 0; y < FHeight; ++y) {
            // Compacting in place works because kept is ascending, so a row never writes past the
            // index it reads. The freed tail is blanked, and the screen width stays the same.
            char32_t* row = &FCells[static_cast<size_t>(FWidth) * y];
            int to = 0;
            for (int x : kept)
                row[to++] = row[x];
            std::fill(row + to, row + FWidth, U' ');
        }
    }

    // The row without its trailing blanks and control characters, in UTF-8.
    QByteArray Row(int y) const {
        const char32_t* row = &FCells[static_cast<size_t>(FWidth) * y];
        int length = FWidth;
        // Every code point below 33 is trimmed from the end: spaces and control characters alike.
        while (length > 0 && row[length - 1] < 33)
            --length;
        return QString::fromUcs4(row, length).toUtf8();
    }

private:
    char32_t At(int x, int y) const { return FCells[static_cast<size_t>(FWidth) * y + x]; }

    int FWidth;
    int FHeight;
    std::vector<char32_t> FCells;
};

// Counts UTF-16 units minus low surrogates, so a surrogate pair counts as one character. This
// matches the column count WriteAligned uses.
int CodePointCount(const QString& line) {
    return static_cast<int>(
        line.size() - std::count_if(line.begin(), line.end(), [](QChar c) { return c.isLowSurrogate(); }));
}

// Object bounds are turned into cells by dividing by the cell size and rounding. With pX = 6, a
// left edge of 120 becomes column 20.
void PaintObject(TTextScreen& screen, const TqorIEMObject& obj, long double pX, long double pY, bool frames) {
    const TqorRect r = TqorIEMatrix::GetObjectBounds(&obj);
    const qint64 x0 = qorRoundPixel(r.Left / pX);
    const qint64 y0 = qorRoundPixel(r.Top / pY);
    const qint64 cw = qorRoundPixel((r.Right - r.Left) / pX);
    const qint64 ch = qorRoundPixel((r.Bottom - r.Top) / pY);
    // An object without a style is aligned left and gets no frame.
    const TqorHAlign align = obj.Style ? obj.Style->HAlign : haLeft;
    const TqorWideStrings& memo = *obj.Memo();
    // Lines below the screen are not even looked at.
    const qint64 lines = std::clamp<qint64>(screen.Height() - y0, 0, memo.Count());
    for (qint64 i = std::max<qint64>(0, -y0); i < lines; ++i)
        screen.WriteAligned(x0, y0 + i, memo.Get(static_cast<int>(i)), cw - 2, align);
    // Frames are drawn after the text and only with the Frames option, so a frame overwrites text
    // in the same cells.
    if (!frames || !obj.Style) return;
    const TqorFrameTypes sides = obj.Style->FrameTyp;
    // Vertical sides go first, so where they meet the top or bottom row the corner ends up as '-'.
    if (sides.Contains(ftLeft)) screen.PutColumn(x0 - 1, y0, y0 + ch - 1, U'|');
    if (sides.Contains(ftRight)) screen.PutColumn(x0 + cw - 2, y0, y0 + ch - 1, U'|');
    if (sides.Contains(ftTop)) screen.PutRow(y0 - 1, x0 - 1, x0 + cw - 2, U'-');
    if (sides.Contains(ftBottom)) screen.PutRow(y0 + ch - 1, x0 - 1, x0 + cw - 2, U'-');
}

} // namespace

// Registers the published properties. Each default matches the member's initial value in the
// class.
void TqorSimpleTextExport::DeclareClass(TDeclare& c) {
    c.Name("TqorSimpleTextExport");
    c.Property("PageBreaks", &TqorSimpleTextExport::PageBreaks, &TqorSimpleTextExport::PageBreaks)
        .Default(true);
    c.Property("Frames", &TqorSimpleTextExport::Frames, &TqorSimpleTextExport::Frames).Default(false);
    c.Property("EmptyLines", &TqorSimpleTextExport::EmptyLines, &TqorSimpleTextExport::EmptyLines)
        .Default(false);
    c.Property("OEMCodepage", &TqorSimpleTextExport::OEMCodepage, &TqorSimpleTextExport::OEMCodepage)
        .Default(false);
    c.Property("OpenAfterExport", &TqorSimpleTextExport::OpenAfterExport,
               &TqorSimpleTextExport::OpenAfterExport)
        .Default(false);
    c.Property("OverwritePrompt", &TqorSimpleTextExport::OverwritePrompt,
               &TqorSimpleTextExport::OverwritePrompt)
        .Default(false);
    c.Property("DeleteEmptyColumns", &TqorSimpleTextExport::DeleteEmptyColumns,
               &TqorSimpleTextExport::DeleteEmptyColumns)
        .Default(true);
}

TqorSimpleTextExport::TqorSimpleTextExport(TComponent* owner) : TPublished(owner) {
    // The same resource strings the dialog's save dialog uses.
    FilterDesc = qorGet(8801);
    DefaultExt = qorGet(8802);
}

TqorSimpleTextExport::~TqorSimpleTextExport() = default;

QString TqorSimpleTextExport::GetDescription() {
    return qorResources()->Get(QStringLiteral("SimpleTextExport"));
}

TModalResult TqorSimpleTextExport::ShowModal() {
    // With a target stream set, no dialog appears and the settings stay as they are.
    if (Stream) return mrOk;
    TObjectPtr<TqorSimpleTextExportDialog> dialog(Construct<TqorSimpleTextExportDialog>());
    // Under SlaveExport, opening the result is hidden and switched off before the dialog loads the
    // value.
    dialog->OpenCB->SetVisible(!SlaveExport);
    if (SlaveExport) OpenAfterExport = false;
    dialog->LoadFilter(*this);
    dialog->PageBreaksCB->SetIsChecked(PageBreaks);
    dialog->OpenCB->SetIsChecked(OpenAfterExport);
    dialog->FramesCB->SetIsChecked(Frames);
    dialog->EmptyLinesCB->SetIsChecked(EmptyLines);
    dialog->OEMCB->SetIsChecked(OEMCodepage);
    TModalResult result = qorShowModal(*dialog);
    // Settings are copied back only on OK. Declining the file name then turns the result into a
    // cancel, but the copied settings stay.
    if (result == mrOk) {
        dialog->ApplyPageRange(*this);
        PageBreaks = dialog->PageBreaksCB->IsChecked();
        OpenAfterExport = dialog->OpenCB->IsChecked();
        Frames = dialog->FramesCB->IsChecked();
        EmptyLines = dialog->EmptyLinesCB->IsChecked();
        OEMCodepage = dialog->OEMCB->IsChecked();
        if (!dialog->AskFileName(*this)) result = mrCancel;
    }
    return result;
}

bool TqorSimpleTextExport::Start() {
    // Fails only when there is neither a file name nor a caller's stream.
    if (FileName.isEmpty() && !Stream) return false;
    FileName = qorExportFileName(FileName, DefaultPath);
    // The matrix is set up for text only: no backgrounds, images or area fills, with HTML tags
    // removed and text wrapped.
    FMatrix = std::make_unique<TqorIEMatrix>(UseFileCache, QString());
    FMatrix->Background = false;
    FMatrix->BackgroundImage = false;
    FMatrix->Printable = ExportNotPrintable;
    FMatrix->RichText = true;
    FMatrix->PlainRich = true;
    FMatrix->AreaFill = false;
    FMatrix->CropAreaFill = true;
    FMatrix->Inaccuracy = 0.5;
    FMatrix->DeleteHTMLTags = true;
    FMatrix->Images = false;
    FMatrix->WrapText = true;
    FMatrix->ShowProgress = false;
    FMatrix->FramesOptimization = true;
    // A caller's stream is written directly and not owned. FOwnStream stays empty, so Finish
    // commits nothing.
    if (Stream) {
        Exp = Stream;
        return true;
    }
    try {
        // A failure to create the file is reported through qorReportExportFailure and makes Start
        // return false.
        FOwnStream = qorCreateExportFile(FileName);
        Exp = FOwnStream.get();
    } catch (...) {
        qorReportExportFailure(Report);
        return false;
    }
    return true;
}

// Each page starts with an empty matrix and a large cell size, which the minimum search in
// WritePage then lowers.
void TqorSimpleTextExport::StartPage(TqorReportPage*, int) {
    FMatrix->Clear();
    pX = 65535;
    pY = 65535;
}

void TqorSimpleTextExport::ExportObject(TqorComponent* obj) {
    // Only views enter the matrix; any other component is ignored.
    if (auto* view = dynamic_cast<TqorView*>(obj)) FMatrix->AddObject(view);
}

void TqorSimpleTextExport::FinishPage(TqorReportPage* page, int) {
    FPage = page;
    // A page that fails to write drops the file while the failure unwinds, so that any earlier
    // file stays as it was.
    struct TDropOnFailure {
        TqorSimpleTextExport& Filter;
        // Records how many exceptions are already in flight, so the destructor can tell that
        // WritePage is unwinding rather than returning. When the export goes to a caller's stream,
        // only Exp is cleared.
        const int Uncaught = std::uncaught_exceptions();
        ~TDropOnFailure() {
            if (std::uncaught_exceptions() <= Uncaught) return;
            Filter.Exp = nullptr;
            Filter.FOwnStream.reset();
        }
    } drop{*this};
    WritePage();
}

void TqorSimpleTextExport::Finish() {
    // Moving FOwnStream out commits it once and leaves the member empty. After a dropped page,
    // nothing is left to commit.
    FMatrix.reset();
    Exp = nullptr;
    // A file that cannot be put in place raises here, so the run reports it.
    if (TObjectPtr<TFileStream> file = std::move(FOwnStream)) file->Commit();
}

void TqorSimpleTextExport::WritePage() {
    FMatrix->Prepare();

    // The cell size: the narrowest and lowest character any text object asks for.
    for (int i = 0; i < FMatrix->GetObjectsCount(); ++i) {
        const TqorIEMObject* obj = FMatrix->GetObjectById(i);
        const TqorRect r = TqorIEMatrix::GetObjectBounds(obj);
        // A font of no size shows no text: the object counts as one without.
        const long double size = obj->Style ? obj->Style->Font->Size() : 0;
        const TqorWideStrings& memo = *obj->Memo();
        int longest = 0;
        for (int k = 0; k < memo.Count(); ++k)
            longest = std::max(longest, CodePointCount(memo.Get(k)));
        const int lines = size > 0 ? memo.Count() : 0;
        long double width = size > 0 && longest > 0 ? (r.Right - r.Left) * 6 / (longest * size) : 0;
        // The cell width never falls below 1.
        if (width < 1) width = 1;
        if (width < pX) pX = width;
        const long double height = lines > 0 ? (r.Bottom - r.Top) * 5 / (lines * size) : 0;
        // Objects without lines leave pY alone. A page without text keeps the 65535 from
        // StartPage.
        if (height > 0 && height < pY) pY = height;
    }

    const long double pageWidth = FPage ? FPage->Width() : 0;
    const long double pageHeight = FPage ? FPage->Height() : 0;
    // Screen size is page size over cell size: a page 800 wide with pX = 9 gives 89 columns.
    qint64 screenWidth = std::max(qorRoundPixel(pageWidth / pX), 0);
    qint64 screenHeight = std::max(qorRoundPixel(pageHeight / pY), 0);
    // The width is capped first and the cell width refitted to the page. A screen still over the
    // cap then keeps its width and gets fewer, taller rows. Example: 4096 x 8192 = 2^25 cells
    // leaves 2^24 / 4096 = 4096 rows.
    if (screenWidth > MaxScreenCells) {
        screenWidth = MaxScreenCells;
        pX = pageWidth / screenWidth;
    }
    if (screenWidth * screenHeight > MaxScreenCells) {
        screenHeight = MaxScreenCells / screenWidth;
        pY = pageHeight / std::max<qint64>(screenHeight, 1);
    }
    TTextScreen screen(static_cast<int>(screenWidth), static_cast<int>(screenHeight));

    // An object spanning several cells would be painted once per cell at the same place: once,
    // in the order of its last cell read row by row, gives the same screen.
    std::vector<TqorIEMArea> areas = FMatrix->Areas();
    // Sorting by bottom-right corner, row first, also decides overlaps: the object whose last cell
    // comes later is painted last and wins.
    std::sort(areas.begin(), areas.end(), [](const TqorIEMArea& a, const TqorIEMArea& b) {
        return std::pair(a.y + a.dy, a.x + a.dx) < std::pair(b.y + b.dy, b.x + b.dx);
    });
    for (const TqorIEMArea& area : areas)
        PaintObject(screen, *FMatrix->GetObjectById(area.Index), pX, pY, Frames);

    // Columns are squeezed before the rows are read out, so the dropped columns vanish from every
    // row alike.
    if (DeleteEmptyColumns) screen.SqueezeColumns();
    QByteArray out;
    for (int y = 0; y < screen.Height(); ++y) {
        const QByteArray row = screen.Row(y);
        // A row of only blanks or control characters is empty after Row, so it is dropped unless
        // EmptyLines is set.
        if (row.isEmpty() && !EmptyLines) continue;
        out += row;
        out += "\r\n";
    }
    // The form feed follows the page's last CR LF.
    if (PageBreaks) out += '\f';
    // After a failed page Exp is null, so later pages are built but nothing is written.
    if (Exp) Exp->WriteBuffer(out);
}

// ---- the dialog

void TqorSimpleTextExportDialog::DeclareClass(TDeclare& c) {
    c.Name("TqorSimpleTextExportDialog");
}

TqorSimpleTextExportDialog::TqorSimpleTextExportDialog(TComponent* owner)
    : TPublished(owner, QStringLiteral("OkB"), QStringLiteral("CancelB")), OkB(OkButton()),
      CancelB(CancelButton()),
      GroupQuality(qorMakeExportControl<TGroupBox>(this, this, QStringLiteral("GroupQuality"))),
      PageBreaksCB(qorMakeExportControl<TCheckBox>(this, GroupQuality, QStringLiteral("PageBreaksCB"))),
      FramesCB(qorMakeExportControl<TCheckBox>(this, GroupQuality, QStringLiteral("FramesCB"))),
      EmptyLinesCB(qorMakeExportControl<TCheckBox>(this, GroupQuality, QStringLiteral("EmptyLinesCB"))),
      OEMCB(qorMakeExportControl<TCheckBox>(this, GroupQuality, QStringLiteral("OEMCB"))),
      OpenCB(qorMakeExportControl<TCheckBox>(this, this, QStringLiteral("OpenCB"))) {
    // The group box is 104 high. It holds the four checkboxes at 18, 38, 58 and 78, each 20 apart.
    // The open checkbox sits below the group and stays hidden until ShowModal shows it.
    GroupQuality->SetBounds(8, OptionsTop, FormWidth - 16, 104);
    float y = 18;
    for (TCheckBox* box : {PageBreaksCB, FramesCB, EmptyLinesCB, OEMCB}) {
        box->SetBounds(12, y, FormWidth - 40, 19);
        y += 20;
    }
    OpenCB->SetBounds(12, OptionsTop + 110, FormWidth - 24, 19);
    OpenCB->SetVisible(false);
    FinishLayout(OptionsTop + 132);
    OnKeyDown = TKeyEvent([this](TObject* sender, uint16_t& key, QChar& keyChar,
                                 TShiftState shift) { FormKeyDown(sender, key, keyChar, shift); },
                          this);
    // Captions are set last, once every control exists.
    FormCreate(this);
}

void TqorSimpleTextExportDialog::FormCreate(TObject*) {
    SetCaption(qorGet(8800));
    SaveDialog1->Filter = qorGet(8801);
    SaveDialog1->DefaultExt = qorGet(8802);
    GroupQuality->SetText(qorGet(8302));
    PageBreaksCB->SetText(qorGet(6));
    FramesCB->SetText(qorGet(8312));
    EmptyLinesCB->SetText(qorGet(8305));
    OEMCB->SetText(qorGet(8304));
    OpenCB->SetText(qorGet(8706));
}

void TqorSimpleTextExportDialog::FormKeyDown(TObject*, uint16_t&, QChar&, TShiftState) {}
