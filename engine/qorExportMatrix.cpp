// The export layout grid: styles, objects, pages and the readers of a prepared grid.
#include "engine/qorExportMatrix.h"

#include "report/qorClass_dialog.h"
#include "report/qorProgress.h"

namespace {

[[noreturn]] void RaiseIndex(int index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

template <typename List>
void CheckIndex(const List& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) RaiseIndex(index);
}

} // namespace

// ---- TqorIEMStyle

TqorIEMStyle::TqorIEMStyle() : Font(Construct<TqorFont>()), FDisplayFormat(Construct<TqorFormat>()) {}

TqorIEMStyle::~TqorIEMStyle() = default;

void TqorIEMStyle::Assign(const TqorIEMStyle& style) {
    Font->Assign(style.Font.get());
    LineSpacing = style.LineSpacing;
    VAlign = style.VAlign;
    HAlign = style.HAlign;
    FrameTyp = style.FrameTyp;
    FrameWidth = style.FrameWidth;
    FrameColor = style.FrameColor;
    FrameStyle = style.FrameStyle;
    Color = style.Color;
    Rotation = style.Rotation;
    BrushStyle = style.BrushStyle;
    ParagraphGap = style.ParagraphGap;
    GapX = style.GapX;
    GapY = style.GapY;
    CharSpacing = style.CharSpacing;
    WordBreak = style.WordBreak;
    Charset = style.Charset;
    FDisplayFormat->Assign(style.FDisplayFormat.get());
    WordWrap = style.WordWrap;
}

bool TqorIEMStyle::SameAs(const TqorIEMStyle& s) const {
    const TqorFormat& f = *FDisplayFormat;
    const TqorFormat& g = *s.FDisplayFormat;
    return Font->Size() == s.Font->Size() && HAlign == s.HAlign && VAlign == s.VAlign &&
           Font->Color() == s.Font->Color() && Font->Name() == s.Font->Name() &&
           Font->Style() == s.Font->Style() && FrameTyp == s.FrameTyp && FrameWidth == s.FrameWidth &&
           FrameColor == s.FrameColor && FrameStyle == s.FrameStyle && Color == s.Color &&
           f.Kind() == g.Kind() && f.DecimalSeparator() == g.DecimalSeparator() &&
           f.FormatStr() == g.FormatStr() && LineSpacing == s.LineSpacing && GapX == s.GapX &&
           GapY == s.GapY && ParagraphGap == s.ParagraphGap && CharSpacing == s.CharSpacing &&
           Charset == s.Charset && WordBreak == s.WordBreak && Rotation == s.Rotation &&
           WordWrap == s.WordWrap && BrushStyle == s.BrushStyle;
}

// ---- TqorIEMObject

TqorIEMObject::TqorIEMObject() : FMemo(Construct<TqorWideStrings>()) {}

TqorIEMObject::~TqorIEMObject() = default;

// ---- TqorIEMatrix

TqorIEMatrix::TqorIEMatrix(bool, const QString&) : FFontList(Construct<TStringList>()) {}

TqorIEMatrix::~TqorIEMatrix() {
    Clear();
}

void TqorIEMatrix::Clear() {
    FIEMObjectList.clear();
    FIEMStyleList.clear();
    FStyleIndex.clear();
    FXPos.clear();
    FYPos.clear();
    FPages.clear();
    FFontList->Clear();
    FMatrix.clear();
    FDeltaY = 0;
}

void TqorIEMatrix::AddPage(TPrinterOrientation orientation, long double width, long double height,
                           long double leftMargin, long double topMargin, long double rightMargin,
                           long double bottomMargin, bool mirrorMargins, int index) {
    FDeltaY = FMaxHeight;
    TqorIEMPage page;
    page.Value = FMaxHeight;
    page.Orientation = orientation;
    page.Width = width;
    page.Height = height;
    page.TopMargin = topMargin;
    page.BottomMargin = bottomMargin;
    page.MirrorMargin = mirrorMargins && index % 2 == 1;
    page.LeftMargin = page.MirrorMargin ? rightMargin : leftMargin;
    page.RightMargin = page.MirrorMargin ? leftMargin : rightMargin;
    FPages.push_back(page);
}

void TqorIEMatrix::AddDialogObject(TqorReportComponent* obj) {
    if (!obj || !obj->InheritsFrom(TqorDialogControl::StaticClass())) return;
    auto item = std::make_unique<TqorIEMObject>();
    item->StyleIndex = 0;
    item->IsText = false;
    item->IsDialogObject = true;
    item->Link = obj;
    item->Left = obj->AbsLeft();
    item->Top = obj->AbsTop() + FDeltaY;
    item->Width = obj->Width();
    item->Height = obj->Height();
    const long double left = FLeft, top = FTop;
    Place(std::move(item));
    // Dialog controls leave the grid's own Left and Top alone.
    FLeft = left;
    FTop = top;
}

// ---- reading

void TqorIEMatrix::SetCell(int x, int y, int value) {
    if (x >= 0 && x < FWidth && y >= 0 && y < FHeight) FMatrix[static_cast<size_t>(FWidth) * y + x] = value;
}

int TqorIEMatrix::GetCell(int x, int y) const {
    if (x < 0 || x >= FWidth || y < 0 || y >= FHeight || FMatrix.empty()) return -1;
    return FMatrix[static_cast<size_t>(FWidth) * y + x];
}

int TqorIEMatrix::RunFrom(int x, int y, int value, int limit) const {
    int run = 0;
    while (run < limit && x + run < FWidth && GetCell(x + run, y) == value)
        ++run;
    return run;
}

TqorIEMObject* TqorIEMatrix::GetObject(int x, int y) const {
    return GetObjectById(GetCell(x, y));
}

TqorIEMStyle* TqorIEMatrix::GetStyle(int x, int y) const {
    const TqorIEMObject* obj = GetObject(x, y);
    return obj ? obj->Style : nullptr;
}

TqorIEMObject* TqorIEMatrix::GetObjectById(int index) const {
    if (index < 0 || index >= GetObjectsCount()) return nullptr;
    return FIEMObjectList[index].Obj.get();
}

void TqorIEMatrix::GetObjectPos(int index, int& x, int& y, int& dx, int& dy) const {
    CheckIndex(FIEMObjectList, index);
    const TqorIEMObjectList& item = FIEMObjectList[index];
    x = item.x;
    y = item.y;
    dx = item.dx;
    dy = item.dy;
}

TqorIEMStyle* TqorIEMatrix::GetStyleById(int index) const {
    CheckIndex(FIEMStyleList, index);
    return FIEMStyleList[index].get();
}

long double TqorIEMatrix::GetXPosById(int index) const {
    CheckIndex(FXPos, index);
    return FXPos[index];
}

long double TqorIEMatrix::GetYPosById(int index) const {
    CheckIndex(FYPos, index);
    return FYPos[index];
}

TqorRect TqorIEMatrix::GetObjectBounds(const TqorIEMObject* obj) {
    return qorRect(obj->Left, obj->Top, obj->Left + obj->Width, obj->Top + obj->Height);
}

const TqorIEMPage* TqorIEMatrix::GetIEPages(int index) const {
    if (index < 0 || index >= GetPagesCount()) return nullptr;
    return &FPages[index];
}

// A value of page `index`, 0 outside the pages.
long double TqorIEMatrix::PageValue(int index, long double TqorIEMPage::*field) const {
    const TqorIEMPage* page = GetIEPages(index);
    return page ? page->*field : 0;
}

long double TqorIEMatrix::GetPageBreak(int index) const {
    return PageValue(index, &TqorIEMPage::Value);
}

long double TqorIEMatrix::GetPageWidth(int index) const {
    return PageValue(index, &TqorIEMPage::Width);
}

long double TqorIEMatrix::GetPageHeight(int index) const {
    return PageValue(index, &TqorIEMPage::Height);
}

long double TqorIEMatrix::GetPageLMargin(int index) const {
    return PageValue(index, &TqorIEMPage::LeftMargin);
}

long double TqorIEMatrix::GetPageTMargin(int index) const {
    return PageValue(index, &TqorIEMPage::TopMargin);
}

long double TqorIEMatrix::GetPageRMargin(int index) const {
    return PageValue(index, &TqorIEMPage::RightMargin);
}

long double TqorIEMatrix::GetPageBMargin(int index) const {
    return PageValue(index, &TqorIEMPage::BottomMargin);
}

bool TqorIEMatrix::GetPageMirrorMargin(int index) const {
    const TqorIEMPage* page = GetIEPages(index);
    return page && page->MirrorMargin;
}

TPrinterOrientation TqorIEMatrix::GetPageOrientation(int index) const {
    const TqorIEMPage* page = GetIEPages(index);
    return page ? page->Orientation : poPortrait;
}
