// The converter of older-edition templates: which templates it converts, the colour
// conversion of views, text objects, frames and the add-in objects' hooks.
#include "test_report_doubles.h"

#include "common/TestSupport.h"
#include "platform/Streams.h"
#include "report/ConverterQO3toQOFMX.h"
#include "report/qorClass_report_pages.h"

namespace {

// Stand-ins for the add-in objects: a gradient with its two colours and a cross-tab with memo
// lists that are not in the report's object list.
class TTestGradient : public TPublished<TTestGradient, TqorView> {
public:
    // BeginColor and EndColor are published with the alpha-colour type, so a template's attributes
    // load into them.
    static void DeclareClass(TDeclare& c) {
        c.Name("TTestGradient");
        c.Property("BeginColor", &TTestGradient::BeginColor, &TTestGradient::BeginColor)
            .Type(AlphaColorTypeInfo());
        c.Property("EndColor", &TTestGradient::EndColor, &TTestGradient::EndColor).Type(AlphaColorTypeInfo());
    }
    using TPublished::TPublished;
    TAlphaColor BeginColor = 0xFFFFFFFF;
    TAlphaColor EndColor = 0xFF808080;
};

class TTestCross : public TPublished<TTestCross, TqorView> {
public:
    // Only Color is published. The memos and the nested shape are reachable only through the
    // CrossTab hook.
    static void DeclareClass(TDeclare& c) {
        c.Name("TTestCross");
        c.Property("Color", &TqorView::Color, &TqorView::SetColor).Type(AlphaColorTypeInfo());
    }
    // Each of the seven memos and the nested shape starts with colour 255, so after conversion
    // each should read 0xFFFF0000. The nested shape is constructed with Memos[1] as its owner.
    explicit TTestCross(TComponent* owner = nullptr) : TPublished(owner) {
        for (auto& memo : Memos) {
            memo.reset(Construct<TqorMemoView>());
            memo->SetColor(255);
        }
        Nested.reset(Construct<TqorShapeView>(Memos[1].get()));
        Nested->SetColor(255);
    }
    std::array<TObjectPtr<TqorMemoView>, 7> Memos;
    TObjectPtr<TqorShapeView> Nested;
};

class ConverterTest : public ReportObjectTest {
protected:
    static void SetUpTestSuite() {
        ReportObjectTest::SetUpTestSuite();
        RegisterClasses({TTestGradient::StaticClass(), TTestCross::StaticClass()});
        qorConverterInitialize();
    }
    void SetUp() override {
        ReportObjectTest::SetUp();
        report->EngineOptions()->SetNewSilentMode(simReThrow);
    }
    // Prepends an XML declaration, encodes the text as UTF-8 and loads it into the fixture's
    // report.
    void LoadText(const QString& xml) {
        TBytesStream stream("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n" + xml.toUtf8());
        report->LoadFromStream(stream);
    }
    // Serialises the current report to bytes so two saves can be compared exactly.
    QByteArray Saved() {
        TMemoryStream stream;
        report->SaveToStream(stream);
        return stream.Bytes();
    }
    template <typename T>
    T* Object(const QString& name) {
        return ObjectAs<T>(report->FindObject(name));
    }
};

// An older colour 0x00BBGGRR becomes 0xFFRRGGBB: the bytes are swapped and alpha is forced to FF.
// For example, 0x00123456 becomes 0xFF563412. The top byte of the older value is dropped, so
// 0xAB00FF00 becomes 0xFF00FF00.
TEST_F(ConverterTest, ColourConversion) {
    const std::pair<uint32_t, TAlphaColor> cases[] = {{0x000000FF, 0xFFFF0000}, {0x00123456, 0xFF563412},
                                                      {0, 0xFF000000},          {0xAB00FF00, 0xFF00FF00},
                                                      {0x1FFFFFFF, 0xFFFFFFFF}, {0x00FF0000, 0xFF0000FF}};
    for (const auto& [older, converted] : cases)
        EXPECT_EQ(TqorConverterEventsNew::ConvertColor(older), converted) << std::hex << older;
}

// Loading an older-edition file converts its colours and then marks the report with IsFMXReport.
TEST_F(ConverterTest, OlderTemplateLoadsWithItsColoursConverted) {
    ASSERT_TRUE(report->LoadFromFile(qortest::dataPath("report/older_edition.qo3")));
    EXPECT_TRUE(report->ReportOptions()->IsFMXReport);

    auto* memo1 = Object<TqorMemoView>("Memo1");
    ASSERT_NE(memo1, nullptr);
    EXPECT_EQ(memo1->Color(), 0xFFFF0000u);
    EXPECT_EQ(memo1->Font()->Color(), 0xFF000000u);
    EXPECT_EQ(memo1->Highlight()->Color(), 0xFF000000u); // 0 is converted too

    auto* memo2 = Object<TqorMemoView>("Memo2");
    EXPECT_EQ(memo2->Color(), 0u); // the older edition's "no colour"
    EXPECT_EQ(memo2->Font()->Color(), 0xFF0000FFu);
    EXPECT_EQ(memo2->Highlight()->Color(), 0xFF00FF00u); // converted once, not twice
    TqorFrame* frame = memo2->Frame();
    EXPECT_EQ(frame->Color(), 0xFF808080u);
    EXPECT_EQ(frame->LeftLine()->Color(), 0xFFFF0000u);
    EXPECT_EQ(frame->TopLine()->Color(), 0xFF008000u);
    EXPECT_EQ(frame->RightLine()->Color(), 0xFF0000FFu);
    EXPECT_EQ(frame->BottomLine()->Color(), 0xFF563412u);

    EXPECT_EQ(Object<TqorShapeView>("Shape1")->Color(), 0xFF563412u);
    EXPECT_EQ(Object<TqorShapeView>("Shape2")->Color(), 0u);
}

// The save carries IsFMXReport="True". Reloading it leaves the colours alone, since 0xFFFF0000 is
// not swapped again, and saving again gives identical bytes. A template marked like this from the
// start keeps its raw 255.
TEST_F(ConverterTest, TemplatesOfThisSystemAndConvertedOnesAreNotConverted) {
    ASSERT_TRUE(report->LoadFromFile(qortest::dataPath("report/older_edition.qo3")));
    const QByteArray once = Saved();
    EXPECT_TRUE(once.contains("ReportOptions.IsFMXReport=\"True\""));
    TBytesStream stream(once);
    report->LoadFromStream(stream);
    EXPECT_EQ(Object<TqorMemoView>("Memo1")->Color(), 0xFFFF0000u);
    EXPECT_EQ(Object<TqorMemoView>("Memo2")->Frame()->TopLine()->Color(), 0xFF008000u);
    EXPECT_EQ(Saved(), once);

    LoadText(R"(<TqorReport ReportOptions.IsFMXReport="True"><TqorDataPage Name="P">)"
             R"(<TqorShapeView Name="S" Color="255"/></TqorDataPage></TqorReport>)");
    EXPECT_EQ(Object<TqorShapeView>("S")->Color(), 255u);
}

// Outer's own colour 255 becomes red. Inner follows its parent's font, so it shows the same red
// without a second conversion, and it still has ParentFont set.
TEST_F(ConverterTest, FontsFollowingAParentViewAreConvertedOnce) {
    LoadText(
        R"(<TqorReport><TqorDataPage Name="P"><TqorMemoView Name="Outer" ParentFont="False" Font.Color="255">)"
        R"(<TqorMemoView Name="Inner"/></TqorMemoView></TqorDataPage></TqorReport>)");
    EXPECT_EQ(Object<TqorMemoView>("Outer")->Font()->Color(), 0xFFFF0000u);
    EXPECT_EQ(Object<TqorMemoView>("Inner")->Font()->Color(), 0xFFFF0000u);
    EXPECT_TRUE(Object<TqorMemoView>("Inner")->ParentFont());
}

TEST_F(ConverterTest, AddInObjectsConvertThroughTheirHooks) {
    TqorConverterAddIns& addIns = qorConverterAddIns();
    // The hook hands the converter pointers to the two colour fields. It returns false for any
    // object that is not a TTestGradient.
    addIns.Gradient = [](TqorComponent* object, TAlphaColor*& begin, TAlphaColor*& end) {
        auto* gradient = ObjectAs<TTestGradient>(object);
        if (!gradient) return false;
        begin = &gradient->BeginColor;
        end = &gradient->EndColor;
        return true;
    };
    // The hook hands over objects the converter cannot reach through the report: the nested shape,
    // and each memo in its own memo list.
    addIns.CrossTab = [](TqorComponent* object, TqorCrossTabParts& parts) {
        auto* cross = ObjectAs<TTestCross>(object);
        if (!cross) return false;
        parts.NestedObjects.append(cross->Nested.get());
        for (size_t i = 0; i < cross->Memos.size(); ++i)
            parts.MemoLists[i].append(cross->Memos[i].get());
        return true;
    };
    LoadText(
        R"(<TqorReport><TqorDataPage Name="P"><TTestGradient Name="G" BeginColor="255" EndColor="65280"/>)"
        R"(<TTestCross Name="X" Color="16711680"/></TqorDataPage></TqorReport>)");
    // The hooks are reset right after loading so that later tests convert without them.
    addIns = TqorConverterAddIns();

    auto* gradient = Object<TTestGradient>("G");
    // Here 255 (0x0000FF) becomes red and 65280 (0x00FF00) stays green. The cross's 16711680
    // (0xFF0000) becomes 0xFF0000FF, blue.
    EXPECT_EQ(gradient->BeginColor, 0xFFFF0000u);
    EXPECT_EQ(gradient->EndColor, 0xFF00FF00u);
    auto* cross = Object<TTestCross>("X");
    EXPECT_EQ(cross->Color(), 0xFF0000FFu);
    for (const auto& memo : cross->Memos) {
        EXPECT_EQ(memo->Color(), 0xFFFF0000u);
        EXPECT_EQ(memo->Highlight()->Color(), 0xFF000000u);
    }
    EXPECT_EQ(cross->Nested->Color(), 0xFFFF0000u);
}

} // namespace
