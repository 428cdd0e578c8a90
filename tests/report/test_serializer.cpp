// The object serializer over report objects: attribute texts, trees, references, errors.
#include "report_fixture.h"

#include "foundation/qorXML.h"
#include "platform/Streams.h"

namespace {

// Fixture: each test gets a fresh report named Report1 holding one page, Page1.
class SerializerTest : public ReportTest {
protected:
    void SetUp() override {
        report = TObjectPtr<TTestReport>(Construct<TTestReport>());
        report->SetName(QStringLiteral("Report1"));
        page = Construct<TTestPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
    }
    // Constructs a T under `parent` and names it.
    template <typename T>
    T* Make(TqorComponent* parent, const QString& name) {
        T* object = Construct<T>(parent);
        object->SetName(name);
        return object;
    }
    QString Errors(const TqorXMLSerializer& s) const { return s.Errors()->Text(); }

    TObjectPtr<TTestReport> report;
    TTestPage* page = nullptr;
};

// ObjToXML writes each attribute with a leading space. Nested properties get dotted names, special
// characters become numeric entities, the trailing line break of Lines is dropped, and references
// are written by name.
TEST_F(SerializerTest, WorkedExampleAttributeTextAndLine) {
    auto* memo2 = Make<TTestView>(page, QStringLiteral("Memo2"));
    auto* obj = Make<TTestObject>(page, QStringLiteral("Obj1"));
    obj->Caption = QStringLiteral("A<B");
    obj->Count = 3;
    obj->Size = 1.5;
    obj->ExampleFont()->Name = QStringLiteral("Arial");
    obj->ExampleFont()->Size = 10;
    obj->Lines()->SetText(QStringLiteral("x\r\ny\r\n"));
    obj->Source = memo2;

    TqorXMLSerializer s;
    // With the report as owner, the reference is written as the plain name Memo2.
    s.SetOwner(report.get());
    const QString expected = QStringLiteral(R"( Caption="A&#60;B" Count="3" Size="1.5" Font.Name="Arial")"
                                            R"( Font.Size="10" Lines.Text="x&#13;&#10;y" Source="Memo2")");
    EXPECT_EQ(s.ObjToXML(obj), expected);

    // Written as the childless child of its root, with indentation.
    FreeObject(memo2);
    obj->Source = nullptr;
    TMemoryStream stream;
    TqorXMLSerializer writer(&stream);
    writer.WriteRootComponent(page, true);
    const QByteArray text = stream.Bytes();
    // The child is written with a CR LF before it and two spaces of indentation.
    EXPECT_TRUE(text.contains("\r\n  <TTestObject Name=\"Obj1\" Caption=\"A&#60;B\" Count=\"3\" Size=\"1.5\" "
                              "Font.Name=\"Arial\" Font.Size=\"10\" Lines.Text=\"x&#13;&#10;y\"/>\r\n"))
        << text.constData();
}

TEST_F(SerializerTest, TreeRoundTripKeepsValuesReferencesAndOrder) {
    auto* band = Make<TTestBand>(page, QStringLiteral("Band1"));
    // Odd fractional bounds check that floating-point values are written without loss.
    band->SetBounds(0, 20.25, 718.110236220472, 18.9);
    auto* memo = Make<TTestMemo>(band, QStringLiteral("Memo1"));
    memo->SetBounds(1e-7, 2, 100, 18.9);
    memo->Text = QStringLiteral("Line \"1\"\r\n<b>&2</b>\r\n");
    memo->Font()->SetName(QStringLiteral("Times New Roman"));
    memo->Font()->SetColor(0xFFFF0000);
    memo->Font()->SetSize(10.5);
    memo->SetRestrictions({rfDontMove, rfDontEdit});
    auto* second = Make<TTestMemo>(band, QStringLiteral("Memo2"));
    // FlowTo points at Memo2, which is written after Memo1. The reference can only be resolved
    // once the whole tree is read.
    memo->FlowTo = second;
    second->Align = baClient;
    auto* obj = Make<TTestObject>(page, QStringLiteral("Obj1"));
    obj->Lines()->SetText(QStringLiteral("a\r\nb"));
    // A reference across branches: Obj1 sits under the page, Memo1 under the band.
    obj->Source = memo;

    TMemoryStream stream;
    report->SaveToStream(stream);
    // Rewound, because the save leaves the position at the end.
    stream.SetPosition(0);
    TObjectPtr<TTestReport> copy(Construct<TTestReport>());
    copy->LoadFromStream(stream);
    EXPECT_EQ(copy->Errors.Count(), 0) << copy->Errors.Text().toStdString();

    auto* memo1 = ObjectAs<TTestMemo>(copy->FindObject(QStringLiteral("Memo1")));
    ASSERT_NE(memo1, nullptr);
    EXPECT_EQ(memo1->Parent()->Name(), QStringLiteral("Band1"));
    EXPECT_EQ(memo1->Owner(), copy.get());
    EXPECT_EQ(memo1->Left(), 1e-7L);
    EXPECT_DOUBLE_EQ(double(memo1->Height()), 18.9);
    EXPECT_EQ(memo1->Text, QStringLiteral("Line \"1\"\r\n<b>&2</b>")); // the last line break is not stored
    EXPECT_EQ(memo1->Font()->Name(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(memo1->Font()->Size(), 10.5f);
    EXPECT_EQ(memo1->Font()->Color(), 0xFFFF0000u);
    // A memo whose font was set in code loads with ParentFont false.
    EXPECT_FALSE(memo1->ParentFont());
    EXPECT_EQ(memo1->Restrictions(), TqorRestrictions({rfDontMove, rfDontEdit}));
    EXPECT_EQ(memo1->FlowTo, copy->FindObject(QStringLiteral("Memo2")));
    EXPECT_EQ(ObjectAs<TTestMemo>(memo1->FlowTo)->Align, baClient);
    auto* obj1 = ObjectAs<TTestObject>(copy->FindObject(QStringLiteral("Obj1")));
    EXPECT_EQ(obj1->Source, memo1);
    EXPECT_EQ(obj1->Lines()->Text(), QStringLiteral("a\r\nb\r\n"));
    QStringList order;
    for (TqorComponent* c : copy->AllObjects())
        order << c->Name();
    // Objects come back in document order, depth first.
    EXPECT_EQ(order.join(u','), QStringLiteral("Page1,Band1,Memo1,Memo2,Obj1"));

    // Writing the copy gives the same document.
    TMemoryStream again;
    copy->SaveToStream(again);
    // Compared as std::string so a failure prints both documents.
    EXPECT_EQ(again.Bytes().toStdString(), stream.Bytes().toStdString());
}

TEST_F(SerializerTest, AttributeTextsWithTheirErrors) {
    // Each case applies one attribute text to a fresh object and compares the errors, joined by
    // '|'.
    struct Case {
        const char* text;
        const char* errors; // joined by '|'
    };
    const Case cases[] = {
        {R"(Count="abc")", "'abc' is not a valid integer value"},
        {R"(Count="4278190080")", "'4278190080' is not a valid integer value"},
        {R"(Count="$10" Caption="x&#38;y")", ""},
        {R"(Size="1,5" Visible="True")", ""},
        {R"(Size="1.5.1")", "'1.5.1' is not a valid floating point value"},
        {R"(Font.Name="Courier" Nothing.Name="x" Unknown="1")", ""},
        {R"(Caption="unterminated)", ""},
        {R"(Visible="7")", "Range check error"},
        {R"(Visible="Maybe")", "Invalid enumeration value: Maybe"},
        {R"(Source.Name="Renamed")", ""},
    };
    auto* other = Make<TTestView>(page, QStringLiteral("Other"));
    for (const Case& c : cases) {
        // A new Obj1 each round, freed at the end, so the name never clashes.
        auto* obj = Make<TTestObject>(page, QStringLiteral("Obj1"));
        obj->Source = other;
        TqorXMLSerializer s;
        s.SetOwner(report.get());
        s.XMLToObj(QString::fromUtf8(c.text), obj);
        EXPECT_EQ(s.Errors()->Text().trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("|")),
                  QString::fromUtf8(c.errors))
            << c.text;
        // Visible stays true in every case, including cases with bad values.
        EXPECT_TRUE(obj->Visible()) << c.text;
        EXPECT_EQ(other->Name(), QStringLiteral("Other")) << "a reference is never walked into";
        FreeObject(obj);
    }
    auto* obj = Make<TTestObject>(page, QStringLiteral("Obj1"));
    TqorXMLSerializer s;
    s.XMLToObj(
        QStringLiteral(
            R"(Count="$10" Caption="x&#38;y" Size="1,5" Font.Name="Courier" Lines.Text="a&#13;&#10;b")"),
        obj);
    EXPECT_EQ(obj->Count, 16);
    EXPECT_EQ(obj->Caption, QStringLiteral("x&y"));
    EXPECT_EQ(obj->Size, 1.5);
    EXPECT_EQ(obj->ExampleFont()->Name, QStringLiteral("Courier"));
    EXPECT_EQ(obj->Lines()->Count(), 2);
    s.XMLToObj(QStringLiteral(R"(Caption="end of text)"), obj);
    EXPECT_EQ(obj->Caption, QStringLiteral("end of text"));
}

TEST_F(SerializerTest, ShortNamesGoThroughTheObjectsSetters) {
    auto* memo = Make<TTestMemo>(page, QStringLiteral("Memo1"));
    auto* obj = Make<TTestObject>(page, QStringLiteral("Obj1"));
    TqorXMLSerializer s;
    // On a memo, l, t, w, h and x stand for Left, Top, Width, Height and Text. l goes through the
    // Left setter, which LeftCalls counts once.
    s.XMLToObj(QStringLiteral(R"(l="10.5" t="2" w="30" h="4" x="a&#13;&#10;b")"), memo);
    EXPECT_EQ(memo->LeftCalls, 1);
    EXPECT_EQ(memo->Left(), 10.5L);
    EXPECT_EQ(memo->Height(), 4.0L);
    EXPECT_EQ(memo->Text, QStringLiteral("a\r\nb"));
    // Short names on an object of another kind are ordinary (and unknown) names.
    s.XMLToObj(QStringLiteral(R"(x="text" u="more")"), obj);
    // On TTestObject the same letters are plain names the class lacks, so they are skipped
    // silently.
    EXPECT_EQ(s.Errors()->Count(), 0);
    // Old-format memo text is 8-bit UTF-8.
    s.SetOldFormat(true);
    s.XMLToObj(QString::fromLatin1("u=\"\xC3\xA9t\xC3\xA9\""), memo);
    EXPECT_EQ(memo->Text, QString::fromUtf8("été"));
}

// -(2^40) - 7 = -1099511627783 is outside 32 bits, so writing or reading through a 32-bit value
// would change it.
TEST_F(SerializerTest, SixtyFourBitIntegersTravelWhole) {
    auto* obj = Make<TTestObject>(page, QStringLiteral("Obj1"));
    auto* copy = Make<TTestObject>(page, QStringLiteral("Obj2"));
    obj->Big = -(qint64(1) << 40) - 7;
    TqorXMLSerializer s;
    const QString text = s.ObjToXML(obj);
    EXPECT_TRUE(text.contains(QStringLiteral(R"( Big="-1099511627783")"))) << text.toStdString();
    s.XMLToObj(text, copy);
    EXPECT_EQ(copy->Big, obj->Big);
}

// A memo's Lines are never written; only Text is, as the last attribute.
TEST_F(SerializerTest, MemoLinesTravelOnlyAsTheMemoText) {
    auto* memo = Make<TTestMemo>(page, QStringLiteral("Memo1"));
    memo->Text = QStringLiteral("a\r\nb");
    memo->Lines()->SetText(QStringLiteral("a\r\nb"));
    TqorXMLSerializer s;
    const QString text = s.ObjToXML(memo);
    EXPECT_FALSE(text.contains(QStringLiteral("Lines"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(R"( Text="a&#13;&#10;b")"))) << text.toStdString();
}

// Unknown TNope is skipped together with its child. TStringList, a page inside a page and a report
// inside a page are refused as well. Each gets one error line, the errors are sorted, and a bad
// Left still lets Top load.
TEST_F(SerializerTest, UnknownAndMisplacedClassesAreSkippedWithOneLine) {
    const QByteArray document = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>"
                                "<TTestReport>"
                                "<TTestPage Name=\"Page1\">"
                                "<TNope Name=\"A\"><TTestView Name=\"Child\"/></TNope>"
                                "<TNope Name=\"B\"/>"
                                "<TStringList Name=\"List\"/>"
                                "<TTestPage Name=\"Nested\"/>"
                                "<TTestReport Name=\"Inner\"/>"
                                "<TTestView Name=\"View1\" Left=\"abc\" Top=\"5\"/>"
                                "</TTestPage></TTestReport>";
    TObjectPtr<TTestReport> target(Construct<TTestReport>());
    TBytesStream stream(document);
    target->LoadFromStream(stream);
    // TNope appears once despite two elements, and the quote-led message sorts first.
    EXPECT_EQ(target->Errors.Text(), QStringLiteral("'abc' is not a valid floating point value\r\n"
                                                    "Cannot find class TNope\r\n"
                                                    "Cannot find class TStringList\r\n"
                                                    "Cannot find class TTestPage\r\n"
                                                    "Cannot find class TTestReport\r\n"));
    QStringList names;
    for (TqorComponent* c : target->AllObjects())
        names << c->Name();
    // Only Page1 and View1 were created.
    EXPECT_EQ(names.join(u','), QStringLiteral("Page1,View1"));
    EXPECT_EQ(target->FindObject(QStringLiteral("View1"))->Top(), 5.0L);
    EXPECT_EQ(target->SeenWhileLoading != nullptr, true);
    EXPECT_EQ(target->Active, nullptr);
}

// Values equal to the ancestor's are left out. Size 2.0000001 counts as equal to 2, and Count 0 is
// not written. Source is null where the ancestor's is set, so it is written as "nil".
TEST_F(SerializerTest, AncestorValuesAreLeftOutAndNilIsWritten) {
    auto* ancestor = Make<TTestObject>(page, QStringLiteral("Anc"));
    auto* target = Make<TTestView>(page, QStringLiteral("Target"));
    ancestor->Caption = QStringLiteral("Same");
    ancestor->Size = 2;
    ancestor->Source = target;
    ancestor->Lines()->SetText(QStringLiteral("x"));
    auto* obj = Make<TTestObject>(page, QStringLiteral("Obj"));
    obj->Caption = QStringLiteral("Same");
    obj->Size = 2.0000001;
    obj->Lines()->SetText(QStringLiteral("x"));
    obj->Count = 0;

    TqorXMLSerializer s;
    s.SetOwner(report.get());
    EXPECT_EQ(s.ObjToXML(obj, QString(), ancestor), QStringLiteral(R"( Source="nil")"));
    // Read back, "nil" leaves the reference as it is.
    obj->Source = target;
    // Reading "nil" leaves an existing reference as it is, even after FixupReferences.
    s.XMLToObj(QStringLiteral(R"(Source="nil")"), obj);
    s.FixupReferences();
    EXPECT_EQ(obj->Source, target);
}

// Data kept outside the published properties travels in PropData as hex and is restored on read.
TEST_F(SerializerTest, PropertyDataRoundTripsAndBadDataIsReported) {
    auto* a = Make<TTestObject>(page, QStringLiteral("A"));
    a->Extra = QStringLiteral("kept outside");
    TqorXMLSerializer s;
    s.SetOwner(report.get());
    const QString text = s.ObjToXML(a);
    // "Extra" as a short string, then the value as a short string.
    EXPECT_TRUE(text.endsWith(QStringLiteral(R"( PropData="054578747261060C6B657074206F757473696465")")))
        << text.toStdString();
    auto* b = Make<TTestObject>(page, QStringLiteral("B"));
    s.XMLToObj(text, b);
    EXPECT_EQ(b->Extra, QStringLiteral("kept outside"));
    EXPECT_EQ(s.Errors()->Count(), 0);

    // A truncated record is reported, and the next object's data starts afresh.
    auto* c = Make<TTestObject>(page, QStringLiteral("C"));
    // A truncated record gives one error. Reading full data into the same object afterwards works,
    // so nothing is left over from the failed read.
    s.XMLToObj(QStringLiteral(R"(PropData="054578747261060C6B6570")"), c);
    EXPECT_EQ(s.Errors()->Count(), 1);
    s.XMLToObj(text, c);
    EXPECT_EQ(c->Extra, QStringLiteral("kept outside"));
    // Equal to the ancestor's data: nothing written.
    EXPECT_FALSE(s.ObjToXML(b, QString(), a).contains(u"PropData"));
}

TEST_F(SerializerTest, OneLineFormAndComponentTag) {
    auto* obj = Make<TTestObject>(page, QStringLiteral("Obj1"));
    obj->Caption = QStringLiteral("c");
    obj->Source = page;
    TqorXMLSerializer s;
    s.SetOwner(report.get());
    // The one-line form is the class name followed by the attributes; Size is written even at 0.
    const QString line = s.WriteComponentStr(obj);
    EXPECT_TRUE(line.startsWith(QStringLiteral("TTestObject Caption=\"c\" Size=\"0\"")));

    // ReadComponentStr creates the object under the report and resolves Source back to the page.
    auto* made = ObjectAs<TTestObject>(s.ReadComponentStr(report.get(), line));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Caption, QStringLiteral("c"));
    EXPECT_EQ(made->Source, page);
    // A blank line yields no object.
    EXPECT_EQ(s.ReadComponentStr(report.get(), QStringLiteral("  ")), nullptr);
    EXPECT_THROW(s.ReadComponentStr(report.get(), QStringLiteral("TNope a=\"1\"")), EClassNotFound);
    // TStringList is refused like an unknown class, with EClassNotFound.
    EXPECT_THROW(s.ReadComponentStr(report.get(), QStringLiteral("TStringList")), EClassNotFound);

    TMemoryStream stream;
    TqorXMLSerializer tagWriter(&stream);
    tagWriter.SetOwner(report.get());
    // WriteComponent writes one self-closing tag; after rewinding, ReadComponent builds the object
    // from it.
    tagWriter.WriteComponent(obj);
    EXPECT_TRUE(stream.Bytes().startsWith("<TTestObject Caption=\"c\""));
    EXPECT_TRUE(stream.Bytes().endsWith("/>"));
    stream.SetPosition(0);
    auto* read = ObjectAs<TTestObject>(tagWriter.ReadComponent(report.get()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Caption, QStringLiteral("c"));
}

// One attribute list serves objects of different classes, in turns: what a name stands for on
// one class never carries over to the next.
TEST_F(SerializerTest, OneAttributeListFillsObjectsOfDifferentClasses) {
    // One parsed list feeds both classes in two rounds. The extra text passed with each call
    // overrides it, so Count is 8, not 7.
    const TqorAttributeList base(QStringLiteral(R"(Caption="a&#60;b" Count="7" Font.Name="Courier New")"
                                                R"( Font.Size="12" Left="5" Lines.Text="x&#13;&#10;y")"));
    TqorXMLSerializer s;
    for (int round = 0; round < 2; ++round) {
        auto* obj = ObjectAs<TTestObject>(
            s.ReadComponentStr(page, TTestObject::StaticClass(), base, QStringLiteral(R"(Count="8")"), true));
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->Caption, QStringLiteral("a<b"));
        EXPECT_EQ(obj->Count, 8);
        EXPECT_EQ(obj->ExampleFont()->Name, QStringLiteral("Courier New"));
        EXPECT_EQ(obj->ExampleFont()->Size, 12);
        EXPECT_EQ(obj->Lines()->Text(), QStringLiteral("x\r\ny\r\n"));

        auto* view = ObjectAs<TTestView>(
            s.ReadComponentStr(page, TTestView::StaticClass(), base, QStringLiteral(R"(Top="6")"), true));
        ASSERT_NE(view, nullptr);
        // Left and the font apply to the view; names the view lacks, such as Caption, are skipped.
        EXPECT_EQ(view->Left(), 5);
        EXPECT_EQ(view->Top(), 6);
        EXPECT_EQ(view->Font()->Name(), QStringLiteral("Courier New"));
        EXPECT_EQ(view->Font()->Size(), 12);
    }
    // No errors after both rounds: names one class lacks are skipped silently.
    EXPECT_EQ(Errors(s), QString());
}

} // namespace
