// TqorEngine: a band split over pages. Each part holds what fits the space left: whole objects,
// and the portions of stretchable objects (texts continue from part to part); the rest moves
// to the next column or page.
#include "engine/qorEngine.h"
#include "engine/qorEngine_part.h"

#include <cmath>

namespace {

// Edges that only touch, as 0..10 and 10..20, do not overlap.
bool OverlapsX(TqorComponent* a, TqorComponent* b) {
    return std::min(a->Left() + a->Width(), b->Left() + b->Width()) - std::max(a->Left(), b->Left()) >
           0.0001L;
}

} // namespace

void TqorEngine::DrawSplit(TqorBand* band) {
    // The view restores every object's visibility when the band is done.
    TqorBandPartView parts(band);
    QList<TqorComponent*> remaining;
    for (TqorComponent* c : parts.All()) {
        // Subreports join no part, so ShowOnly keeps them hidden.
        if (ObjectAs<TqorSubreport>(c)) continue;
        remaining.append(c);
        if (auto* s = ObjectAs<TqorStretcheable>(c)) {
            s->InitPart();
            // SaveHeight holds the height still to print.
            s->SaveHeight = s->Height();
        }
    }
    const qsizetype count0 = remaining.size();
    bool splitted = false;
    bool afterBreak = false;
    // Tops are compared with the space left below CurY, where the part starts.
    long double space = FreeSpace();

    QList<TqorComponent*> part;
    QList<TqorComponent*> moved;
    // Objects at or below `c`'s bottom in its column move down, each once per part.
    const auto moveBelow = [&](TqorComponent* c, long double distance) {
        const long double bottom = c->Top() + c->Height();
        for (TqorComponent* other : std::as_const(remaining))
            if (other != c && other->Top() >= bottom - 0.0001L && OverlapsX(other, c) &&
                !moved.contains(other)) {
                other->SetTop(other->Top() + distance);
                moved.append(other);
            }
    };

    while (!remaining.isEmpty()) {
        ProcessPendingMessages();
        if (Report()->Terminated()) break;
        part.clear();
        moved.clear();
        // The top where an object is placed if it must be forced onto the page.
        const long double firstTop = remaining.first()->Top();
        bool progressed = false;
        qsizetype i = 0;
        while (i < remaining.size()) {
            TqorComponent* c = remaining[i];
            auto* s = ObjectAs<TqorStretcheable>(c);
            long double rest = 0;
            long double fullHeight = c->Height();
            bool hasMore = false;
            if (s) {
                s->SavedTop = s->Top();
                // Each stretchable is offered the space below its top for DrawPart.
                s->SetHeight(space - s->Top());
                if (space > s->Top()) rest = s->DrawPart();
                fullHeight = s->SaveHeight;
                hasMore = s->HasNextDataPart();
            }
            // Fits whole only when its bottom is within space and no data part remains.
            if (c->Top() + fullHeight <= space && !hasMore) {
                c->SetHeight(fullHeight);
                remaining.removeAt(i);
                part.append(c);
                progressed = true;
                continue;
            }
            if (s && space > s->Top()) {
                moveBelow(s, rest);
                // When rest equals the height it was given, it goes to the next part with its full
                // height.
                if (std::fabs(rest - s->Height()) < 0.0001L) {
                    s->SetTop(space);
                    s->SetHeight(s->SaveHeight);
                } else {
                    part.append(s);
                    s->SaveHeight = s->SaveHeight - s->Height() + rest;
                    splitted = true;
                    progressed = true;
                }
            } else if (!s) {
                if (c->Height() > GetPageHeight() - FooterHeight()) {
                    // Taller than any page: printed whole, clipped by the page.
                    remaining.removeAt(i);
                    part.append(c);
                    progressed = true;
                    continue;
                }
                // An object that does not fit starts the next part, pushing those below it just as
                // far.
                if (space > c->Top()) {
                    moveBelow(c, space - c->Top());
                    c->SetTop(space);
                }
            }
            ++i;
        }
        // afterBreak means a fresh column or page was tried, so a band too big for the first
        // leftover space just moves on.
        if (!progressed && afterBreak && !remaining.isEmpty()) {
            // Nothing fits even on a fresh page: the first object is printed whole, clipped,
            // instead of adding pages for ever.
            TqorComponent* c = remaining.takeFirst();
            c->SetTop(firstTop);
            if (auto* s = ObjectAs<TqorStretcheable>(c)) {
                s->SetHeight(s->SaveHeight);
                s->DrawPart();
            }
            part.append(c);
        }

        long double bottom = 0;
        for (TqorComponent* c : std::as_const(part))
            bottom = std::max(bottom, c->Top() + c->Height());
        // Only on the last part do bottom-aligned and max-height objects stretch to the part's
        // bottom.
        if (remaining.isEmpty())
            for (TqorComponent* c : std::as_const(part)) {
                if (auto* view = ObjectAs<TqorView>(c); view && view->Align() == baBottom)
                    c->SetTop(bottom - c->Height());
                if (auto* s = ObjectAs<TqorStretcheable>(c); s && s->StretchMode() == smMaxHeight)
                    s->SetHeight(bottom - s->Top());
            }
        band->SetHeight(bottom);
        band->SetLeft(CurX);
        band->SetTop(CurY);
        // Only this part's objects are visible while the band is added.
        parts.ShowOnly([&](TqorComponent* c, int) { return part.contains(c); });
        PreviewPages->AddObject(band);
        CurY += band->Height();
        FCurBand = band;
        // More to print opens a new column or page.
        if (!remaining.isEmpty()) {
            NewColumn();
            afterBreak = true;
        }

        for (TqorComponent* c : std::as_const(remaining)) {
            // Tops become relative to the next part: with space 300, a top of 350 becomes 50.
            c->SetTop(c->Top() - space);
            if (auto* s = ObjectAs<TqorStretcheable>(c)) {
                // While nothing has split or printed, a stretchable keeps its top from before this
                // part's measuring.
                if (!splitted && remaining.size() == count0) s->SetTop(s->SavedTop);
                // Negative tops clamp to the part's top.
                if (s->Top() < 0) s->SetTop(0);
                s->SetHeight(s->SaveHeight);
            }
        }
        // Measured after NewColumn, so it is the next part's space.
        space = FreeSpace();
    }
}
