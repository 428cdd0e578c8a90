// Strips of a cut matrix and grid lines of the design-time picture.
#include "objects/qorCross_cutbands.h"

#include "report/qorClass.h"

#include <cmath>

void TqorCutBandItem::DeclareClass(TDeclare& c) {
    c.Name("TqorCutBandItem");
}

TqorCutBandItem::~TqorCutBandItem() = default;

void TqorCutBandItem::SetBand(TqorBand* band) {
    // Resetting only on a different pointer keeps a band that is handed in again from being freed
    // while the item still holds it.
    if (band != FBand.get()) FBand.reset(band);
}

void TqorCutBands::DeclareClass(TDeclare& c) {
    c.Name("TqorCutBands");
}

TqorCutBands::TqorCutBands() : TPublished(TqorCutBandItem::StaticClass()) {}

TqorCutBandItem* TqorCutBands::Add(TqorBand* band, int fromIndex, int toIndex) {
    TObjectPtr<TqorBand> owned(band); // freed should making the item fail
    auto* item = TCollection::Add<TqorCutBandItem>();
    // The band passes from the guard to the item only after the collection has made the item.
    item->SetBand(owned.release());
    item->FromIndex = fromIndex;
    item->ToIndex = toIndex;
    return item;
}

void TqorGridLineItem::DeclareClass(TDeclare& c) {
    c.Name("TqorGridLineItem");
}

TqorGridLineItem::TqorGridLineItem(TCollection* collection)
    : TPublished(collection), FObjects(Construct<TList>()) {}

TqorGridLineItem::~TqorGridLineItem() = default;

void TqorGridLines::DeclareClass(TDeclare& c) {
    c.Name("TqorGridLines");
}

TqorGridLines::TqorGridLines() : TPublished(TqorGridLineItem::StaticClass()) {}

TqorGridLineItem* TqorGridLines::Add(TObject* object, long double coord) {
    TqorGridLineItem* line = nullptr;
    // The scan is linear and the first line within one pixel wins, then takes the new coord. Lines
    // can drift this way: 10, then 10.8 (0.8 away) joins and moves the line to 10.8, then 11.5
    // (0.7 away) joins too.
    for (int i = 0; i < Count() && !line; ++i)
        if (std::fabs(Items(i)->Coord - coord) < 1) line = Items(i);
    if (!line) line = TCollection::Add<TqorGridLineItem>();
    line->Coord = coord;
    line->Objects()->Add(object);
    return line;
}
