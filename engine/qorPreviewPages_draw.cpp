// The prepared-pages store: drawing a prepared page on a canvas, and what the mouse over a
// page means (cursor, status text, hyperlinks, click handlers, drill-down groups).
#include "engine/qorPreviewPages.h"
#include "engine/qorPreviewPages_report.h"

#include "platform/Canvas.h"
#include "platform/ControlsTypes.h"
#include "platform/Formatting.h"
#include "platform/Interaction.h"
#include "report/qorClass_report.h"

namespace {

// Swaps a page's left and right margins for as long as it lives: the even pages of a page
// with mirrored margins (odd indexes) are drawn with their margins exchanged.
class TMirroredMargins {
public:
    TMirroredMargins(TqorReportPage* page, int index)
        : FPage(page->MirrorMargins() && index % 2 == 1 ? page : nullptr) {
        if (FPage) Swap();
    }
    ~TMirroredMargins() {
        if (FPage) Swap();
    }
    TMirroredMargins(const TMirroredMargins&) = delete;
    TMirroredMargins& operator=(const TMirroredMargins&) = delete;

private:
    void Swap() {
        const long double left = FPage->LeftMargin();
        FPage->SetLeftMargin(FPage->RightMargin());
        FPage->SetRightMargin(left);
    }
    TqorReportPage* FPage;
};

// The margin that stands at the left of page `index`, in millimetres.
long double LeftMarginOf(TqorReportPage* page, int index) {
    return page->MirrorMargins() && index % 2 == 1 ? page->RightMargin() : page->LeftMargin();
}

// Left and top edges inside, right and bottom edges outside; every value rounded as the
// preview rounds it when it draws.
bool Hits(TqorComponent* c, int x, int y, long double scale, int offsetX, int offsetY) {
    const int left = RoundToInt(c->AbsLeft() * scale) + offsetX;
    const int top = RoundToInt(c->AbsTop() * scale) + offsetY;
    const int right = RoundToInt((c->AbsLeft() + c->Width()) * scale) + offsetX;
    const int bottom = RoundToInt((c->AbsTop() + c->Height()) * scale) + offsetY;
    return x >= left && x < right && y >= top && y < bottom;
}

TqorGroupHeader* DrillDownGroup(TqorComponent* c) {
    auto* group = ObjectAs<TqorGroupHeader>(c);
    return group && group->DrillDown ? group : nullptr;
}

// The page number after "@", or 0 when what follows is no number.
int LinkedPage(const QString& url) {
    bool ok = false;
    const int page = QStringView(url).sliced(1).trimmed().toInt(&ok);
    return ok ? page : 0;
}

// "@" and a page number, or "#" and an anchor: the preview goes there. Any other address goes
// to the desktop, which opens web and mail addresses only.
void FollowLink(TqorPreviewPages* pages, const QString& url) {
    if (url.isEmpty()) return;
    if (!url.startsWith(u'@') && !url.startsWith(u'#')) {
        OpenURL(url);
        return;
    }
    TqorCustomPreview* preview = pages->Report() ? pages->Report()->Preview() : nullptr;
    if (!preview) return;
    if (url.startsWith(u'@')) {
        // Anything but a number after "@" is no link here.
        if (const int pageNo = LinkedPage(url)) preview->SetPageNo(pageNo);
    } else if (url.startsWith(u'#')) {
        if (const TqorXMLItem* anchor = pages->FindAnchor(url.sliced(1)))
            preview->SetPosition(anchor->Prop(QStringLiteral("page")).toInt() + 1,
                                 anchor->Prop(QStringLiteral("top")).toInt());
    }
}

} // namespace

void TqorPreviewPages::DrawPage(int index, TCanvas* canvas, long double scaleX, long double scaleY,
                                long double offsetX, long double offsetY) {
    if (!canvas || index < 0 || index >= GetCount()) return;
    TqorReportPage* page = GetPage(index);
    if (!page) return;
    TMirroredMargins mirrored(page, index);
    const bool printing = canvas->IsPrinter();
    page->SetIsPrinting(printing);
    page->Draw(canvas, scaleX, scaleY, offsetX, offsetY);
    page->SetIsPrinting(false);

    // Object positions are relative to the printable area.
    offsetX += page->LeftMargin() * qo01cm * scaleX;
    offsetY += page->TopMargin() * qo01cm * scaleY;
    const int total = GetCount();
    const QList<TqorComponent*> objects = page->AllObjects();
    for (TqorComponent* c : objects) {
        auto* view = ObjectAs<TqorView>(c);
        if (!view || (printing && !view->Printable())) continue;
        if (auto* memo = ObjectAs<TqorCustomMemoView>(view)) {
            memo->TotalPages = total;
            memo->CopyNo = CopyNo;
            memo->PrintScale = PrintScale;
        }
        view->SetIsPrinting(printing);
        view->Draw(canvas, scaleX, scaleY, offsetX, offsetY);
        view->SetIsPrinting(false);
    }
}

void TqorPreviewPages::ObjectOver(int index, int x, int y, TMouseButton button, TShiftState shift,
                                  long double scale, long double offsetX, long double offsetY, bool click,
                                  TCursor& cursor, bool dblClick) {
    if (index < 0 || index >= GetCount() || EngineRunning()) return;
    TqorReport* report = Report();
    // A status shown lets pending messages through, and a click among them may build the pages
    // anew: the page is taken once they are through, and left alone once it has gone.
    qorStoreStatus(report, QString(), false);
    qorStoreStatus(report, QString(), true);
    if (index >= GetCount() || EngineRunning()) return;
    TqorReportPage* page = GetPage(index);
    if (!page) return;
    const TAlive alive(page);
    offsetX += LeftMarginOf(page, index) * qo01cm * scale;
    offsetY += page->TopMargin() * qo01cm * scale;
    const int dx = RoundToInt(offsetX);
    const int dy = RoundToInt(offsetY);

    TqorGroupHeader* drillGroup = nullptr;
    // The page and its objects may be rebuilt by what a click runs: work on a copy of the list.
    const QList<TqorComponent*> objects = page->AllObjects();
    for (qsizetype i = objects.size() - 1; i >= 0; --i) {
        TqorComponent* c = objects[i];
        if (!Hits(c, x, y, scale, dx, dy)) continue;
        if (TqorGroupHeader* group = DrillDownGroup(c)) {
            drillGroup = group;
            continue;
        }
        auto* view = ObjectAs<TqorView>(c);
        if (!view) continue;
        if (TqorGroupHeader* group = DrillDownGroup(view->Parent())) drillGroup = group;
        if (view->Cursor() != crDefault) cursor = view->Cursor();
        const QString url = view->URL();
        if (!url.isEmpty()) {
            qorStoreStatus(report, url, false);
            if (!alive) return;
            if (view->Cursor() == crDefault) cursor = crHandPoint;
        }
        if (click && !drillGroup) {
            FollowLink(this, url);
            bool modified = false;
            qorStorePreviewClick(report, view, button, shift, modified, dblClick);
            if (modified) {
                ModifyPage(index, page);
                if (report && report->Preview()) report->Preview()->Repaint();
            }
        } else if (report && report->OnMouseOverObject.Assigned()) {
            report->OnMouseOverObject(view);
        }
        break;
    }

    if (!drillGroup) return;
    cursor = crHandPoint;
    if (!click || button != mbLeft || !report) return;
    TStringList* state = report->DrillState();
    const int found = state->IndexOf(drillGroup->DrillName);
    if (found >= 0)
        state->Delete(found);
    else
        state->Add(drillGroup->DrillName);
    if (report->Preview()) report->Preview()->RefreshReport();
}
