// The cross-tab's "Memos" property: its template memos, cell functions and sort orders as
// one XML document with the root "cross".
//
// Memos are written by the serializer, which leaves out what equals a property's default;
// before a memo is read, the properties its creation set away from those defaults are put
// back to them, so that what the entry leaves out reads as the default it stood for.
#include "objects/qorCross.h"

#include "foundation/qorXML.h"
#include "platform/Formatting.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"

namespace {

using Kind = TqorCrossMemoKind;

// The ten sections, always all of them and in this order.
const char* const SectionNames[] = {"cellmemos",   "cellheadermemos", "columnmemos",   "columntotalmemos",
                                    "cornermemos", "rowmemos",        "rowtotalmemos", "cellfunctions",
                                    "columnsort",  "rowsort"};

QString Section(int i) {
    return QString::fromLatin1(SectionNames[i]);
}

void WriteMemo(TqorCustomMemoView* memo, TqorXMLItem* section) {
    TqorXMLSerializer serializer;
    serializer.WriteRootComponent(memo, true, section->Add(), false);
}

void WriteOrdinal(TqorXMLItem* section, int value) {
    TqorXMLItem* item = section->Add(QStringLiteral("item"));
    item->SetText(QString::number(value));
}

// Entry `index` of a section (whatever its name), nullptr when the section is shorter.
TqorXMLItem* Entry(TqorXMLItem* root, const QString& section, int index) {
    const int at = root->Find(section);
    if (at < 0) return nullptr;
    TqorXMLItem* items = root->Items(at);
    return index < items->Count() ? items->Items(index) : nullptr;
}

// Reads one entry into a template memo; errors of the memo's own properties join `errors`.
void ReadMemo(TqorCustomMemoView* memo, TqorXMLItem* entry, bool oldFormat, QStringList& errors) {
    if (!entry) return;
    TqorXMLSerializer serializer;
    serializer.SetOldFormat(oldFormat);
    memo->SetColor(0);
    memo->Frame()->SetColor(0xFF000000);
    memo->Frame()->SetWidth(1);
    memo->Frame()->SetTyp(TqorFrameTypes{});
    memo->Font()->SetStyle(TFontStyles{});
    memo->SetHAlign(haLeft);
    memo->SetVAlign(vaTop);
    // The entry says which objects the memo holds; a memo read again (a copy) must not keep
    // the ones it had as well.
    memo->Clear();
    serializer.ReadRootComponent(memo, entry);
    for (int i = 0; i < serializer.Errors()->Count(); ++i)
        errors.append(serializer.Errors()->Strings(i));
}

} // namespace

void TqorCustomCrossView::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    filer->DefineBinaryProperty(
        QStringLiteral("Memos"), [this](TStream& stream) { ReadMemos(stream); },
        [this](TStream& stream) { WriteMemos(stream); }, true);
}

void TqorCustomCrossView::WriteMemos(TStream& stream) {
    TqorXMLDocument document;
    TqorXMLItem* root = document.Root();
    root->SetName(QStringLiteral("cross"));
    for (int i = 0; i < 10; ++i)
        root->Add(Section(i));
    auto section = [root](int i) { return root->Items(i); };

    for (int level = 0; level < FCellLevels; ++level)
        WriteOrdinal(section(7), FCellFunctions[static_cast<size_t>(level)]);
    for (TqorCustomMemoView* memo : MemoList(Kind::CellHeader))
        WriteMemo(memo, section(1));
    for (TqorCustomMemoView* memo : MemoList(Kind::Cell))
        WriteMemo(memo, section(0));
    // A sort order per header memo: the lists may be longer than the levels.
    const TqorCrossMemoList& columns = MemoList(Kind::Column);
    for (size_t i = 0; i < columns.size(); ++i) {
        WriteMemo(columns[i], section(2));
        WriteMemo(qorCrossMemoAt(MemoList(Kind::ColumnTotal), static_cast<int>(i)), section(3));
        WriteOrdinal(section(8), i < FColumnSort.size() ? FColumnSort[i] : soAscending);
    }
    const TqorCrossMemoList& rows = MemoList(Kind::Row);
    for (size_t i = 0; i < rows.size(); ++i) {
        WriteMemo(rows[i], section(5));
        WriteMemo(qorCrossMemoAt(MemoList(Kind::RowTotal), static_cast<int>(i)), section(6));
        WriteOrdinal(section(9), i < FRowSort.size() ? FRowSort[i] : soAscending);
    }
    for (TqorCustomMemoView* memo : MemoList(Kind::Corner))
        WriteMemo(memo, section(4));
    document.SaveToStream(stream);
}

void TqorCustomCrossView::ReadMemos(TStream& stream) {
    TqorXMLDocument document;
    document.LoadFromStream(stream);
    TqorXMLItem* root = document.Root();
    const bool oldFormat = document.OldVersion();
    QStringList errors;

    // Ordinals are stored without a check: one outside its enumeration reads as the first
    // value and is reported once everything else has been read.
    auto ordinal = [&](int section, size_t index, int count, const char* what, const char* first) {
        TqorXMLItem* entry = Entry(root, Section(section), static_cast<int>(index));
        if (!entry) return 0;
        const int value = StrToInt(entry->Text()) & 0xFF;
        if (value < count) return value;
        errors.append(QStringLiteral("%1: %2 %3 is %4, out of range; read as %5")
                          .arg(Name(), QString::fromLatin1(what))
                          .arg(index)
                          .arg(value)
                          .arg(QString::fromLatin1(first)));
        return 0;
    };
    auto memos = [&](int section, Kind kind, size_t index) {
        ReadMemo(qorCrossMemoAt(MemoList(kind), static_cast<int>(index)),
                 Entry(root, Section(section), static_cast<int>(index)), oldFormat, errors);
    };
    try {
        for (size_t level = 0; level < static_cast<size_t>(FCellLevels); ++level)
            FCellFunctions[level] =
                static_cast<TqorCrossFunction>(ordinal(7, level, cfCount + 1, "cell function", "cfNone"));
        for (size_t i = 0; i < MemoList(Kind::CellHeader).size(); ++i)
            memos(1, Kind::CellHeader, i);
        for (size_t i = 0; i < MemoList(Kind::Cell).size(); ++i)
            memos(0, Kind::Cell, i);
        for (size_t i = 0; i < MemoList(Kind::Column).size(); ++i) {
            memos(2, Kind::Column, i);
            memos(3, Kind::ColumnTotal, i);
            if (i < FColumnSort.size())
                FColumnSort[i] = static_cast<TqorCrossSortOrder>(
                    ordinal(8, i, soGrouping + 1, "column sort order", "soAscending"));
        }
        for (size_t i = 0; i < MemoList(Kind::Row).size(); ++i) {
            memos(5, Kind::Row, i);
            memos(6, Kind::RowTotal, i);
            if (i < FRowSort.size())
                FRowSort[i] = static_cast<TqorCrossSortOrder>(
                    ordinal(9, i, soGrouping + 1, "row sort order", "soAscending"));
        }
        for (size_t i = 0; i < MemoList(Kind::Corner).size(); ++i)
            memos(4, Kind::Corner, i);
    } catch (const Exception& e) {
        // What was read stays read.
        errors.append(e.Message());
    }
    // The serializer reading the template puts the message in its error list.
    if (!errors.isEmpty()) throw Exception(errors.join(QStringLiteral("\r\n")));
}
