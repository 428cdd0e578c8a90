// TqorEngine: the band tree of a report page. The flat list of bands the designer placed
// becomes master data bands with their details, headers, footers and groups; what fits
// nowhere is reported as a line of the report's errors.
#include "engine/qorEngine.h"

#include "foundation/qorRes.h"
#include "report/qorClass_dataset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int HeaderNumber = 4;
constexpr int GroupFooterNumber = 13;

// A position in hundredths, rounded as two decimals print: bands whose positions print alike
// share a place.
long long PositionKey(long double position) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(position));
    return std::llround(std::strtod(text, nullptr) * 100);
}

void AddError(TStrings* errors, const char* key, TqorBand* band) {
    errors->Add(qorResources()->Get(QLatin1String(key)) + u' ' + band->Name());
}

void RemoveNils(QList<TqorBand*>& list) {
    list.removeAll(nullptr);
}

// Group headers, each with the headers stacked right below it, bound to the data band that
// follows; group footers paired with the nearest free group header above them.
void ConnectGroups(QList<TqorBand*>& list, TStrings* errors) {
    qsizetype i = 0;
    while (i < list.size()) {
        auto* group = ObjectAs<TqorGroupHeader>(list[i]);
        if (!group) {
            ++i;
            continue;
        }
        group->SubBands.append(group);
        ++i;
        while (i < list.size() && ObjectAs<TqorGroupHeader>(list[i])) {
            group->SubBands.append(list[i]);
            ++i;
        }
        while (i < list.size() && !ObjectAs<TqorDataBand>(list[i]))
            ++i;
        if (i >= list.size())
            AddError(errors, "enUnconnGroup", group);
        else
            list[i]->Group = group;
    }

    for (qsizetype f = 0; f < list.size(); ++f) {
        if (!ObjectAs<TqorGroupFooter>(list[f])) continue;
        for (qsizetype h = f - 1; h >= 0; --h)
            if (ObjectAs<TqorGroupHeader>(list[h])) {
                list[h]->Footer = list[f];
                list[h] = nullptr;
                list[f] = nullptr;
                break;
            }
    }
    for (TqorBand*& band : list)
        if (ObjectAs<TqorGroupHeader>(band)) band = nullptr;
    for (TqorBand*& band : list)
        if (ObjectAs<TqorGroupFooter>(band)) {
            AddError(errors, "enUnconnGFooter", band);
            band = nullptr;
        }
    RemoveNils(list);
}

// A data band takes the header right above it and the footer right below it.
void ConnectHeaders(QList<TqorBand*>& list, TStrings* errors) {
    const qsizetype count = list.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (!ObjectAs<TqorDataBand>(list[i])) continue;
        if (i > 0 && ObjectAs<TqorHeader>(list[i - 1])) {
            list[i]->Header = list[i - 1];
            list[i - 1] = nullptr;
        }
        if (i + 1 < count && ObjectAs<TqorFooter>(list[i + 1])) {
            list[i]->Footer = list[i + 1];
            list[i + 1] = nullptr;
        }
    }
    RemoveNils(list);
    for (TqorBand*& band : list)
        if (ObjectAs<TqorHeader>(band) || ObjectAs<TqorFooter>(band)) {
            AddError(errors, "enUnconnHeader", band);
            band = nullptr;
        }
    RemoveNils(list);
}

// The bands one level deeper than `master` below it, up to the next band of its level or
// higher; each takes its own details the same way.
void MakeTreeBelow(QList<TqorBand*>& list, TqorBand* master, qsizetype start) {
    const int level = master->BandNumber();
    for (qsizetype i = start; i < list.size(); ++i) {
        TqorBand* band = list[i];
        if (!band) continue;
        const int number = band->BandNumber();
        if (number == level + 1) {
            master->SubBands.append(band);
            list[i] = nullptr;
            if (!ObjectAs<TqorDataBand6>(band)) MakeTreeBelow(list, band, i + 1);
        } else if (number <= level) {
            return;
        }
    }
}

void MakeTree(QList<TqorBand*>& list, QList<TqorBand*>& masters) {
    const qsizetype count = list.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (!ObjectAs<TqorMasterData>(list[i])) continue;
        TqorBand* master = list[i];
        masters.append(master);
        list[i] = nullptr;
        MakeTreeBelow(list, master, i + 1);
    }
    RemoveNils(list);
}

bool LiesInside(TqorComponent* c, TqorBand* vBand) {
    return c->Left() >= vBand->Left() - 0.0001L &&
           c->Left() + c->Width() <= vBand->Left() + vBand->Width() + 0.0001L;
}

} // namespace

void TqorEngine::PreparePage(TStrings* errors, bool vertical) {
    FPage->AlignChildren();
    QList<TqorBand*>& masters = vertical ? FPage->VSubBands : FPage->SubBands;
    masters.clear();

    QList<TqorBand*> vBands;
    for (TqorComponent* c : FPage->Objects())
        if (auto* band = ObjectAs<TqorBand>(c); band && band->Vertical) vBands.append(band);

    struct TEntry {
        long long Key;
        TqorBand* Band;
    };
    std::vector<TEntry> entries;
    // A copy: cells leave the bands for the vertical bands while the page is walked.
    const QList<TqorComponent*> objects = FPage->Objects();
    for (TqorComponent* c : objects) {
        auto* band = ObjectAs<TqorBand>(c);
        if (!band || band->Vertical != vertical) continue;
        band->SubBands.clear();
        band->Header = nullptr;
        band->Footer = nullptr;
        band->Group = nullptr;
        band->HasVBands = false;
        if (auto* data = ObjectAs<TqorDataBand>(band); data && !data->DataSet() && data->RowCount() > 0) {
            data->SetDataSet(data->VirtualDataSet());
            data->DataSet()->Initialize();
        }
        if (!vertical && !ObjectAs<TqorOverlay>(band)) {
            for (TqorBand* vBand : std::as_const(vBands)) {
                int i = 0;
                while (i < band->Objects().size()) {
                    TqorComponent* cell = band->Objects()[i];
                    if (!LiesInside(cell, vBand)) {
                        ++i;
                        continue;
                    }
                    cell->SetParent(vBand);
                    cell->SetOriginalBand(band);
                    cell->SetLeft(cell->Left() - vBand->Left());
                }
                // Cells moved by an earlier run of the same template stay the band's.
                for (TqorComponent* cell : vBand->Objects())
                    if (cell->OriginalBand() == band) band->HasVBands = true;
            }
        }
        // After the cells left: the shift tree holds only what the band itself prints.
        band->ShiftChildren().clear();
        PrepareShiftTree(band);

        const int number = band->BandNumber();
        if (number >= HeaderNumber && number <= GroupFooterNumber)
            entries.push_back({PositionKey(vertical ? band->Left() : band->Top()), band});
    }

    // By position; of two bands at the same place only the first met takes part.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TEntry& a, const TEntry& b) { return a.Key < b.Key; });
    QList<TqorBand*> list;
    for (size_t i = 0; i < entries.size(); ++i)
        if (i == 0 || entries[i].Key != entries[i - 1].Key) list.append(entries[i].Band);

    ConnectGroups(list, errors);
    ConnectHeaders(list, errors);
    MakeTree(list, masters);
    for (TqorBand* band : std::as_const(list))
        AddError(errors, "enBandPos", band);
}
