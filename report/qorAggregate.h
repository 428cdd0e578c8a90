#pragma once
// Aggregates: the calls SUM, AVG, MIN, MAX and COUNT that text objects of a report page hold.
// Before the engine builds a page it collects them (`AddItems`): each call becomes one item,
// bound to the data band whose rows it accumulates (`Band`) and to the band that prints it
// (`ParentBand`). After each printed data row the engine feeds the items of that band
// (`AddValue`); the printed band reads them back through `GetValue` (the report's macro
// functions go there through the engine), and once it is printed the engine resets them
// (`Reset`). Rows the engine may move to the next page count in page footers only once their
// keep block closes (`StartKeep`, `EndKeep`), and a row taken back to be printed again is
// undone (`DeleteValue`).
//
//     TqorAggregateList aggregates(report);
//     aggregates.AddItems(page);                      // before the page is built
//     aggregates.AddValue(masterData, 0);             // after each row of MasterData1
//     Variant total = aggregates.GetValue(footer, 0, "SUM", "<Orders.\"Amount\">", nullptr, 0);
//     aggregates.Reset(footer);                       // after the footer is printed
//
// Call syntax: FUNC(Expression, Band, Flags) and COUNT(Band, Flags); Band names a data band
// (the band being scanned when omitted), Flags is an integer: 1 counts rows of the band also
// while it is invisible, 2 keeps a running value that the printing band does not reset.
// Values combine with the variant rules: SUM and AVG add (texts join), MIN and MAX compare;
// Null rows are ignored by SUM, MIN and MAX, not counted by AVG and counted by COUNT.
#include "platform/Variant.h"

#include <QString>
#include <memory>
#include <vector>

class TqorBand;
class TqorCustomMemoView;
class TqorDataBand;
class TqorReport;
class TqorReportPage;

enum TqorAggregateFunction { agSum, agAvg, agMin, agMax, agCount };

// Splits the parameters of the call whose opening parenthesis is at index `i` of `s` into
// `s1`, `s2` and `s3` (commas inside quotes or nested parentheses do not split; a fourth
// parameter overwrites the second). `i` ends just after the closing parenthesis.
void qorGet3Params(const QString& s, int& i, QString& s1, QString& s2, QString& s3);

// One aggregate call of one text object.
class TqorAggregateItem {
public:
    // Reads the call text: the function, its expression, band and flags. Names other than
    // SUM, AVG, MIN and MAX count; COUNT(band, flags) alone has no expression, every other
    // name reads (expression, band, flags). A band name that is no data band of the report
    // leaves Band empty; flags that are no integer raise EConvertError.
    void ParseName(const QString& name);
    // Accumulates one row of Band: per vertical column when VColumn > 0, into the keep pair
    // while Keeping, else into the item's value. Errors of the expression propagate.
    void Calc();
    // Takes the last accumulation back, wherever it went; a second call does nothing.
    void DeleteValue();
    // Back to nothing counted, unless a running value (DontReset) has counted something.
    void Reset();
    void StartKeep();
    void EndKeep();
    // The result for VColumn; Null becomes 0.
    Variant Value() const;

    TqorAggregateFunction AggregateFunction = agCount;
    TqorDataBand* Band = nullptr;
    bool CountInvisibleBands = false;
    bool DontReset = false;
    QString Expression;
    bool IsPageFooter = false;
    // Per vertical column (index = column): the values and the counts; empty until a column
    // is used.
    std::vector<Variant> ItemsArray;
    std::vector<int> ItemsCountArray;
    int ItemsCount = 0;
    Variant ItemsValue = Null();
    bool Keeping = false;
    QString MemoName;
    QString OriginalName;
    TqorBand* ParentBand = nullptr;
    TqorReport* Report = nullptr;
    int TempItemsCount = 0;
    Variant TempItemsValue = Null();
    int VColumn = 0;

private:
    // What the last accumulation changed and what was there before, for DeleteValue.
    enum class TTarget { None, Items, Temp, Column };
    struct TUndo {
        TTarget Target = TTarget::None;
        int Column = 0;
        int Count = 0;
        Variant Value;
    };
    // One row's value V into a count and a value.
    void Accumulate(int& count, Variant& value, const Variant& v) const;
    TUndo FUndo;
};

// The aggregates of the report being prepared; the engine owns one.
class TqorAggregateList {
public:
    explicit TqorAggregateList(TqorReport* report);
    ~TqorAggregateList();
    TqorAggregateList(const TqorAggregateList&) = delete;
    TqorAggregateList& operator=(const TqorAggregateList&) = delete;

    // Frees every item.
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    TqorAggregateItem* GetItem(int index) const { return FList.at(static_cast<size_t>(index)).get(); }
    TqorReport* Report() const { return FReport; }

    // Registers every aggregate call of the page's text objects. The page's SubBands and
    // VSubBands (the engine's band tree) say which data bands the page has.
    void AddItems(TqorReportPage* page);
    // One row of `band` in vertical column `vColumn` (0 without vertical bands).
    void AddValue(TqorBand* band, int vColumn);
    // Takes the last row of `band` back.
    void DeleteValue(TqorBand* band);
    // Resets what `parentBand` prints.
    void Reset(TqorBand* parentBand);
    void StartKeep();
    void EndKeep();
    // Resets every item fully, running values included (between the passes of a two-pass
    // report).
    void ClearValues();
    // The value of the first item printed by `parentBand` that matches the call: `name` "SUM",
    // "AVG", "MIN", "MAX" (anything else is COUNT), the expression (case ignored), the data
    // band (any when none) and the flags. Null when nothing matches.
    Variant GetValue(TqorBand* parentBand, int vColumn, const QString& name, const QString& expression,
                     TqorBand* band, int flags);
    // The value of the first item printed by `parentBand` whose call text is `complexName`
    // (case ignored); Null when none.
    Variant GetValue(TqorBand* parentBand, const QString& complexName, int vColumn);

private:
    class TScanner;
    TqorReport* FReport;
    std::vector<std::unique_ptr<TqorAggregateItem>> FList;
};
