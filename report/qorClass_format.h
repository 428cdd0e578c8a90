#pragma once
// `TqorFormat`: the display format of the values a text object prints (numbers by a picture or
// a directive, dates by a date pattern, Booleans as one of two texts), and `qorFormatValue`,
// which applies one. Part of report/qorClass.h; include that.
//
//     TqorFormat f;
//     f.SetKind(fkNumeric);
//     f.SetFormatStr("#,##0.00");
//     f.SetDecimalSeparator(",");
//     f.SetThousandSeparator(".");
//     qorFormatValue(Variant(1234.5), f);   // "1.234,50"

enum TqorFormatKind { fkText, fkNumeric, fkDateTime, fkBoolean };
template <>
const TTypeInfo* TypeInfoOf<TqorFormatKind>();

class TqorFormat : public TPublished<TqorFormat, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);

    // From another format: both separators, the pattern and the kind.
    void Assign(TPersistent* source) override;

    const QString& DecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(const QString& value) { FDecimalSeparator = value; }
    const QString& ThousandSeparator() const { return FThousandSeparator; }
    void SetThousandSeparator(const QString& value) { FThousandSeparator = value; }
    const QString& FormatStr() const { return FFormatStr; }
    void SetFormatStr(const QString& value) { FFormatStr = value; }
    TqorFormatKind Kind() const { return FKind; }
    void SetKind(TqorFormatKind value) { FKind = value; }

private:
    QString FDecimalSeparator;
    QString FThousandSeparator;
    QString FFormatStr;
    TqorFormatKind FKind = fkText;
};

// The value as text by the format. Null gives ""; fkText the value's plain text. Numbers use
// the picture routine when the pattern holds "#" or starts with "0", else the checked `Format`
// (as an integer for "d" and "u" directives, as a float otherwise), then the format's own
// separators; dates use the date pattern; Booleans the text after the pattern's first comma
// when True, the text before it otherwise. A pattern that does not fit the value gives the
// value's plain text: formatting never raises.
QString qorFormatValue(const Variant& value, const TqorFormat& format);
