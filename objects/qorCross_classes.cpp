// The two stored cross-tab classes, the dataset walk and the registration at start-up.
#include "objects/qorCross.h"

#include "foundation/qorRes.h"
#include "platform/Strings.h"
#include "report/ConverterQO3toQOFMX.h"
#include "report/qorClass_dataset.h"
#include "report/qorDsgnIntf.h"

namespace {

// "Cell" for one level, "Cell1" ... "CellN" for several, nothing for none.
void NameFields(TStrings* fields, const QString& word, int levels) {
    // Replaces the list's contents. Zero or negative levels leave it empty, one level gives the
    // bare word, and three give Cell1, Cell2, Cell3.
    fields->Clear();
    if (levels == 1) {
        fields->Add(word);
        return;
    }
    for (int i = 1; i <= levels; ++i)
        fields->Add(word + QString::number(i));
}

} // namespace

// ---- TqorCrossView

void TqorCrossView::DeclareClass(TDeclare& c) {
    c.Name("TqorCrossView");
}

QString TqorCrossView::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obCross"));
}

void TqorCrossView::SetCellLevels(int value) {
    // The inherited setter runs first, and the names follow CellLevels() rather than value, so
    // they match whatever level count the setter kept.
    inherited::SetCellLevels(value);
    NameFields(CellFields(), QStringLiteral("Cell"), CellLevels());
}

void TqorCrossView::SetColumnLevels(int value) {
    inherited::SetColumnLevels(value);
    NameFields(ColumnFields(), QStringLiteral("Column"), ColumnLevels());
}

void TqorCrossView::SetRowLevels(int value) {
    inherited::SetRowLevels(value);
    NameFields(RowFields(), QStringLiteral("Row"), RowLevels());
}

bool TqorCrossView::IsCrossValid() const {
    // A script cross-tab needs at least one cell level; zero row or column levels are accepted.
    return CellLevels() > 0 && RowLevels() >= 0 && ColumnLevels() >= 0;
}

// ---- TqorDBCrossView

void TqorDBCrossView::DeclareClass(TDeclare& c) {
    using X = TqorDBCrossView;
    c.Name("TqorDBCrossView");
    c.Property("CellFields", &X::CellFields, &X::SetCellFields);
    c.Property("ColumnFields", &X::ColumnFields, &X::SetColumnFields);
    c.Property("DataSet", &X::DataSet, &X::SetDataSet);
    c.Property("DataSetName", &X::DataSetName, &X::SetDataSetName);
    c.Property("RowFields", &X::RowFields, &X::SetRowFields);
}

QString TqorDBCrossView::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obDBCross"));
}

bool TqorDBCrossView::IsCrossValid() const {
    // Valid only with a dataset, at least one cell level, and exactly one field line per level;
    // for example, 2 row levels need exactly 2 lines in RowFields.
    return DataSet() && CellLevels() > 0 && RowFields()->Count() == RowLevels() &&
           ColumnFields()->Count() == ColumnLevels() && CellFields()->Count() == CellLevels();
}

void TqorDBCrossView::FillMatrix() {
    TqorDataSet* dataSet = DataSet();
    auto* report = ObjectAs<TqorReport>(Report());
    if (!dataSet) return;
    // The arrays are sized once from the level counts and overwritten for each record; read fills
    // them by index from the matching field lines.
    TqorVariantArray rows(static_cast<size_t>(RowLevels())), columns(static_cast<size_t>(ColumnLevels())),
        cells(static_cast<size_t>(CellLevels()));
    TObjectPtr<TStringList> names(Construct<TStringList>());
    dataSet->Open();
    dataSet->GetFieldList(names.get());
    // Field names are matched whatever their letter case.
    names->SetCaseSensitive(false);
    names->SetSorted(true);

    // A line that names a field takes the field's value; any other line is an expression.
    auto read = [&](TStrings* lines, TqorVariantArray& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            const QString line = lines->Strings(static_cast<int>(i));
            int found = -1;
            if (names->Find(line, found))
                values[i] = dataSet->GetValue(names->Strings(found));
            else
                values[i] = report ? report->Calc(line) : Null();
        }
    };
    dataSet->First();
    while (!dataSet->Eof()) {
        // A terminated report ends the walk early, and the values added so far stay in the matrix.
        if (report && report->Terminated()) break;
        read(RowFields(), rows);
        read(ColumnFields(), columns);
        read(CellFields(), cells);
        AddValue(rows, columns, cells);
        dataSet->Next();
    }
}

// ---- registration

void qorCrossInitialize() {
    // The static initialiser makes the registration run once, however often qorCrossInitialize is
    // called.
    static const bool done = [] {
        qorObjects()->RegisterObject1(TqorCrossView::StaticClass(), nullptr, QString(), QString(), 0, 127,
                                      {ctReport, ctDMP});
        qorObjects()->RegisterObject1(TqorDBCrossView::StaticClass(), nullptr, QString(), QString(), 0, 122,
                                      {ctReport, ctDMP});
        // The parameter list of a handler of each event, per script language.
        const QString lineBreak = QStringLiteral("\r\n");
        // Each string pairs a language name with a handler's parameter list. Each list is joined
        // with CR LF into one resource entry per event type.
        const QStringList printCell = {
            "ZidadoZurivo=(Memo: TqorMemoView; RowIndex, ColumnIndex, CellIndex: Integer; RowValues, "
            "ColumnValues, Value: Variant);",
            "Z++Ozerer=(TqorMemoView Memo, int RowIndex, int ColumnIndex, int CellIndex, variant RowValues, "
            "variant ColumnValues, variant Value)",
            "DirazOzirez=(Memo, RowIndex, ColumnIndex, CellIndex, RowValues, ColumnValues, Value)",
            "JScript=(Memo, RowIndex, ColumnIndex, CellIndex, RowValues, ColumnValues, Value)"};
        const QStringList printHeader = {
            "ZidadoZurivo=(Memo: TqorMemoView; HeaderIndexes, HeaderValues, Value: Variant);",
            "Z++Ozerer=(TqorMemoView Memo, variant HeaderIndexes, variant HeaderValues, variant Value)",
            "DirazOzirez=(Memo, HeaderIndexes, HeaderValues, Value)",
            "JScript=(Memo, HeaderIndexes, HeaderValues, Value)"};
        const QStringList calcWidth = {
            "ZidadoZurivo=(ColumnIndex: Integer; ColumnValues: Variant; var Width: Extended);",
            "Z++Ozerer=(int ColumnIndex, variant ColumnValues, float &Width)",
            "DirazOzirez=(ColumnIndex, ColumnValues, byref Width)",
            "JScript=(ColumnIndex, ColumnValues, &Width)"};
        const QStringList calcHeight = {
            "ZidadoZurivo=(RowIndex: Integer; RowValues: Variant; var Height: Extended);",
            "Z++Ozerer=(int RowIndex, variant RowValues, float &Height)",
            "DirazOzirez=(RowIndex, RowValues, byref Height)", "JScript=(RowIndex, RowValues, &Height)"};
        qorResources()->Add(QStringLiteral("TqorPrintCellEvent"), printCell.join(lineBreak));
        qorResources()->Add(QStringLiteral("TqorPrintHeaderEvent"), printHeader.join(lineBreak));
        qorResources()->Add(QStringLiteral("TqorCalcWidthEvent"), calcWidth.join(lineBreak));
        qorResources()->Add(QStringLiteral("TqorCalcHeightEvent"), calcHeight.join(lineBreak));

        // The converter hook rejects any object that is not a cross-tab. For a cross-tab, it
        // copies the nested objects and fills memo list slot i with the memos of kind i, so the
        // slot order follows TqorCrossMemoKind.
        qorConverterAddIns().CrossTab = [](TqorComponent* object, TqorCrossTabParts& parts) {
            auto* cross = ObjectAs<TqorCustomCrossView>(object);
            if (!cross) return false;
            parts.NestedObjects = cross->GetNestedObjects();
            for (size_t i = 0; i < parts.MemoLists.size(); ++i) {
                parts.MemoLists[i].clear();
                for (TqorCustomMemoView* memo : cross->MemoList(static_cast<TqorCrossMemoKind>(i)))
                    parts.MemoLists[i].append(memo);
            }
            return true;
        };
        return true;
    }();
    (void)done;
}
