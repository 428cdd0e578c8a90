// The export layout grid: adding views (shadows, rectangles and pictures taken apart into
// cells) and the cell styles they get.
#include "engine/qorExportMatrix.h"

#include "platform/Canvas.h"
#include "platform/Formatting.h"

#include <QHashFunctions>
#include <cmath>
#include <cstring>

namespace {

// AddObject skips a view of this name unless Background is set or both Printable and the view's
// own Printable are off; it is drawn into a picture only when BackgroundImage is set.
const QString PageBackgroundName = QStringLiteral("_pagebackground");

// Restores what AddObject changes on a view for the time it is added, also when an
// exception passes.
class TViewStateGuard {
public:
    // The frame is copied into a frame of the guard's own, and the size is recorded now, before
    // any change the caller makes to it.
    explicit TViewStateGuard(TqorView* view) : FView(view), FFrame(Construct<TqorFrame>()) {
        FFrame->Assign(view->Frame());
        FWidth = view->Width();
        FHeight = view->Height();
    }
    // The frame is always put back; the size is put back only after RestoreSize, so callers that
    // never resize leave a size change by the view itself alone.
    ~TViewStateGuard() {
        FView->Frame()->Assign(FFrame.get());
        if (FRestoreSize) {
            FView->SetWidth(FWidth);
            FView->SetHeight(FHeight);
        }
    }
    TViewStateGuard(const TViewStateGuard&) = delete;
    TViewStateGuard& operator=(const TViewStateGuard&) = delete;
    void RestoreSize() { FRestoreSize = true; }
    // The frame as it was before any change, which DrawPicture uses to give a line its frame width
    // back.
    TqorFrame* Saved() const { return FFrame.get(); }

private:
    TqorView* FView;
    TObjectPtr<TqorFrame> FFrame;
    long double FWidth = 0;
    long double FHeight = 0;
    bool FRestoreSize = false;
};

// Only a horizontal or vertical line counts; a diagonal line view falls through KindOf to Picture.
bool IsStraightLine(const TqorView* obj) {
    return dynamic_cast<const TqorCustomLineView*>(obj) && (obj->Width() == 0 || obj->Height() == 0);
}

// Other shapes (ellipses and the like) are drawn as pictures.
bool IsRectangleShape(const TqorView* obj) {
    const auto* shape = dynamic_cast<const TqorShapeView*>(obj);
    return shape && shape->Shape() == skRectangle;
}

// The hash of everything SameAs compares; equal styles hash alike.
size_t StyleHash(const TqorIEMStyle& s) {
    // Long doubles equal as long double stay equal as double, so equal styles still hash alike.
    const auto real = [](long double v) { return qHash(static_cast<double>(v)); };
    const auto ord = [](auto v) { return static_cast<int>(v); };
    // The thousand separator is left out, as SameAs ignores it; hashing it would put equal styles
    // in different buckets and list duplicates.
    size_t h =
        qHashMulti(0, s.Font->Size(), s.Font->Name(), s.Font->Color(), s.Font->Style().Bits(), ord(s.HAlign),
                   ord(s.VAlign), s.FrameTyp.Bits(), s.FrameWidth, s.FrameColor, ord(s.FrameStyle), s.Color);
    h = qHashMulti(h, ord(s.DisplayFormat()->Kind()), s.DisplayFormat()->DecimalSeparator(),
                   s.DisplayFormat()->FormatStr(), real(s.LineSpacing), real(s.GapX), real(s.GapY),
                   real(s.ParagraphGap), real(s.CharSpacing), s.Charset, s.WordBreak, s.Rotation, s.WordWrap,
                   ord(s.BrushStyle));
    return h;
}

} // namespace

// A memo is text when its brush is none or solid (or BrushAsBitmap is off) and it is unrotated (or
// RotatedAsImage is off). For example, a memo rotated by 90 with RotatedAsImage on becomes a
// Picture. Among the rest, straight lines are Line, rectangle shapes and gradient views are
// Rectangle, and everything else is Picture.
TqorIEMatrix::TKind TqorIEMatrix::KindOf(TqorView* obj) const {
    if (const auto* memo = dynamic_cast<const TqorCustomMemoView*>(obj)) {
        const TBrushKind brush = memo->BrushStyle();
        if ((brush == bkNone || brush == bkSolid || !BrushAsBitmap) &&
            (memo->Rotation() == 0 || !RotatedAsImage))
            return TKind::Text;
    }
    if (IsStraightLine(obj)) return TKind::Line;
    if (IsRectangleShape(obj) || obj->ClassName() == QLatin1String("TqorGradientView"))
        return TKind::Rectangle;
    return TKind::Picture;
}

void TqorIEMatrix::AddObject(TqorView* obj) {
    if (!obj) return;
    // Grid lines must sort: a view whose geometry is not a number has no place on them.
    if (!std::isfinite(obj->AbsLeft()) || !std::isfinite(obj->AbsTop()) || !std::isfinite(obj->Width()) ||
        !std::isfinite(obj->Height()))
        return;
    if (obj->Name() == PageBackgroundName && !Background && (Printable || obj->Printable())) return;
    // A shadowed memo is handed whole to AddShadow, which comes back here with the shadow turned
    // off, so no item is made on this pass.
    if (auto* memo = dynamic_cast<TqorCustomMemoView*>(obj); memo && obj->Frame()->DropShadow()) {
        AddShadow(memo);
        return;
    }

    const TKind kind = KindOf(obj);
    auto item = std::make_unique<TqorIEMObject>();
    item->Name = obj->Name();
    // AddStyle returns -1 only for a rectangle shape; Style then stays null.
    item->StyleIndex = AddStyle(obj);
    if (item->StyleIndex != -1) item->Style = FIEMStyleList[item->StyleIndex].get();
    item->URL = obj->URL();
    // An internal link "#name" becomes "@" and the anchor's page, e.g. "@3" when the anchor is on
    // the third prepared page.
    if (Report && item->URL.startsWith(u'#'))
        item->URL = QStringLiteral("@%1").arg(AnchorPage(item->URL.mid(1)));
    // Negative coordinates are clamped to 0, and FDeltaY moves the object below the pages stacked
    // before it.
    item->Left = std::max<long double>(obj->AbsLeft(), 0);
    item->Top = std::max<long double>(obj->AbsTop(), 0) + FDeltaY;
    item->Width = obj->Width();
    item->Height = obj->Height();

    switch (kind) {
    case TKind::Text: {
        auto* memo = static_cast<TqorCustomMemoView*>(obj);
        // Wrapped text replaces the lines when HTML tags are to be stripped from a memo that
        // allows them, or when WrapText is on.
        if ((DeleteHTMLTags && memo->AllowHTMLTags()) || WrapText)
            item->Memo()->SetText(memo->WrapText(true));
        else
            item->SetMemo(memo->Memo());
        if (!DeleteHTMLTags) item->HTMLTags = memo->AllowHTMLTags();
        item->IsText = true;
        item->IsRichText = false;
        item->RTL = memo->RTLReading();
        break;
    }
    case TKind::Line:
        item->IsText = true;
        item->IsRichText = false;
        // A line drawn backwards is normalised: Left 100 with Width -40 becomes Left 60 with Width
        // 40.
        if (item->Width < 0) {
            item->Left += item->Width;
            item->Width = -item->Width;
        }
        if (item->Height < 0) {
            item->Top += item->Height;
            item->Height = -item->Height;
        }
        // A zero thickness becomes 1, so the line gets two distinct grid edges and spans at least
        // one cell.
        if (item->Width == 0) item->Width = 1;
        if (item->Height == 0) item->Height = 1;
        break;
    case TKind::Rectangle:
        // AddRectangle adds views of its own through AddObject; this item is dropped.
        AddRectangle(obj);
        return;
    case TKind::Picture:
        // When no picture is drawn, the object is still placed, with no image.
        if ((obj->Name() != PageBackgroundName || BackgroundImage) && Images) DrawPicture(obj, item.get());
        break;
    }

    // The flags are set only when a header or footer band was given and the view has a parent to
    // compare with it.
    if (obj->Parent() && (FHeader || FFooter)) {
        item->Header = FHeader && obj->Parent() == FHeader;
        item->Footer = FFooter && obj->Parent() == FFooter;
    }
    Place(std::move(item));
}

void TqorIEMatrix::Place(std::unique_ptr<TqorIEMObject> item) {
    const long double right = item->Left + item->Width;
    const long double bottom = item->Top + item->Height;
    FMaxHeight = std::max(FMaxHeight, bottom);
    FMaxWidth = std::max(FMaxWidth, right);
    FMinLeft = std::min(FMinLeft, item->Left);
    FMinTop = std::min(FMinTop, item->Top);
    if (item->Left < FLeft || FLeft == 0) FLeft = item->Left;
    if (item->Top < FTop || FTop == 0) FTop = item->Top;
    // Each object contributes its four edges as candidate grid lines.
    AddPos(FXPos, item->Left);
    AddPos(FXPos, right);
    AddPos(FYPos, item->Top);
    AddPos(FYPos, bottom);
    // The placement keeps its defaults (cell 0, 0, span 1, not Exist) until Prepare maps it.
    TqorIEMObjectList placement;
    placement.Obj = std::move(item);
    FIEMObjectList.push_back(std::move(placement));
}

void TqorIEMatrix::AddPos(std::vector<long double>& list, long double value) {
    // Duplicates are filtered cheaply here; sorting and merging in Prepare does the rest.
    const size_t from = list.size() > 100 ? list.size() - 100 : 0;
    for (size_t i = list.size(); i > from; --i)
        if (list[i - 1] == value) return;
    list.push_back(value);
}

// A text object with a drop shadow: the text shrunk by the shadow's width, and the shadow as
// two strips along the right and the bottom.
void TqorIEMatrix::AddShadow(TqorCustomMemoView* memo) {
    // The geometry is read before the guard shrinks the memo, so the strips below use the full
    // size.
    const long double sw = memo->Frame()->ShadowWidth();
    const long double left = memo->AbsLeft(), top = memo->AbsTop();
    const long double width = memo->Width(), height = memo->Height();
    const TAlphaColor shadowColor = memo->Frame()->ShadowColor();
    {
        // Turning the drop shadow off keeps the nested AddObject from coming back here. The guard
        // puts the frame and size back afterwards, even if AddObject raises.
        TViewStateGuard guard(memo);
        guard.RestoreSize();
        memo->SetWidth(width - sw);
        memo->SetHeight(height - sw);
        memo->Frame()->SetDropShadow(false);
        AddObject(memo);
    }
    // A single memo is moved to add two strips. For a memo at 10, 20 of 100 by 50 with shadow
    // width 4, the text is 96 by 46, the right strip is at 106, 24 with size 4 by 46, and the
    // bottom strip is at 14, 66 with size 96 by 4.
    TObjectPtr<TqorMemoView> shadow(Construct<TqorMemoView>());
    shadow->SetName(QStringLiteral("Shadow"));
    shadow->Font()->SetSize(1);
    shadow->SetColor(shadowColor);
    shadow->Frame()->SetTyp({});
    shadow->SetBounds(left + width - sw, top + sw, sw, height - sw);
    AddObject(shadow.get());
    shadow->SetBounds(left + sw, top + height - sw, width - sw, sw);
    AddObject(shadow.get());
}

// A rectangle becomes one filled cell framed on all sides, or, when transparent, four lines
// and no cell of its own.
void TqorIEMatrix::AddRectangle(TqorView* obj) {
    const long double left = obj->AbsLeft(), top = obj->AbsTop();
    const long double width = obj->Width(), height = obj->Height();
    // Colour 0 is transparent, so only the top, left, bottom and right edges are added, as
    // zero-thick lines that AddObject widens to 1, each taking the rectangle's frame.
    if (obj->Color() == 0) {
        TObjectPtr<TqorLineView> line(Construct<TqorLineView>());
        line->SetName(QStringLiteral("Line"));
        line->Frame()->Assign(obj->Frame());
        line->SetBounds(left, top, width, 0);
        AddObject(line.get());
        line->SetBounds(left, top, 0, height);
        AddObject(line.get());
        line->SetBounds(left, top + height, width, 0);
        AddObject(line.get());
        line->SetBounds(left + width, top, 0, height);
        AddObject(line.get());
        return;
    }
    // A filled rectangle is one memo framed on all four sides, with font size 1 so no text height
    // enters the cell.
    TObjectPtr<TqorMemoView> rect(Construct<TqorMemoView>());
    rect->SetName(QStringLiteral("Rect"));
    rect->Frame()->Assign(obj->Frame());
    rect->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    rect->SetColor(obj->Color());
    rect->Font()->SetSize(1);
    rect->SetBounds(left, top, width, height);
    AddObject(rect.get());
}

// Draws the view into a bitmap of the box it really paints; its frame, when it has sides,
// is left to the cell's style.
void TqorIEMatrix::DrawPicture(TqorView* view, TqorIEMObject* item) {
    TViewStateGuard guard(view);
    TqorFrame* frame = view->Frame();
    // When the style can draw the frame, the frame width is set to 0 for the drawing; the guard
    // restores it.
    const bool frameByStyle = !frame->Typ().IsEmpty() && frame->Width() > 0;
    if (frameByStyle) frame->SetWidth(0);
    item->IsText = false;
    item->IsRichText = false;

    // The real bounds can exceed the view's own box, for instance with thick lines.
    const TqorRect r = view->GetRealBounds();
    long double dx = r.Right - r.Left, dy = r.Bottom - r.Top;
    const long double absLeft = view->AbsLeft(), absTop = view->AbsTop();
    // This gives how far the real box starts before the view. It is 0 when the sizes match or the
    // starts coincide, the whole excess when the ends coincide, and half the excess otherwise. A
    // view at 50 of width 100 with a real box from 45 to 155 gets 5.
    const auto shift = [](long double size, long double own, long double start, long double realStart,
                          long double realEnd) -> long double {
        if (size == own || start == realStart) return 0;
        if (start + own == realEnd) return size - own;
        return (size - own) / 2;
    };
    const long double fdx = shift(dx, view->Width(), absLeft, r.Left, r.Right);
    const long double fdy = shift(dy, view->Height(), absTop, r.Top, r.Bottom);
    long double ox = absLeft - fdx, oy = absTop - fdy;
    item->Left -= fdx;
    item->Top -= fdy;
    // A box that rounds to zero becomes one pixel; a negative extent is flipped, moving both the
    // cell and the drawing origin back by it.
    if (qorRoundPixel(dx) == 0) dx = 1;
    if (dx < 0) {
        dx = -dx;
        item->Left -= dx;
        ox -= dx;
    }
    if (qorRoundPixel(dy) == 0) dy = 1;
    if (dy < 0) {
        dy = -dy;
        item->Top -= dy;
        oy -= dy;
    }
    item->Width = dx;
    item->Height = dy;

    // The bitmap is one pixel larger than the rounded size each way.
    TObjectPtr<TBitmap> image(Construct<TBitmap>(qorRoundPixel(dx) + 1, qorRoundPixel(dy) + 1));
    // A line draws with its frame's width.
    if (frameByStyle && dynamic_cast<TqorCustomLineView*>(view)) frame->Assign(guard.Saved());
    // The offset puts the real box's top-left corner at the bitmap's origin.
    view->Draw(&image->Canvas(), 1, 1, -ox, -oy);
    image->Image(); // ends the drawing
    // The item takes the bitmap over.
    item->SetImage(image.release());
}

int TqorIEMatrix::AddStyle(TqorView* obj) {
    auto style = std::make_unique<TqorIEMStyle>();
    TqorFrame* frame = obj->Frame();
    const auto takeFont = [&](TqorFont* font) {
        style->Font->Assign(font);
        if (DotMatrix) style->Font->SetSize(9);
    };
    const auto takeFrame = [&] {
        style->FrameWidth = static_cast<float>(frame->Width());
        style->FrameColor = frame->Color();
        style->FrameStyle = frame->Style();
    };

    const TKind kind = KindOf(obj);
    if (kind == TKind::Text) {
        auto* memo = static_cast<TqorCustomMemoView*>(obj);
        TqorHighlight* highlight = memo->Highlight();
        // An active highlight with a font overrides both the memo's font and its fill.
        if (highlight->Active() && highlight->Font()) {
            takeFont(highlight->Font());
            style->Color = highlight->Color();
        } else {
            takeFont(memo->Font());
            style->Color = memo->Color();
        }
        style->SetDisplayFormat(memo->DisplayFormat());
        style->HAlign = memo->HAlign();
        style->VAlign = memo->VAlign();
        style->LineSpacing = memo->LineSpacing();
        style->GapX = memo->GapX();
        style->GapY = memo->GapY();
        style->CharSpacing = memo->CharSpacing();
        style->ParagraphGap = memo->ParagraphGap();
        style->WordBreak = memo->WordBreak();
        style->Rotation = memo->Rotation();
        style->BrushStyle = memo->BrushStyle();
        style->WordWrap = memo->WordWrap();
        style->FrameTyp = frame->Typ();
        takeFrame();
    } else if (kind == TKind::Line) {
        style->Color = obj->Color();
        if (obj->Width() == 0)
            style->FrameTyp = TqorFrameTypes{ftLeft};
        else if (obj->Height() == 0)
            style->FrameTyp = TqorFrameTypes{ftTop};
        takeFrame();
        style->Font->SetName(QStringLiteral("Arial"));
        style->Font->SetSize(1);
    } else if (IsRectangleShape(obj)) {
        return -1;
    } else {
        takeFont(obj->Font());
        style->Color = obj->Color();
        takeFrame();
        // A diagonal line view gets no frame sides, since its drawing is its frame.
        if (!dynamic_cast<TqorCustomLineView*>(obj)) style->FrameTyp = frame->Typ();
    }
    return AddStyleInternal(std::move(style));
}

// Candidates are kept in list order, so the first equal style is reused; a hash collision costs
// only a SameAs comparison. A new style is appended and its index recorded under its hash.
int TqorIEMatrix::AddStyleInternal(std::unique_ptr<TqorIEMStyle> style) {
    std::vector<int>& candidates = FStyleIndex[StyleHash(*style)];
    for (int index : candidates)
        if (FIEMStyleList[index]->SameAs(*style)) return index;
    const int index = GetStylesCount();
    candidates.push_back(index);
    FIEMStyleList.push_back(std::move(style));
    return index;
}
