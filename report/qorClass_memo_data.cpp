// TqorCustomMemoView: the print cycle (expressions, formats, highlight, hidden zeros and
// repeated values, overflow into another text object) and the draw-time macros.
#include "report/qorClass.h"

#include "platform/ObjectsNames.h"
#include "report/qorClass_dataset.h"

namespace {

// Not a string and equal to 0; values that do not compare with a number are not zero.
bool IsHiddenZero(const Variant& value) {
    if (value.IsString()) return false;
    try {
        return value == Variant(0);
    } catch (const Exception&) {
        return false;
    }
}

// The format given after " #" in an expression: its first character chooses the kind.
void ParseFormat(QString spec, TqorFormat& format) {
    const QChar kind = spec.isEmpty() ? QChar() : spec[0].toUpper();
    if (kind == u'N') {
        format.SetKind(fkNumeric);
        // ",", "-" and "." all separate the decimals in the pattern; the last one written is
        // the separator printed.
        for (QChar& c : spec)
            if (c == u',' || c == u'-' || c == u'.') {
                format.SetDecimalSeparator(QString(c));
                c = u'.';
            }
    } else if (kind == u'D' || kind == u'T') {
        format.SetKind(fkDateTime);
    } else if (kind == u'B') {
        format.SetKind(fkBoolean);
    }
    format.SetFormatStr(spec.mid(1, 255));
}

} // namespace

void TqorCustomMemoView::BeforePrint() {
    inherited::BeforePrint();
    // An object bound to a field keeps the field's value until the next GetData.
    if (!IsDataField()) FTempMemo = Text();
}

void TqorCustomMemoView::AfterPrint() {
    if (!IsDataField()) SetText(FTempMemo);
    if (FFlowIn.Active) {
        FFlowIn.Active = false;
        FAllowExpressions = FFlowIn.AllowExpressions;
        SetText(FFlowIn.Text);
    }
    inherited::AfterPrint();
}

void TqorCustomMemoView::GetData() {
    inherited::GetData();
    TqorReport* report = OwnerReport();
    if (IsDataField())
        GetFieldData();
    else if (FAllowExpressions)
        SetText(ExpandText(Text()));
    if (report) report->SetLocalValue(FValue);

    FHighlight->SetActive(false);
    if (!FHighlight->Condition().isEmpty() && report)
        FHighlight->SetActive(report->Calc(FHighlight->Condition()).AsBoolean());

    if (FSuppressRepeated) {
        const QString text = Text();
        // An emptied text leaves the last value: a run of equal values prints only the first.
        if (FLastValue.IsString() && FLastValue.AsString() == text)
            SetText(QString());
        else
            FLastValue = text;
    }

    if (FFlowTo && FFlowTo != this) {
        InitPart();
        DrawPart();
        FFlowTo->ReceiveFlow(FPartMemo);
    }
}

void TqorCustomMemoView::GetFieldData() {
    TqorDataSet* dataSet = DataSet();
    if (dataSet->IsBlobField(DataField())) {
        dataSet->AssignBlobTo(DataField(), FMemo.get());
        return;
    }
    FValue = dataSet->GetValue(DataField());
    SetText(FDisplayFormat->Kind() == fkText ? dataSet->GetDisplayText(DataField()) : FormatData(FValue));
    if (FHideZeros && IsHiddenZero(FValue)) SetText(QString());
}

QString TqorCustomMemoView::DesignText() const {
    if (!IsDataField()) return Text();
    return u'[' + DataSet()->UserName() + QStringLiteral(".\"") + DataField() + QStringLiteral("\"]");
}

void TqorCustomMemoView::ReceiveFlow(const QString& text) {
    if (!FFlowIn.Active) {
        FFlowIn.Active = true;
        FFlowIn.AllowExpressions = FAllowExpressions;
        FFlowIn.Text = Text();
    }
    SetText(text);
    FAllowExpressions = false;
}

QString TqorCustomMemoView::ExpandText(const QString& text) {
    const QStringView delimiters(FExpressionDelimiters);
    const qsizetype comma = delimiters.indexOf(u',');
    const QStringView open = comma < 0 ? delimiters : delimiters.left(comma);
    const QStringView close = comma < 0 ? QStringView() : delimiters.mid(comma + 1, 255);
    if (open.isEmpty() || !text.contains(open)) return text;
    return qorExpandDelimited(text, open, close,
                              [this](const QString& expression) { return CalcAndFormat(expression); });
}

QString TqorCustomMemoView::CalcAndFormat(const QString& expression) {
    QString expr = expression;
    std::unique_ptr<TqorFormat, TObjectDeleter> format;
    if (const qsizetype at = expression.indexOf(u" #"); at >= 0) {
        const QString spec = expression.mid(at + 2);
        // A " #" followed by a closing parenthesis belongs to the expression.
        if (!spec.contains(u')')) {
            expr = expression.left(at);
            format.reset(Construct<TqorFormat>());
            ParseFormat(spec, *format);
        }
    }
    if (SameName(expr, u"TOTALPAGES#"))
        FValue = QStringLiteral("[TotalPages#]");
    else if (SameName(expr, u"COPYNAME#"))
        FValue = QStringLiteral("[CopyName#]");
    else if (TqorReport* report = OwnerReport())
        FValue = report->Calc(expr);
    else
        FValue = Null();
    if (FHideZeros && IsHiddenZero(FValue)) return QString();
    return FormatData(FValue, format.get());
}

void TqorCustomMemoView::ExtractMacros() {
    if (!FAllowExpressions) return;
    QString text = Text();
    bool changed = false;
    if (const qsizetype at = text.indexOf(u"[TOTALPAGES#]", 0, Qt::CaseInsensitive); at >= 0) {
        text.replace(at, 13, QString::number(TotalPages));
        changed = true;
    }
    if (const qsizetype at = text.indexOf(u"[COPYNAME#]", 0, Qt::CaseInsensitive); at >= 0) {
        const TqorVariables* globals = qorGlobalVariables();
        const int index = globals->IndexOf(QStringLiteral("CopyName") + QString::number(CopyNo));
        text.replace(at, 11, index < 0 ? QString() : VarToStr(globals->Items(index)->Value()));
        changed = true;
    }
    if (changed) SetText(text);
}
