// The cross-tab in the designer: a sample of one record, whose row and column values are the
// field names in brackets and whose cells hold 0, filled, totalled and laid out as a real fill
// and drawn with the cross-tab's own template memos. The same walk, without a canvas, places the
// memos and records where they and the grid lines are, for editing the memos in place.
#include "objects/qorCross.h"

#include "foundation/qorRes.h"
#include "platform/Canvas.h"
#include "report/qorClass_memo.h"
#include "report/qorDMPClass.h"

#include <algorithm>
#include <cmath>

namespace {

// Space around the drawn grid inside the object, in report pixels.
constexpr long double SampleMargin = 20;
constexpr TAlphaColor ScriptMarkColor = 0xFFFF0000;
constexpr int DBCrossImage = 49;
constexpr int CrossImage = 42;

// One DrawCross: places the memos, draws them when there is a canvas, and gathers the drawn
// objects, the grid lines and the extent.
class TqorCrossDrawing {
public:
    TqorCrossDrawing(TqorCustomCrossView* cross, TCanvas* canvas, long double scaleX, long double scaleY,
                     long double deviceX, long double deviceY)
        : FCross(cross), FCanvas(canvas), FScaleX(scaleX), FScaleY(scaleY), FDeviceX(deviceX),
          FDeviceY(deviceY) {}

    void Header(TqorCrossHeader* header, long double originX, long double originY) {
        for (TqorCrossHeader* item : header->AllItems()) {
            TqorCustomMemoView* memo = item->Memo();
            if (!memo) continue;
            const TqorRect& b = item->Bounds();
            {
                const TqorMemoTextRestorer text(memo);
                memo->SetText(VarToStr(item->Value()));
                memo->SetBounds(originX + b.Left, originY + b.Top, b.Right, b.Bottom);
                FCross->CorrectDMPBounds(memo);
                Extend(memo);
                if (memo->Visible()) Object(memo, false);
            }
            HalfCellBack(memo, b.Right, b.Bottom);
        }
    }

    void Cells(long double originX, long double originY) {
        const std::vector<TqorCrossHeader*> columns = FCross->ColumnHeader()->TerminalItems();
        const std::vector<TqorCrossHeader*> rows = FCross->RowHeader()->TerminalItems();
        for (size_t i = 0; i < rows.size(); ++i) {
            TqorCrossHeader* r = rows[i];
            for (size_t j = 0; j < columns.size(); ++j) {
                TqorCrossHeader* c = columns[j];
                int level = 0;
                const Variant value =
                    FCross->GridCellValue(static_cast<int>(i), static_cast<int>(j), r, c, level);
                TqorCustomMemoView* memo = FCross->CellTemplate(r, c, level);
                memo->SetVisible(true);
                memo->SetRestrictions(TqorRestrictions{rfDontDelete, rfDontEdit});
                memo->SetText(memo->FormatData(value, FCross->CellMemos(level)->DisplayFormat()));
                const long double width = c->Bounds().Right, height = r->Bounds().Bottom;
                memo->SetBounds(c->Bounds().Left + originX, r->Bounds().Top + originY, width, height);
                FCross->CorrectDMPBounds(memo);
                Extend(memo);
                Object(memo, false);
                HalfCellBack(memo, width, height);
            }
        }
    }

    TqorPoint Extent(long double offsetX, long double offsetY) const {
        return qorPoint(FRight - offsetX, FBottom - offsetY);
    }
    // Every object drawn, each memo followed by the objects nested in it.
    const QList<TqorComponent*>& Objects() const { return FObjects; }

private:
    void Extend(const TqorCustomMemoView* memo) {
        FRight = std::max(FRight, memo->Left() + memo->Width());
        FBottom = std::max(FBottom, memo->Top() + memo->Height());
    }

    // A dot-matrix memo goes back half a character cell, off the character grid, keeping the
    // size of its cell.
    static void HalfCellBack(TqorCustomMemoView* memo, long double width, long double height) {
        if (auto* dmp = ObjectAs<TqorDMPMemoView>(memo))
            dmp->SetBoundsDirect(dmp->Left() - qo1CharX / 2, dmp->Top() - qo1CharY / 2, width, height);
    }

    void Object(TqorComponent* object, bool nested) {
        if (nested) {
            // An object nested in a memo is pulled back inside it.
            const TqorComponent* parent = object->Parent();
            if (object->Left() < 0) object->SetLeft(0);
            if (parent && object->Left() + object->Width() > parent->Width())
                object->SetLeft(parent->Width() - object->Width());
            if (object->Top() < 0) object->SetTop(0);
            if (parent && object->Top() + object->Height() > parent->Height())
                object->SetTop(parent->Height() - object->Height());
        }
        auto* view = ObjectAs<TqorReportComponent>(object);
        if (FCanvas && view) {
            TCanvasStateGuard guard(*FCanvas);
            view->Draw(FCanvas, FScaleX, FScaleY, FDeviceX, FDeviceY);
        }
        if (view) ScriptSign(view);
        if (!nested) {
            FCross->GridX()->Add(object, object->AbsLeft() + object->Width());
            FCross->GridY()->Add(object, object->AbsTop() + object->Height());
        }
        FObjects.append(object);
        for (TqorComponent* child : object->Objects())
            Object(child, true);
    }

    // A small red triangle in the top-left corner of an object with a before-print handler.
    void ScriptSign(const TqorReportComponent* object) {
        if (!FCanvas || object->OnBeforePrint.isEmpty()) return;
        TCanvasStateGuard guard(*FCanvas);
        FCanvas->SetStrokeDash(sdSolid);
        FCanvas->Stroke()->SetKind(bkSolid);
        FCanvas->Stroke()->SetColor(ScriptMarkColor);
        FCanvas->SetStrokeThickness(1);
        const long double x = object->AbsLeft(), y = object->AbsTop();
        for (int k = 0; k < 4; ++k)
            Line(x + 2 + k, y + 1 + k, 0, 7 - 2 * k);
    }

    void Line(long double x, long double y, long double dx, long double dy) {
        auto device = [](long double v, long double scale, long double offset) {
            return static_cast<float>(std::round(v * scale + offset));
        };
        FCanvas->DrawLine(TPointF(device(x, FScaleX, FDeviceX), device(y, FScaleY, FDeviceY)),
                          TPointF(device(x + dx, FScaleX, FDeviceX), device(y + dy, FScaleY, FDeviceY)), 1);
    }

    TqorCustomCrossView* FCross;
    TCanvas* FCanvas;
    long double FScaleX, FScaleY;
    // Where report coordinate 0 lies on the device.
    long double FDeviceX, FDeviceY;
    long double FRight = 0;
    long double FBottom = 0;
    QList<TqorComponent*> FObjects;
};

} // namespace

TqorPoint TqorCustomCrossView::DrawCross(TCanvas* canvas, long double scaleX, long double scaleY,
                                         long double offsetX, long double offsetY) {
    if (!FillSample()) return TqorPoint();
    return PlaceSample(canvas, scaleX, scaleY, offsetX, offsetY, 0, 0);
}

bool TqorCustomCrossView::FillSample() {
    FGridX->Clear();
    FGridY->Clear();
    FAllMemos.clear();
    if (!IsCrossValid()) return false;

    // One record: each field's name in brackets, 0 in every cell level.
    BeginMatrix();
    InitMemos(false);
    auto bracketed = [](const TStrings* fields, int levels) {
        TqorVariantArray values;
        for (int i = 0; i < levels; ++i)
            values.push_back(QStringLiteral("[%1]").arg(i < fields->Count() ? fields->Get(i) : QString()));
        return values;
    };
    const TqorVariantArray rows = bracketed(RowFields(), RowLevels());
    const TqorVariantArray columns = bracketed(ColumnFields(), ColumnLevels());
    const TqorVariantArray cells(static_cast<size_t>(CellLevels()), Variant(0));
    AddValue(rows, columns, cells);
    EndMatrix();
    return true;
}

TqorPoint TqorCustomCrossView::PlaceSample(TCanvas* canvas, long double scaleX, long double scaleY,
                                           long double offsetX, long double offsetY, long double deviceX,
                                           long double deviceY) {
    FGridX->Clear();
    FGridY->Clear();
    TqorCrossDrawing drawing(this, canvas, scaleX, scaleY, deviceX, deviceY);
    const long double rowHeaderWidth = RowHeaderWidth(), columnHeaderHeight = ColumnHeaderHeight();
    if (Corner()->Visible()) drawing.Header(Corner(), offsetX, offsetY);
    if (ColumnHeader()->Visible()) drawing.Header(ColumnHeader(), offsetX + rowHeaderWidth, offsetY);
    if (RowHeader()->Visible()) drawing.Header(RowHeader(), offsetX, offsetY + columnHeaderHeight);
    drawing.Cells(offsetX + rowHeaderWidth, offsetY + columnHeaderHeight);
    FAllMemos = drawing.Objects();
    return drawing.Extent(offsetX, offsetY);
}

TqorPoint TqorCustomCrossView::DesignMargin() const {
    return FDotMatrix ? qorPoint(2 * qo1CharX, qo1CharY) : qorPoint(SampleMargin, SampleMargin);
}

void TqorCustomCrossView::Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                               long double offsetY) {
    // The sample is filled once; placing it first without a canvas gives the object its size.
    const bool valid = FillSample();
    const TqorPoint size =
        valid ? PlaceSample(nullptr, scaleX, scaleY, AbsLeft(), AbsTop(), offsetX, offsetY) : TqorPoint();
    if (size.X > 0 && size.Y > 0) {
        SetWidth(size.X + 2 * SampleMargin);
        SetHeight(size.Y + 2 * SampleMargin);
    }
    SetColor(0xFFFFFFFF);
    Frame()->SetStyle(fsDot);
    inherited::Draw(canvas, scaleX, scaleY, offsetX, offsetY);
    const TqorPoint margin = DesignMargin();
    if (valid)
        PlaceSample(canvas, scaleX, scaleY, AbsLeft() + margin.X, AbsTop() + margin.Y, offsetX, offsetY);
    qorResources()->ObjectImages()->Draw(canvas, float(FX + 2), float(FY + 2),
                                         ObjectAs<TqorDBCrossView>(this) ? DBCrossImage : CrossImage);
}
