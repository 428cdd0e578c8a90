// Text and picture objects bound to dataset fields: values, display formats, hidden zeros,
// blobs, the designer's field reference and the binding by name.
#include "test_memo_support.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Streams.h"
#include "report/qorClass_dataset.h"

namespace {

// A dataset whose field "Pic" is a blob holding `Blob`; other fields answer by name.
class TBlobDataSet : public TPublished<TBlobDataSet, TqorDataSet> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TBlobDataSet"); }
    using TPublished::TPublished;
    // Only the name "Pic" counts as a blob; every other name is answered through GetValue and
    // GetDisplayText.
    bool IsBlobField(const QString& name) override { return name == "Pic"; }
    // The blob goes to whatever the caller hands in: a stream gets the raw bytes, and a string
    // list gets them as UTF-8 text. This lets a picture and a memo read the same field.
    void AssignBlobTo(const QString&, TObject* obj) override {
        if (auto* stream = ObjectAs<TStream>(obj)) stream->WriteBuffer(Blob);
        if (auto* lines = ObjectAs<TStrings>(obj)) lines->SetText(QString::fromUtf8(Blob));
    }
    // An unset name gives Null rather than throwing, so binding to a field with no value still
    // prints.
    Variant GetValue(const QString& name) override { return Values.value(name, Null()); }
    // The angle brackets show whether a memo printed the display text or formatted the raw value.
    // For example, 1234.5 shows as "<1234.5>".
    QString GetDisplayText(const QString& name) override { return "<" + VarToStr(GetValue(name)) + ">"; }
    QByteArray Blob;
    QMap<QString, Variant> Values;
};

class MemoDataTest : public MemoTest {
protected:
    void SetUp() override {
        MemoTest::SetUp();
        // The report owns the dataset, so binding by name and freeing can find it through the
        // report.
        data = Construct<TBlobDataSet>(report.get());
        data->SetUserName("Customers");
    }
    TBlobDataSet* data = nullptr;
};

TEST_F(MemoDataTest, BoundTextTakesTheFieldsValue) {
    // With invariant settings, 1234.5 prints with a period and "#,##0.00" groups with commas,
    // whatever the machine's locale.
    FormatSettingsScope invariant(TFormatSettings::Invariant());
    data->Values["Total"] = 1234.5;
    data->Values["Zero"] = 0;
    data->Values["Name"] = "0";
    // Unbound, "[1+1]" would print its result. Once bound, the field replaces the expression
    // entirely.
    TqorMemoView* memo = Make("[1+1]");
    memo->SetDataSet(data);
    memo->SetDataField("Total");
    EXPECT_EQ(memo->DataSetName(), "Customers");
    EXPECT_EQ(Print(memo), "<1234.5>");      // the display text, not the expression
    EXPECT_EQ(memo->Text(), "<1234.5>\r\n"); // kept until the next GetData
    EXPECT_EQ(memo->Value(), Variant(1234.5));

    // A numeric format is applied to the raw value, not the display text: 1234.5 becomes
    // "1,234.50" without brackets.
    memo->DisplayFormat()->SetKind(fkNumeric);
    memo->DisplayFormat()->SetFormatStr("#,##0.00");
    EXPECT_EQ(Print(memo), "1,234.50");

    // With HideZeros on and a numeric kind, the number 0 prints as nothing.
    memo->SetHideZeros(true);
    memo->SetDataField("Zero");
    EXPECT_EQ(Print(memo), "");
    memo->SetDataField("Name"); // a text 0 is no number
    // Under the text kind the display text "<0>" is printed unchanged.
    memo->DisplayFormat()->SetKind(fkText);
    EXPECT_EQ(Print(memo), "<0>");

    // The memo reads a blob through a string list, so the "\n" comes back as "\r\n"; Print drops
    // only the final break.
    data->Blob = "first\nsecond";
    memo->SetDataField("Pic");
    EXPECT_EQ(Print(memo), "first\r\nsecond");
}

TEST_F(MemoDataTest, DesignerShowsTheFieldReference) {
    // Each call draws at scale 1 into a fresh white 300 by 40 image. EndScene runs before
    // returning so all painting has reached the image.
    const auto draw = [](TqorMemoView* memo) {
        QImage image(300, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        TCanvas canvas(&image);
        memo->Draw(&canvas, 1, 1, 0, 0);
        canvas.EndScene();
        return image;
    };
    TqorMemoView* bound = Make("text", 0, 0, 200, 20);
    bound->SetDataSet(data);
    bound->SetDataField("Name");
    bound->SetIsDesigning(true);
    TqorMemoView* reference = Make("[Customers.\"Name\"]", 0, 0, 200, 20);
    // With expressions off, the brackets print as literal text, giving the picture a bound memo
    // must match in the designer.
    reference->SetAllowExpressions(false);
    EXPECT_EQ(draw(bound), draw(reference));
    EXPECT_EQ(bound->Text(), "text\r\n"); // the text itself stays
}

TEST_F(MemoDataTest, BindingByNameAndUnbindingOnRemoval) {
    TqorMemoView* memo = Make("x");
    // The lookup ignores case, while DataSetName returns the dataset's own spelling.
    memo->SetDataSetName("customers");
    EXPECT_EQ(memo->DataSet(), data);
    EXPECT_EQ(memo->DataSetName(), "Customers");
    memo->SetDataSetName("Nobody"); // no such dataset: the binding stays
    EXPECT_EQ(memo->DataSet(), data);
    // Only an empty name clears the binding.
    memo->SetDataSetName("");
    EXPECT_EQ(memo->DataSet(), nullptr);

    memo->SetDataSet(data);
    TqorXMLSerializer serializer;
    serializer.SetOwner(report.get());
    const QString text = serializer.ObjToXML(memo);
    // The file form keeps the binding by the dataset's name, not by a pointer.
    EXPECT_TRUE(text.contains(R"(DataSetName="Customers")")) << text.toStdString();

    // Freeing the dataset unbinds the memo, so no dangling pointer remains.
    FreeObject(data);
    EXPECT_EQ(memo->DataSet(), nullptr);
    EXPECT_FALSE(memo->IsDataField());
    EXPECT_EQ(memo->DataSetName(), "Customers"); // the name stays for a later binding
}

TEST_F(MemoDataTest, PictureFromABlobField) {
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(3, 2));
    bitmap->Clear(0xFF00FF00);
    const QByteArray png = bitmap->SaveToData("PNG");
    auto* picture = Construct<TqorPictureView>(page);
    picture->SetDataSet(data);
    picture->SetDataField("Pic");

    // The second blob puts an eight-byte prefix before the PNG, whose last four bytes hold the
    // PNG's length in native byte order. Loading must give the same 3 by 2 picture with or without
    // the prefix.
    QByteArray headed(8, 0);
    headed[0] = 1;
    headed[3] = 1;
    const uint32_t length = uint32_t(png.size());
    memcpy(headed.data() + 4, &length, 4);
    for (const QByteArray& blob : {png, headed + png}) {
        data->Blob = blob;
        picture->GetData();
        EXPECT_EQ(std::pair(picture->Picture()->Width(), picture->Picture()->Height()), std::pair(3, 2));
    }
    // An empty blob leaves an empty picture and does not throw.
    data->Blob.clear();
    picture->GetData();
    EXPECT_TRUE(picture->Picture()->IsEmpty());
    // Bytes that form no image make GetData throw.
    data->Blob = "no picture at all";
    EXPECT_THROW(picture->GetData(), EBitmapLoadingFailed);
}

} // namespace
