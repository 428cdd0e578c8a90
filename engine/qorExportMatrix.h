#pragma once
// The export layout grid, `TqorIEMatrix`: turns the freely placed objects of prepared pages into
// a rectangular grid of cells for exports that can only write rows and cells (plain text, HTML
// tables).
//
// The grid lines are the distinct left, right, top and bottom edges of the objects added; edges
// closer than `Inaccuracy` merge, and gaps wider than `MaxCellWidth`/`MaxCellHeight` (when set)
// are subdivided. Every object then covers a rectangle of cells; where a later object covers
// part of an earlier one, the earlier one is cut into rectangular pieces, so each object on the
// grid is one rectangle. Text, straight lines, rectangles and shadows become cells with a style
// (font, alignment, frame sides, fill); any other view is drawn into a bitmap.
//
// A grid is filled, prepared once, read, then cleared or destroyed. Column x lies between X
// lines x and x + 1, row y between Y lines y and y + 1; the last column and row lie beyond the
// last line and stay empty, so readers use columns 0 .. Width - 2 and rows 0 .. Height - 2.
//
//     TqorIEMatrix grid(false, QString());
//     grid.Inaccuracy = 0.5;
//     for (TqorView* view : viewsOfThePage) grid.AddObject(view);
//     grid.Prepare();
//     for (const TqorIEMArea& area : grid.Areas())   // or row by row: TqorIEMRowReader
//         TqorIEMObject* obj = grid.GetObjectById(area.Index); ...
//
// Pages stacked into one grid are separated with `AddPage` after each page's objects.
//
// The cells are kept as the rectangles that objects fill (`Areas`), never as a full array: a
// page of n objects at distinct places has (2n)² cells, nearly all empty. `Prepare` finds the
// rectangles in one sweep down the rows, at a cost that follows the changes from row to row;
// `TqorIEMRowReader` reads them row by row at a cost that follows the runs read, and `GetCell`
// finds one cell in O(log² n). The only error of its own is `Prepare` refusing objects that
// cross each other into more pieces than `MaxPiecesPerPage` for each page (EOutOfMemory); a
// view's own drawing may raise too.
#include "report/qorClass.h"

#include "platform/Bitmap.h"

#include <memory>
#include <unordered_map>
#include <vector>

class TqorProgress;

// The look of a cell. Two styles are equal when everything but the display format's thousand
// separator is (`SameAs`).
class TqorIEMStyle {
public:
    TqorIEMStyle();
    ~TqorIEMStyle();
    TqorIEMStyle(const TqorIEMStyle&) = delete;
    TqorIEMStyle& operator=(const TqorIEMStyle&) = delete;

    // Every field, the font and the display format by value.
    void Assign(const TqorIEMStyle& style);
    bool SameAs(const TqorIEMStyle& style) const;

    TqorFormat* DisplayFormat() const { return FDisplayFormat.get(); }
    void SetDisplayFormat(TqorFormat* value) { FDisplayFormat->Assign(value); }

    TObjectPtr<TqorFont> Font; // a new style has the default report font
    long double LineSpacing = 0;
    TqorVAlign VAlign = vaTop;
    TqorHAlign HAlign = haLeft;
    TqorFrameTypes FrameTyp;
    float FrameWidth = 0;
    TAlphaColor FrameColor = 0;
    TqorFrameStyle FrameStyle = fsSolid;
    TAlphaColor Color = 0; // 0: transparent
    int Rotation = 0;
    TBrushKind BrushStyle = bkNone;
    long double ParagraphGap = 0;
    long double GapX = 0;
    long double GapY = 0;
    long double CharSpacing = 0;
    bool WordBreak = false;
    int Charset = 0;
    bool WordWrap = false;

private:
    TObjectPtr<TqorFormat> FDisplayFormat;
};

// One object on the grid: a text cell, a line or frame cell, or a picture.
class TqorIEMObject {
public:
    TqorIEMObject();
    ~TqorIEMObject();
    TqorIEMObject(const TqorIEMObject&) = delete;
    TqorIEMObject& operator=(const TqorIEMObject&) = delete;

    TqorWideStrings* Memo() const { return FMemo.get(); }
    // Copies the lines.
    void SetMemo(TqorWideStrings* value) { FMemo->Assign(value); }
    // The picture; owned. Setting takes the bitmap over without copying it.
    TBitmap* Image() const { return FImage.get(); }
    void SetImage(TBitmap* value) { FImage.reset(value); }
    TBitmap* ReleaseImage() { return FImage.release(); }

    QString URL;
    int StyleIndex = 0;
    TqorIEMStyle* Style = nullptr; // the style at StyleIndex; not owned
    bool IsText = true;
    bool IsRichText = false;
    bool IsDialogObject = false;
    long double Left = 0; // page pixels, Top including the page offset
    long double Top = 0;
    long double Width = 0;
    long double Height = 0;
    TqorIEMObject* Parent = nullptr; // for a piece cut from another object: that object
    int Counter = 0;                 // free for the exports
    TObject* Link = nullptr;
    bool RTL = false;
    QString Anchor; // free for the exports
    bool Cached = false;
    bool Footer = false;
    bool Header = false;
    QString Name;
    bool HTMLTags = false;

private:
    TObjectPtr<TqorWideStrings> FMemo;
    TObjectPtr<TBitmap> FImage;
};

// The placement of one object: its top-left cell and the cells it spans.
struct TqorIEMObjectList {
    std::unique_ptr<TqorIEMObject> Obj;
    int x = 0;
    int y = 0;
    int dx = 1;
    int dy = 1;
    bool Exist = false; // the rectangle of cells is final
};

// A rectangle of cells that one object fills: columns x .. x + dx - 1, rows y .. y + dy - 1.
struct TqorIEMArea {
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    int Index = -1; // the object's record
};

// One page recorded by AddPage.
struct TqorIEMPage {
    long double Value = 0; // the page break: the grid's MaxHeight when the page was recorded
    TPrinterOrientation Orientation = poPortrait;
    long double Width = 0;
    long double Height = 0;
    long double LeftMargin = 0;
    long double TopMargin = 0;
    long double BottomMargin = 0;
    long double RightMargin = 0;
    bool MirrorMargin = false;
    bool PrintOnPreviousPage = false;
    QString PageName;
};

class TqorIEMatrix {
public:
    // Cutting overlapped objects makes pieces; objects crossing each other in a mesh make a
    // number of pieces that grows with the square of theirs. Past this many pieces for each page
    // of the grid (one for a grid without pages), some 130 MB of them, `Prepare` raises
    // EOutOfMemory instead of exhausting memory.
    static constexpr qint64 MaxPiecesPerPage = qint64(1) << 18;

    // Both arguments are accepted for the callers' sake; the grid lives in memory.
    TqorIEMatrix(bool useFileCache, const QString& tempDir);
    ~TqorIEMatrix();
    TqorIEMatrix(const TqorIEMatrix&) = delete;
    TqorIEMatrix& operator=(const TqorIEMatrix&) = delete;

    // Frees objects, styles, lines, pages and cells. The bounds and the Width and Height of the
    // previous batch stay.
    void Clear();
    // Adds one view of the current page (see the file's header).
    void AddObject(TqorView* obj);
    // Records a finished page; the next page's objects go below everything added so far.
    void AddPage(TPrinterOrientation orientation, long double width, long double height,
                 long double leftMargin, long double topMargin, long double rightMargin,
                 long double bottomMargin, bool mirrorMargins, int index);
    // A dialog control as a cell without style or text; other components are ignored.
    void AddDialogObject(TqorReportComponent* obj);
    // Builds the grid from the objects added so far.
    void Prepare();
    void SetPageHeader(TqorBand* band) { FHeader = band; }
    void SetPageFooter(TqorBand* band) { FFooter = band; }
    // Removes grid row y, moving the rows below it up.
    void DeleteMatrixLine(int y);

    // ---- reading the grid
    // The rectangles of cells the objects fill, in the order of their top-left cells (row by
    // row, left to right); every other cell is empty.
    const std::vector<TqorIEMArea>& Areas() const { return FAreas; }
    // The object index of a cell; -1 for an empty cell or outside the grid. The index it looks
    // in is built on the first call after Prepare.
    int GetCell(int x, int y) const;
    TqorIEMObject* GetObject(int x, int y) const;
    TqorIEMStyle* GetStyle(int x, int y) const;
    // nullptr for an index at or above the count.
    TqorIEMObject* GetObjectById(int index) const;
    // The index-based getters below raise EListError for an index outside their list.
    void GetObjectPos(int index, int& x, int& y, int& dx, int& dy) const;
    TqorIEMStyle* GetStyleById(int index) const;
    long double GetXPosById(int index) const;
    long double GetYPosById(int index) const;
    long double GetCellXPos(int x) const { return GetXPosById(x); }
    long double GetCellYPos(int y) const { return GetYPosById(y); }
    static TqorRect GetObjectBounds(const TqorIEMObject* obj);
    // Page fields: 0, False or portrait past the last page.
    long double GetPageBreak(int index) const;
    long double GetPageWidth(int index) const;
    long double GetPageHeight(int index) const;
    long double GetPageLMargin(int index) const;
    long double GetPageTMargin(int index) const;
    long double GetPageRMargin(int index) const;
    long double GetPageBMargin(int index) const;
    bool GetPageMirrorMargin(int index) const;
    TPrinterOrientation GetPageOrientation(int index) const;
    const TqorIEMPage* GetIEPages(int index) const;
    int GetPagesCount() const { return static_cast<int>(FPages.size()); }
    int GetStylesCount() const { return static_cast<int>(FIEMStyleList.size()); }
    int GetObjectsCount() const { return static_cast<int>(FIEMObjectList.size()); }
    int PagesCount() const { return GetPagesCount(); }
    int StylesCount() const { return GetStylesCount(); }
    int ObjectsCount() const { return GetObjectsCount(); }

    // ---- bounds of what was added
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    long double MaxWidth() const { return FMaxWidth; }
    long double MaxHeight() const { return FMaxHeight; }
    long double MinLeft() const { return FMinLeft; }
    long double MinTop() const { return FMinTop; }
    long double Left() const { return FLeft; }
    long double Top() const { return FTop; }

    // ---- settings
    bool ShowProgress = true;
    long double MaxCellHeight = 0; // 0: unlimited
    long double MaxCellWidth = 0;
    long double Inaccuracy = 0;
    bool RotatedAsImage = false; // rotated text becomes a picture
    bool RichText = false;       // kept for rich-text objects
    bool PlainRich = true;
    bool AreaFill = false;     // one white object under everything
    bool CropAreaFill = false; // that object starts at MinLeft, MinTop instead of 0, 0
    bool FramesOptimization = false;
    bool DeleteHTMLTags = false;
    bool BackgroundImage = false; // the page background picture stays a picture
    bool Background = false;      // the page background object is kept at all
    TqorReport* Report = nullptr; // resolves links to anchors
    bool Printable = true;
    bool Images = true; // draw pictures into bitmaps
    bool WrapText = false;
    bool EmptyLines = true; // keep rows no cell covers
    bool BrushAsBitmap = true;
    bool EMFPictures = false;
    bool DotMatrix = false; // fonts of styles become size 9
    TStringList* FontList() const { return FFontList.get(); }

private:
    long double PageValue(int index, long double TqorIEMPage::*field) const;
    enum class TKind { Text, Line, Rectangle, Picture };
    TKind KindOf(TqorView* obj) const;
    int AddStyle(TqorView* obj);
    int AddStyleInternal(std::unique_ptr<TqorIEMStyle> style);
    // The style at `index` with the colour or the frame sides changed, listed.
    void RestyleWithColor(TqorIEMObject* obj, TAlphaColor color);
    void RestyleWithSides(TqorIEMObject* obj, const TqorIEMStyle& base, TqorFrameTypes sides);
    // The 1-based page of the anchor of that name in the report's prepared pages (1 for none).
    int AnchorPage(const QString& name) const;
    void AddShadow(TqorCustomMemoView* memo);
    void AddRectangle(TqorView* obj);
    void DrawPicture(TqorView* view, TqorIEMObject* obj);
    // Bounds, grid lines and a placement for an object that stays.
    void Place(std::unique_ptr<TqorIEMObject> obj);
    void AddPos(std::vector<long double>& list, long double value);
    static void SortAndMerge(std::vector<long double>& list, long double inaccuracy);
    void Subdivide(std::vector<long double>& list, long double maxSize);
    void MapCells();
    // The cells of each placement, within the grid: [Left, Right) x [Top, Bottom).
    struct TCells {
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
        bool IsEmpty() const { return Left >= Right || Top >= Bottom; }
    };
    std::vector<TCells> PlacedCells() const;
    void RestyleOverColors(const std::vector<TCells>& cells);
    // Every row no object covers goes, but the last; `cells` follow their rows.
    void DeleteEmptyRows(std::vector<TCells>& cells);
    // Page breaks at or below `rowBottom` move up by `height`.
    void ShiftPageBreaks(long double rowBottom, long double height);
    // The rectangles the objects show in, each of one object's record, in the order of their
    // top-left cells.
    std::vector<TqorIEMArea> VisibleAreas(const std::vector<TCells>& cells) const;
    void Analyse(const std::vector<TqorIEMArea>& areas);
    // A piece of object `index` over `area`; its record's index.
    int CutObject(int index, const TqorIEMArea& area);
    void CloneFrames(TqorIEMObject* parent, TqorIEMObject* piece);
    void OptimizeFrames();
    void ProgressTick();
    void ClearCells();

    class TCellIndex;
    std::vector<TqorIEMObjectList> FIEMObjectList;
    std::vector<std::unique_ptr<TqorIEMStyle>> FIEMStyleList;
    // The listed styles by a hash of their look, in list order, so that de-duplication finds
    // the first equal style without comparing against every other one.
    std::unordered_map<size_t, std::vector<int>> FStyleIndex;
    std::vector<long double> FXPos;
    std::vector<long double> FYPos;
    std::vector<TqorIEMPage> FPages;
    int FWidth = 0;
    int FHeight = 0;
    long double FMaxWidth = 0;
    long double FMaxHeight = 0;
    long double FMinLeft = 99999;
    long double FMinTop = 99999;
    std::vector<TqorIEMArea> FAreas;
    mutable std::unique_ptr<TCellIndex> FCellIndex; // GetCell's; built when first asked
    long double FDeltaY = 0;
    TqorProgress* FProgress = nullptr;
    long double FLeft = 0;
    long double FTop = 0;
    TqorBand* FHeader = nullptr;
    TqorBand* FFooter = nullptr;
    TObjectPtr<TStringList> FFontList;
};

// One run of a grid row: `Length` empty cells from column `x` (`Index` -1), or the object of
// record `Index` whose top-left cell is (x, the row), spanning `Length` columns.
struct TqorIEMRun {
    int x = 0;
    int Length = 0;
    int Index = -1;
};

// Reads a prepared grid row by row from the top, over the cells readers use (rows 0 ..
// Height - 2, columns 0 .. Width - 2): each row as its runs of empty cells and the objects that
// begin in it, left to right. The columns of an object that began in a row above are in no run.
// A row costs what its runs are, not the width of the grid. The grid must stay as it is while
// the reader reads it.
//
//     TqorIEMRowReader rows(grid);
//     while (rows.Next())
//         for (const TqorIEMRun& run : rows.Runs()) ...
class TqorIEMRowReader {
public:
    explicit TqorIEMRowReader(const TqorIEMatrix& grid);
    // Moves to the next row; false past the last.
    bool Next();
    int Row() const { return FRow; }
    const std::vector<TqorIEMRun>& Runs() const { return FRuns; }

private:
    void Free(int left, int right);
    void Take(int left, int right);

    const std::vector<TqorIEMArea>& FAreas;
    std::vector<int> FByBottom; // the areas by the row below their last
    size_t FStarted = 0;        // areas (in grid order) begun so far
    size_t FEnded = 0;          // of FByBottom, areas ended so far
    // The row's empty runs, left to right: first column, past the last. A row holds few, and
    // each is read out anyway.
    std::vector<std::pair<int, int>> FEmpty;
    std::vector<TqorIEMRun> FRuns;
    int FRow = -1;
    int FRows = 0;
};
