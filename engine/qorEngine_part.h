#pragma once
// Helpers shared by the engine's files.
//
// `TOnExit` runs an action when a scope ends, also through an exception: the engine brackets
// its flags and saved positions with it.
//
//     FCallFromEndPage = true;
//     TOnExit restore{[&] { FCallFromEndPage = false; }};
//
// `TqorBandPartView`, the parts of a band's output: a band split over pages, or written over several
// horizontal pages, is added to the store once per part with only that part's objects. The other objects stay
// on the band, hidden (the store skips hidden objects), and every object gets its own
// visibility back when the part view goes.
//
//     TqorBandPartView parts(band);
//     parts.ShowOnly([&](TqorComponent* c, int index) { return index < 3; });
//     store->AddObject(band);
#include "report/qorClass.h"

#include <vector>

template <typename F>
struct TOnExit {
    F Action;
    ~TOnExit() { Action(); }
};
template <typename F>
TOnExit(F) -> TOnExit<F>;

class TqorBandPartView {
public:
    explicit TqorBandPartView(TqorBand* band);
    ~TqorBandPartView();
    TqorBandPartView(const TqorBandPartView&) = delete;
    TqorBandPartView& operator=(const TqorBandPartView&) = delete;

    // Shows the objects (index in the band's list as it was when the view began) for which
    // `inPart` answers true, each as visible as it was; hides the others.
    template <typename F>
    void ShowOnly(F inPart) {
        for (int i = 0; i < static_cast<int>(FAll.size()); ++i)
            FAll[i]->SetVisible(FVisible[static_cast<size_t>(i)] && inPart(FAll[i], i));
    }
    const QList<TqorComponent*>& All() const { return FAll; }

private:
    QList<TqorComponent*> FAll;
    std::vector<bool> FVisible;
};
