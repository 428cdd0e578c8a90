#pragma once
// Two small collections of the cross-tab.
//
// - `TqorCutBands`: the strips a matrix is cut into for output. Each item holds the band of
//   one strip (with the strip's header memos), which it owns, and the range of terminal header
//   items the strip covers; clearing the collection frees the bands and what they still hold.
// - `TqorGridLines`: the cell boundaries of the last design-time picture, so that columns and
//   rows can be resized with the mouse. `Add` puts a memo on the line at its right (or bottom)
//   edge; edges less than a pixel apart share a line.
//
//     TqorGridLines lines;
//     lines.Add(memo, memo->AbsLeft() + memo->Width());
//     for (int i = 0; i < lines.Count(); ++i) lines.Items(i)->Coord ...
#include "platform/Collection.h"
#include "platform/List.h"

class TqorBand;

class TqorCutBandItem : public TPublished<TqorCutBandItem, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    ~TqorCutBandItem() override;

    TqorBand* Band() const { return FBand.get(); }
    // Takes the band over; the band it held is freed.
    void SetBand(TqorBand* band);
    // Positions of the strip's first and last terminal item; ToIndex < FromIndex covers none.
    int FromIndex = 0;
    int ToIndex = -1;

private:
    TObjectPtr<TqorBand> FBand;
};

class TqorCutBands : public TPublished<TqorCutBands, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    TqorCutBands();
    TqorCutBandItem* Items(int index) const {
        return static_cast<TqorCutBandItem*>(TCollection::Items(index));
    }
    // Appends an item that owns `band`.
    TqorCutBandItem* Add(TqorBand* band, int fromIndex, int toIndex);
};

class TqorGridLineItem : public TPublished<TqorGridLineItem, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorGridLineItem(TCollection* collection = nullptr);
    ~TqorGridLineItem() override;

    // Design-workspace pixels: an x for a vertical line, a y for a horizontal one.
    long double Coord = 0;
    // The memos whose right (bottom) edge lies on the line; not owned.
    TList* Objects() const { return FObjects.get(); }

private:
    TObjectPtr<TList> FObjects;
};

class TqorGridLines : public TPublished<TqorGridLines, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    TqorGridLines();
    TqorGridLineItem* Items(int index) const {
        return static_cast<TqorGridLineItem*>(TCollection::Items(index));
    }
    // Puts `object` on the first line within one pixel of `coord` (which then takes `coord`),
    // or on a new line.
    TqorGridLineItem* Add(TObject* object, long double coord);
};
