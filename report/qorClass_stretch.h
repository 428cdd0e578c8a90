#pragma once
// `TqorStretcheable`: a view whose height the engine may change and split across pages (the
// text and line objects derive from it). Part of report/qorClass.h; include that.
//
// The stretch contract: the engine asks `CalcHeight` for the height the content needs and grows
// the object to it (unless `StretchMode` is smDontStretch). To split a band over pages it calls
// `InitPart` once, then on each page sets `Height` to the space left and calls `DrawPart`, which
// takes as much content as fits and returns the height left free below it (0: the part is full;
// `Height` itself: nothing fitted). `HasNextDataPart` True keeps the object in the split loop.
// The base keeps its height, fits nothing and has no more parts.
#include "report/qorClass_view.h"

enum TqorStretchMode { smDontStretch, smActualHeight, smMaxHeight };
template <>
const TTypeInfo* TypeInfoOf<TqorStretchMode>();

class TqorStretcheable : public TPublished<TqorStretcheable, TqorView> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    virtual long double CalcHeight() { return Height(); }
    virtual long double DrawPart() { return 0; }
    virtual void InitPart() {}
    virtual bool HasNextDataPart() { return false; }

    TqorStretchMode StretchMode() const { return FStretchMode; }
    void SetStretchMode(TqorStretchMode value) { FStretchMode = value; }
    // Kept by the engine while it splits the object: the height still to print, and the top
    // of the part on the current page.
    long double SaveHeight = 0;
    long double SavedTop = 0;

private:
    TqorStretchMode FStretchMode = smDontStretch;
};
