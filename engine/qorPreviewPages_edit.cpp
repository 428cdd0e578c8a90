// The prepared-pages store: anchors, logical page numbers, queries about the page being
// written, cut and paste of prepared objects, page edits and appending another report.
#include "engine/qorPreviewPages.h"

#include "platform/Formatting.h"
#include "report/qorClass_report.h"

#include <algorithm>
#include <cmath>

namespace {

const QString AnchorsName = QStringLiteral("anchors");

// An attribute that is absent or not a number reads as 0.
int IntProp(const TqorXMLItem* item, const QString& name) {
    return item->Prop(name).toInt();
}

// The number an attribute holds, or `fallback` when it is absent.
long double FloatProp(const TqorXMLItem* item, const QString& name, long double fallback) {
    if (!item->PropExists(name)) return fallback;
    return qorStrToFloat(item->Prop(name));
}

// The settings are built once and shared by every call, so written numbers do not depend on the
// user's locale.
QString InvariantFloat(long double value) {
    static const TFormatSettings invariant = TFormatSettings::Invariant();
    return FloatToStr(value, invariant);
}

} // namespace

// ---- anchors

void TqorPreviewPages::AddAnchor(const QString& text) {
    // The page is stored 0-based, with the current vertical position rounded to a whole number.
    TqorXMLItem* item = FXMLDoc->Root()->FindItem(AnchorsName)->Add(QStringLiteral("item"));
    item->SetProp(QStringLiteral("text"), text);
    item->SetProp(QStringLiteral("page"), QString::number(CurPage));
    item->SetProp(QStringLiteral("top"), QString::number(RoundToInt(EngineCurY())));
}

// Searches from the newest anchor back, so when several anchors share a text (case ignored) the
// latest one wins.
TqorXMLItem* TqorPreviewPages::FindAnchor(const QString& text) {
    const TqorXMLItem* anchors = RootChild(AnchorsName);
    if (!anchors) return nullptr;
    for (int i = anchors->Count() - 1; i >= 0; --i) {
        TqorXMLItem* item = anchors->Items(i);
        if (QString::compare(item->Prop(QStringLiteral("text")), text, Qt::CaseInsensitive) == 0) return item;
    }
    return nullptr;
}

int TqorPreviewPages::GetAnchorPage(const QString& text) {
    const TqorXMLItem* item = FindAnchor(text);
    // Stored pages are 0-based: an anchor on page "4" gives 5. An unknown anchor gives page 1.
    return item ? IntProp(item, QStringLiteral("page")) + 1 : 1;
}

int TqorPreviewPages::GetAnchorCurPosition() {
    const TqorXMLItem* anchors = RootChild(AnchorsName);
    // The index of the newest anchor, or -1 when there is none; ShiftAnchors takes such an index
    // as `from`.
    return (anchors ? anchors->Count() : 0) - 1;
}

void TqorPreviewPages::ShiftAnchors(int from, int newTop) {
    TqorXMLItem* anchors = RootChild(AnchorsName);
    const int first = from + 1;
    if (!anchors || first < 0 || first >= anchors->Count()) return;
    const QString top = QStringLiteral("top");
    // One delta for the whole block keeps the anchors' spacing: if the first stood at 700 and
    // newTop is 50, the delta is -650 and an anchor at 720 moves to 70.
    const int delta = newTop - IntProp(anchors->Items(first), top);
    // The moved block lands on the current page, whether a new page or a new column.
    for (int i = first; i < anchors->Count(); ++i) {
        TqorXMLItem* item = anchors->Items(i);
        item->SetProp(QStringLiteral("page"), QString::number(CurPage));
        item->SetProp(top, QString::number(IntProp(item, top) + delta));
    }
}

// ---- logical page numbers

void TqorPreviewPages::IncLogicalPageNumber() {
    // The final pass of two reads the numbers the first pass recorded.
    if (FinalPassOfTwo()) return;
    // Each new page appends one entry whose "n" is its number within the current logical group.
    ++FLogicalPageN;
    LogicalPagesItem()
        ->Add(QStringLiteral("page"))
        ->SetProp(QStringLiteral("n"), QString::number(FLogicalPageN));
}

void TqorPreviewPages::ResetLogicalPageNumber() {
    // A group without pages has nothing to close: the totals of the group before it stay.
    if (FinalPassOfTwo() || FLogicalPageN == 0) return;
    TqorXMLItem* pages = LogicalPagesItem();
    const QString total = QString::number(FLogicalPageN);
    // Walks back from the current page, capped at the last entry, and writes the group's total "t"
    // on each entry until the one numbered 1, never reaching FFirstPageIndex. For example, entries
    // n=1,2,3 with a counter of 3 all get t=3.
    for (int i = std::min(CurPage, pages->Count() - 1); i > FFirstPageIndex && i >= 0; --i) {
        TqorXMLItem* item = pages->Items(i);
        item->SetProp(QStringLiteral("t"), total);
        if (item->Prop(QStringLiteral("n")) == u"1") break;
    }
    FLogicalPageN = 0;
}

int TqorPreviewPages::GetLogicalPageNo() {
    const TqorXMLItem* pages = RootChild(QStringLiteral("logicalpagenumbers"));
    // Without a recorded entry for the current page, the physical number is counted from
    // FirstPage: CurPage 4 with FirstPage 0 gives 5.
    if (CurPage < 0 || !pages || CurPage >= pages->Count()) return CurPage - FirstPage + 1;
    return IntProp(pages->Items(CurPage), QStringLiteral("n"));
}

int TqorPreviewPages::GetLogicalTotalPages() {
    const TqorXMLItem* pages = RootChild(QStringLiteral("logicalpagenumbers"));
    if (CurPage < 0 || !pages || CurPage >= pages->Count()) return EngineTotalPages() - FirstPage;
    return IntProp(pages->Items(CurPage), QStringLiteral("t"));
}

// ---- the page being written

int TqorPreviewPages::GetCurPosition() {
    // The number of items on the current page, which CutObjects later takes as its `position`.
    return CurXMLPage()->Count();
}

long double TqorPreviewPages::GetLastY(long double columnPosition) {
    long double result = 0;
    const TqorXMLItem* page = CurXMLPage();
    for (int i = 0; i < page->Count(); ++i) {
        const TqorXMLItem* item = page->Items(i);
        auto* band = ObjectAs<TqorBand>(FDictionary->GetObject(item->Name()));
        // Page footers and overlays are skipped, so they never raise the returned bottom.
        if (!band || ObjectAs<TqorPageFooter>(band) || ObjectAs<TqorOverlay>(band)) continue;
        const long double left = FloatProp(item, QStringLiteral("l"), band->Left());
        // A column position of 0 takes every band. Otherwise only bands whose left edge lies
        // within 0.001 of it count, plus page headers and report titles whatever their left edge.
        if (columnPosition == 0 || std::fabs(columnPosition - left) <= 0.001L ||
            ObjectAs<TqorPageHeader>(band) || ObjectAs<TqorReportTitle>(band)) {
            const long double bottom = FloatProp(item, QStringLiteral("t"), band->Top()) +
                                       FloatProp(item, QStringLiteral("h"), band->Height());
            result = std::max(result, bottom);
        }
    }
    // A page with no counted band gives FLastY when that is set, which is how AddFrom carries on
    // after appended pages.
    return result == 0 && FLastY != 0 ? FLastY : result;
}

bool TqorPreviewPages::BandExists(TqorBand* band) {
    const TqorXMLItem* page = CurXMLPage();
    for (int i = 0; i < page->Count(); ++i) {
        TqorComponent* obj = FDictionary->GetObject(page->Items(i)->Name());
        if (!obj) continue;
        if (obj->OriginalComponent() == band) return true;
        // Any page footer or column footer already on the page counts as the same band, whichever
        // band it was made from.
        if (ObjectAs<TqorPageFooter>(obj) && ObjectAs<TqorPageFooter>(band)) return true;
        if (ObjectAs<TqorColumnFooter>(obj) && ObjectAs<TqorColumnFooter>(band)) return true;
    }
    return false;
}

// ---- cut and paste

void TqorPreviewPages::CutObjects(int position) {
    TqorXMLItem* page = CurXMLPage();
    TqorXMLItem* cut = FXMLDoc->Root()->FindItem(QStringLiteral("cutted"));
    // A negative position is clamped to 0, which moves every item on the page.
    position = std::max(position, 0);
    // Each pass moves the item at `position` to the "cutted" list for as long as the page holds
    // more than `position` items.
    while (page->Count() > position)
        cut->AddItem(page->Items(position));
}

void TqorPreviewPages::PasteObjects(long double x, long double y) {
    TqorXMLItem* cut = RootChild(QStringLiteral("cutted"));
    if (!cut) return;
    if (cut->Count() > 0) {
        const QString left = QStringLiteral("l"), top = QStringLiteral("t");
        // The offset takes the first cut item to (x, y) and moves the others with it. With the
        // first at l=10, t=20 and a paste at (15, 100), dx is 5 and dy is 80, so an item at (30,
        // 40) lands at (35, 120).
        const long double dx = x - FloatProp(cut->Items(0), left, 0);
        const long double dy = y - FloatProp(cut->Items(0), top, 0);
        TqorXMLItem* page = CurXMLPage();
        while (cut->Count() > 0) {
            TqorXMLItem* item = cut->Items(0);
            item->SetProp(left, InvariantFloat(FloatProp(item, left, 0) + dx));
            item->SetProp(top, InvariantFloat(FloatProp(item, top, 0) + dy));
            page->AddItem(item);
        }
    }
    // The container is deleted after the paste, so one cut serves one paste.
    delete cut;
}

// ---- page edits

void TqorPreviewPages::UpdatePageDimensions(TqorReportPage* page, long double width, long double height) {
    const int index = SourcePageIndexOf(page);
    if (index < 0) return;
    // The width and height are divided by qo01cm before they are stored; the cached page forms are
    // dropped after the change.
    FSourcePages[index]->SetSizeAndDimensions(256, width / qo01cm, height / qo01cm);
    FSourcePageForms.clear();
}

void TqorPreviewPages::AddEmptyPage(int index) {
    if (GetCount() == 0) return;
    // The blank page takes the name of the page at `index` and is inserted before it. Clearing the
    // cache follows because every later index shifts.
    const QString name = PagesItem()->Items(index)->Name();
    auto* item = new TqorXMLItem();
    item->SetName(name);
    PagesItem()->InsertItem(index, item);
    ClearPageCache();
}

void TqorPreviewPages::DeletePage(int index) {
    // The last remaining page is never deleted.
    if (GetCount() < 2) return;
    delete PagesItem()->Items(index);
    ClearPageCache();
}

void TqorPreviewPages::WritePageItem(TqorReportPage* page, TqorXMLItem* item) {
    TqorXMLSerializer serializer;
    serializer.WriteRootComponent(page, true, item);
    // The serializer leaves the root's name out; the page keeps it.
    if (!page->Name().isEmpty()) item->SetText(WithName(page->Name(), item->Text()));
}

void TqorPreviewPages::ModifyPage(int index, TqorReportPage* page) {
    TqorXMLItem* item = PagesItem()->Items(index);
    // The item is loaded and kept from unloading, then rewritten from `page`, so the edit stays in
    // the document.
    FXMLDoc->LoadItem(item);
    item->SetUnloadable(false);
    item->Clear();
    WritePageItem(page, item);
    ClearPageCache();
}

void TqorPreviewPages::CopyOutline(TqorCustomOutline* from, int pageOffset) {
    TqorCustomOutline* to = Outline();
    for (int i = 0; i < from->Count(); ++i) {
        QString text;
        int page = 0, top = 0;
        from->GetItem(i, text, page, top);
        // CurPage is set to the page shifted by the offset before each AddItem.
        CurPage = pageOffset + page;
        to->AddItem(text, top);
        // Descending into the children and climbing back up on both outlines keeps their levels in
        // step through the recursion.
        from->LevelDown(i);
        CopyOutline(from, pageOffset);
        from->LevelUp();
        to->LevelUp();
    }
}

void TqorPreviewPages::AddFrom(TqorReport* report) {
    auto* other = ObjectAs<TqorPreviewPages>(report ? report->PreviewPages() : nullptr);
    if (!other || other == this) return;
    const int base = GetCount();
    for (int i = 0; i < other->GetCount(); ++i)
        WritePageItem(other->GetPage(i), PagesItem()->Add());

    if (const TqorXMLItem* anchors = other->RootChild(AnchorsName)) {
        TqorXMLItem* own = FXMLDoc->Root()->FindItem(AnchorsName);
        for (int i = 0; i < anchors->Count(); ++i) {
            const TqorXMLItem* anchor = anchors->Items(i);
            TqorXMLItem* item = own->Add(QStringLiteral("item"));
            item->SetProp(QStringLiteral("text"), anchor->Prop(QStringLiteral("text")));
            item->SetProp(QStringLiteral("page"),
                          QString::number(IntProp(anchor, QStringLiteral("page")) + base));
            item->SetProp(QStringLiteral("top"), anchor->Prop(QStringLiteral("top")));
        }
    }

    Outline()->LevelRoot();
    other->Outline()->LevelRoot();
    CopyOutline(other->Outline(), base);

    if (other->GetCount() > 0) {
        const int saved = other->CurPage;
        // GetLastY reads the current page, so the other report's CurPage points at its last page
        // for the call and is then restored.
        other->CurPage = other->GetCount() - 1;
        FLastY = other->GetLastY(0);
        other->CurPage = saved;
    }
    // The next preparation goes on after the appended pages instead of writing over them.
    CurPage = GetCount() - 1;
    ClearPageCache();
}
