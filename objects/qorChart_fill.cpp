// The series bindings: turning the collected lists into the points of a chart series, sorted
// or cut to the largest values.
#include "objects/qorChart.h"

#include "foundation/qorUtils.h"
#include "platform/Formatting.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using TLists = std::array<QStringList, TqorSeriesItem::SlotCount>;

// The value an entry sorts by: its number, 0 for a text that is none.
double SortValue(const QString& text) {
    return qorIsValidFloat(text) ? double(qorStrToFloat(text)) : 0.0;
}

// Moves entry `from` to `to` (to <= from), the entries between shifting by one.
void MoveEntry(QStringList& list, int from, int to) {
    if (from != to) list.move(from, to);
}

// A stable sort of the points by their slot-2 value. It gives what moving the first strictly
// smallest (or largest) remaining entry to the front, step by step, gives: the lists as long as
// the values follow the points; a shorter one only moves the entries it has, so it is replayed
// move by move.
void SortLists(TLists& lists, bool descending) {
    const int n = int(lists[1].size());
    if (lists[0].size() != n) return;
    std::vector<double> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        values[size_t(i)] = SortValue(lists[1][i]);
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return descending ? values[size_t(a)] > values[size_t(b)] : values[size_t(a)] < values[size_t(b)];
    });
    for (QStringList& list : lists) {
        const int length = int(list.size());
        if (length == 0) continue;
        if (length >= n) {
            QStringList sorted;
            sorted.reserve(length);
            for (int index : order)
                sorted.append(list[index]);
            for (int i = n; i < length; ++i)
                sorted.append(list[i]);
            list = std::move(sorted);
            continue;
        }
        // Replayed: where each chosen point stands among the points not yet placed.
        std::vector<int> current(static_cast<size_t>(n));
        std::iota(current.begin(), current.end(), 0);
        for (int i = 0; i < n; ++i) {
            const auto found = std::find(current.begin() + i, current.end(), order[size_t(i)]);
            const int best = int(found - current.begin());
            std::rotate(current.begin() + i, found, found + 1);
            if (length > best) MoveEntry(list, best, i);
        }
    }
}

// Keeps the topN - 1 largest values, in descending order, and adds one point captioned
// `caption` with the sum of the others. False when labels and values differ in length.
bool MakeTopN(TLists& lists, int topN, const QString& caption) {
    if (lists[0].size() != lists[1].size()) return false;
    SortLists(lists, true);
    const qsizetype keep = topN - 1;
    long double sum = 0;
    for (qsizetype i = lists[1].size() - 1; i >= keep; --i) {
        const QString& value = lists[1][i];
        // A null value adds nothing; any other text that is no number raises.
        if (!TqorSeriesHelper::CheckNulls(value)) sum += qorStrToFloat(value);
    }
    for (QStringList& list : lists)
        if (list.size() > keep) list.resize(keep);
    lists[0].append(caption);
    lists[1].append(FloatToStr(sum));
    return true;
}

} // namespace

void TqorSeriesItem::FillSeries(TChartSeries* series) {
    TLists lists;
    series->Clear();
    for (int slot = 0; slot < SlotCount; ++slot) {
        QStringView text = FValues[size_t(slot)];
        if (text.startsWith(u';')) text = text.mid(1);
        qorSetCommaText(text.toString(), lists[size_t(slot)], u';');
    }
    const std::unique_ptr<TqorSeriesHelper> helper = qorFindSeriesHelper(series);
    if (lists[1].isEmpty()) return;
    if (FTopN > 0 && lists[1].size() > FTopN) {
        if (MakeTopN(lists, FTopN, FTopNCaption)) FSortOrder = soDescending;
    } else if (FSortOrder != soNone) {
        SortLists(lists, FSortOrder == soDescending);
    }
    TqorSeriesValues values;
    const qsizetype count = lists[1].size();
    for (qsizetype i = 0; i < count; ++i) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            const QStringList& list = lists[size_t(slot)];
            values[size_t(slot)] = i < list.size() ? list[i] : QString();
        }
        helper->AddValues(series, values, FXType);
    }
}
