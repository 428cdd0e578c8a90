// The text object's content: expressions, formats, hidden zeros, repeated values, highlight,
// overflow into another object, draw-time macros and the prepared-object attributes.
#include "test_memo_support.h"

#include "platform/Formatting.h"
#include "report/qorVariables.h"

namespace {

TEST_F(MemoTest, ExpressionsAreExpandedBetweenTheDelimiters) {
    struct Case {
        const char* text;
        const char* delimiters;
        const char* printed;
    };
    const Case cases[] = {
        {"Sum: [1+2]", "[,]", "Sum: 3"},
        {"[1][2][3]", "[,]", "123"},
        {"[''][1+1]", "[,]", "2"},             // an empty result does not stop the scan
        {"a [1] <%2+2%>", "<%,%>", "a [1] 4"}, // only the delimiters set
        {"[[1]", "[,]", "[[1]"},               // no match: left as it is
        {"['[x]']", "[,]", "[x]"},             // a result is not scanned again
        {"first\r\n[2*3] last", "[,]", "first\r\n6 last"},
        {"[1] and [2] [", "[,]", "1 and 2 ["}, // an opening delimiter last stays
        {"x[1]y[2", "[,]", "x1y[2"},           // as does one never closed after a match
        {"<%1%><%2%>%>", "<%,%>", "12%>"},
    };
    // Each case sets its delimiters, prints, then checks that printing left the template text as
    // it was. Text keeps a trailing "\r\n".
    for (const Case& c : cases) {
        TqorMemoView* memo = Make(QString::fromUtf8(c.text));
        memo->SetExpressionDelimiters(QString::fromUtf8(c.delimiters));
        EXPECT_EQ(Print(memo), QString::fromUtf8(c.printed)) << c.text;
        EXPECT_EQ(memo->Text(), QString::fromUtf8(c.text) + "\r\n") << "template text restored";
    }
    TqorMemoView* plain = Make("[1+2]");
    // With expressions off, the delimiters are printed literally.
    plain->SetAllowExpressions(false);
    EXPECT_EQ(Print(plain), "[1+2]");
}

TEST_F(MemoTest, FormatsAfterTheNumberSign) {
    // The letter after " #" picks the kind: n numeric, b boolean, d date. "#bNo,Yes" lists the
    // false text first, so 1 = 1 prints "Yes". "%2,2f" prints with a comma as the decimal point.
    const std::pair<const char*, const char*> cases[] = {
        {"[3.14159 #n%2.2f]", "3.14"},
        {"[3.14159 #n%2,2f]", "3,14"},
        {"[1234.5 #n#,##0.00]", "1234.50000"}, // "," too becomes the decimal point
        {"[7 #n%d items]", "7 items"},
        {"[1 = 1 #bNo,Yes]", "Yes"},
        {"[1 = 2 #bNo,Yes]", "No"},
        {"[EncodeDate(2024, 3, 9) #dyyyy-mm-dd]", "2024-03-09"},
        {"[Copy('a #b)', 1, 3)]", "a #"}, // ")" after " #": the whole is the expression
        {"['x' #n%2.2f]", "x"},           // a format that does not fit prints the value
    };
    // Invariant settings keep separators and dates independent of the machine's locale.
    FormatSettingsScope invariant(TFormatSettings::Invariant());
    for (const auto& [text, printed] : cases)
        EXPECT_EQ(Print(Make(QString::fromUtf8(text))), QString::fromUtf8(printed)) << text;
}

TEST_F(MemoTest, DisplayFormatAppliesToValuesWithoutTheirOwnFormat) {
    FormatSettingsScope invariant(TFormatSettings::Invariant());
    // [1234.5] has no format of its own, so it takes the display format: "." for thousands and ","
    // for decimals give "1.234,50". [2 #n%2.1f] keeps its own format: "2.0".
    TqorMemoView* memo = Make("[1234.5] and [2 #n%2.1f]");
    memo->DisplayFormat()->SetKind(fkNumeric);
    memo->DisplayFormat()->SetFormatStr("#,##0.00");
    memo->DisplayFormat()->SetDecimalSeparator(",");
    memo->DisplayFormat()->SetThousandSeparator(".");
    EXPECT_EQ(Print(memo), "1.234,50 and 2.0");
    EXPECT_EQ(memo->Value(), Variant(2)); // the value of the last expression
}

TEST_F(MemoTest, FormatValueKinds) {
    FormatSettingsScope invariant(TFormatSettings::Invariant());
    TqorFormat format;
    // Null gives an empty string. The default kind prints the plain value.
    EXPECT_EQ(qorFormatValue(Null(), format), "");
    EXPECT_EQ(qorFormatValue(Variant(2.5), format), "2.5");
    format.SetKind(fkBoolean);
    format.SetFormatStr("No,Yes");
    EXPECT_EQ(qorFormatValue(Variant(true), format), "Yes");
    EXPECT_EQ(qorFormatValue(Variant(false), format), "No");
    // A boolean format with one item gives that item for true and an empty string for false.
    format.SetFormatStr("only");
    EXPECT_EQ(qorFormatValue(Variant(true), format), "only");
    EXPECT_EQ(qorFormatValue(Variant(false), format), "");
    format.SetKind(fkNumeric);
    format.SetFormatStr("%5.1f|%s"); // the second directive has no argument: the plain value
    EXPECT_EQ(qorFormatValue(Variant(2.5), format), "2.5");
    format.SetFormatStr("%x");
    EXPECT_EQ(qorFormatValue(Variant(255), format), "255"); // a float for %x: no fit
    format.SetFormatStr("%d");
    // %d rounds rather than truncates: 254.6 → 255.
    EXPECT_EQ(qorFormatValue(Variant(254.6), format), "255");
    format.SetKind(fkDateTime);
    format.SetFormatStr("yyyy");
    // A value that is not a date prints as it is under a date format.
    EXPECT_EQ(qorFormatValue(Variant("no date"), format), "no date");
}

TEST_F(MemoTest, HideZerosHidesNumbersNotTexts) {
    // Numeric zeros, 0 and 0.0, become empty. The string '0' is printed.
    TqorMemoView* memo = Make("[0]|[0.0]|['0']|[1]");
    memo->SetHideZeros(true);
    EXPECT_EQ(Print(memo), "||0|1");
}

TEST_F(MemoTest, SuppressRepeatedPrintsTheFirstOfARun) {
    TqorMemoView* memo = Make("[V]");
    memo->SetSuppressRepeated(true);
    QStringList printed;
    // Only the first value of a run prints. A, A, B, B, A gives A, "", B, "", A: the second A
    // prints again after B.
    for (const char* value : {"'A'", "'A'", "'B'", "'B'", "'A'"}) {
        report->Variables()->SetVariable("V", QString::fromUtf8(value));
        printed << Print(memo);
    }
    EXPECT_EQ(printed, QStringList({"A", "", "B", "", "A"}));
    // ResetSuppress forgets the last value, so A prints even though the last one printed was A.
    memo->ResetSuppress();
    EXPECT_EQ(Print(memo), "A");
}

TEST_F(MemoTest, HighlightFollowsItsCondition) {
    TqorMemoView* memo = Make("x");
    TqorMemoView* tmpl = Make("x");
    // The condition is evaluated in GetData, between BeforePrint and AfterPrint. While it holds,
    // Diff records Highlight.Active="1".
    memo->Highlight()->SetCondition("2 > 1");
    memo->BeforePrint();
    memo->GetData();
    EXPECT_TRUE(memo->Highlight()->Active());
    EXPECT_TRUE(memo->Diff(tmpl).contains(R"(Highlight.Active="1")"));
    memo->AfterPrint();
    memo->Highlight()->SetCondition("1 > 2");
    memo->BeforePrint();
    memo->GetData();
    EXPECT_FALSE(memo->Highlight()->Active());
    memo->AfterPrint();
}

TEST_F(MemoTest, TagTextAndHyperlinkAreExpandedWhilePrinting) {
    TqorMemoView* memo = Make("x");
    memo->SetTagStr("Row [2*5]");
    memo->SetURL("http://x/[1+1]");
    // TagStr and URL are expanded during GetData and restored by AfterPrint.
    memo->BeforePrint();
    memo->GetData();
    EXPECT_EQ(memo->TagStr(), "Row 10");
    EXPECT_EQ(memo->URL(), "http://x/2");
    memo->AfterPrint();
    EXPECT_EQ(memo->TagStr(), "Row [2*5]");
    EXPECT_EQ(memo->URL(), "http://x/[1+1]");
}

TEST_F(MemoTest, OverflowGoesToTheFlowTargetUnexpanded) {
    // Two lines fit; the source expands its whole text before it cuts it.
    TqorMemoView* source = Make("one\r\ntwo\r\nthree [1] [Chr(91)]2]", 0, 0, 200, 34);
    TqorMemoView* target = Make("[2]", 0, 40, 200, 100);
    source->SetFlowTo(target);
    // The source is 34 high, room for two lines. The rest, "three [1] [Chr(91)]2]", is expanded
    // first: [1] → 1 and [Chr(91)] → "[", giving "three 1 [2]". The target then prints this
    // without expanding "[2]".
    source->BeforePrint();
    source->GetData();
    EXPECT_EQ(source->Text(), "one\r\ntwo\r\n");
    EXPECT_EQ(Print(target), "three 1 [2]");
    source->AfterPrint();
    // The target is its template again.
    EXPECT_TRUE(target->AllowExpressions());
    EXPECT_EQ(target->Text(), "[2]\r\n");
    EXPECT_EQ(source->Text(), "one\r\ntwo\r\nthree [1] [Chr(91)]2]\r\n");

    // Freeing the target clears the source's FlowTo.
    FreeObject(target);
    EXPECT_EQ(source->FlowTo(), nullptr);
}

TEST_F(MemoTest, MacrosAreReplacedAtDrawingTime) {
    TqorMemoView* memo = Make("Page of [totalpages#], [CopyName#]");
    // Print leaves "#" macros in place, writing their names in one casing.
    EXPECT_EQ(Print(Make("[TotalPages#] [COPYNAME#]")), "[TotalPages#] [CopyName#]");
    memo->TotalPages = 7;
    memo->CopyNo = 1;
    qorGlobalVariables()->SetVariable("CopyName1", "Original");
    // ExtractMacros fills in TotalPages, and the copy name from the global variable named CopyName
    // plus CopyNo: CopyName1 → "Original".
    memo->ExtractMacros();
    EXPECT_EQ(memo->Text(), "Page of 7, Original\r\n");
    qorGlobalVariables()->DeleteVariable("CopyName1");

    TqorMemoView* missing = Make("[COPYNAME#]!");
    missing->CopyNo = 9;
    // CopyName9 does not exist, so the macro becomes empty.
    missing->ExtractMacros();
    EXPECT_EQ(missing->Text(), "!\r\n");

    // [TotalPages] without "#" is an ordinary expression that reads the memo's TotalPages.
    TqorMemoView* total = Make("[TotalPages] pages");
    total->TotalPages = 3;
    EXPECT_EQ(total->GetComponentText(), "3 pages\r\n");
    total->SetAllowExpressions(false);
    EXPECT_EQ(total->GetComponentText(), "[TotalPages] pages\r\n");
}

TEST_F(MemoTest, RotationIsKeptModulo360) {
    TqorMemoView* memo = Make("x");
    // The sign is kept: 370 → 10, 450 → 90, -90 stays -90.
    for (const auto& [set, read] :
         {std::pair(370, 10), std::pair(-90, -90), std::pair(450, 90), std::pair(0, 0)}) {
        memo->SetRotation(set);
        EXPECT_EQ(memo->Rotation(), read) << set;
    }
}

TEST_F(MemoTest, PreparedAttributesAreExact) {
    TqorMemoView* tmpl = Make("[Name]", 10, 20, 200, 20);
    TqorMemoView* copy = Make("A \"quoted\"\r\nsecond & last", 10, 20, 200, 40);
    copy->SetHAlign(haCenter);
    copy->SetGapX(3);
    copy->SetRotation(90);
    copy->SetWordWrap(false);
    copy->DisplayFormat()->SetKind(fkNumeric);
    copy->DisplayFormat()->SetFormatStr("0.00");
    // 0xFFFFFF00 is written as a signed 32-bit value, -256.
    copy->SetColor(0xFFFFFF00);
    copy->SetCharSpacing(0.00001L); // within the tolerance
    // Only differences from the template appear. The text is XML-escaped: a quote as &#34;, CR LF
    // as &#13;&#10;, and & as &#38;. HAlign haCenter is written as 2.
    EXPECT_EQ(copy->Diff(tmpl),
              R"( h="40" Color="-256" GapX="3" HAlign="2")"
              R"( u="A &#34;quoted&#34;&#13;&#10;second &#38; last" Rotation="90" WordWrap="0")"
              R"( DisplayFormat.Kind="1" DisplayFormat.FormatStr="0.00")");

    // Without lines the text is recorded empty; a part that began inside a paragraph says so,
    // and the next part starts as this one ended.
    TqorMemoView* empty = Make("", 10, 20, 200, 20);
    // Each Diff call also advances the paragraph state, so three calls on one memo give three
    // different results.
    empty->SetLastParaBreak(true);
    EXPECT_EQ(empty->Diff(tmpl), R"( u="" LastParaBreak="1")");
    EXPECT_EQ(empty->Diff(tmpl), R"( u="" FirstParaBreak="1")");
    EXPECT_EQ(empty->Diff(tmpl), R"( u="")");
}

TEST_F(MemoTest, PublishedPropertiesReadBackThroughTheSerializer) {
    TqorMemoView* memo = Make("Hello\r\nWorld", 1, 2, 3, 4);
    TqorMemoView* target = Make("", 0, 0, 1, 1);
    target->SetName("Target");
    memo->SetFlowTo(target);
    memo->SetGapY(5);
    memo->SetExpressionDelimiters("<,>");
    memo->Highlight()->SetCondition("  ");
    memo->SetVAlign(vaCenter);
    memo->SetStretchMode(smMaxHeight);
    memo->Frame()->SetTyp({ftTop});
    // The owner lets FlowTo be written as a reference to the target.
    TqorXMLSerializer serializer;
    serializer.SetOwner(report.get());
    const QString text = serializer.ObjToXML(memo);
    // A condition of blanks is not stored, and GapX, never set, is left out too.
    EXPECT_FALSE(text.contains("Highlight")); // a blank condition is not stored
    EXPECT_FALSE(text.contains("GapX"));
    EXPECT_TRUE(text.contains(R"(Text="Hello&#13;&#10;World")")) << text.toStdString();

    TqorMemoView* copy = Make("", 0, 0, 0, 0);
    serializer.XMLToObj(text, copy);
    // FlowTo is read as a reference, which FixupReferences resolves after XMLToObj. Before that
    // call the target would not be linked.
    serializer.FixupReferences();
    EXPECT_EQ(copy->Text(), "Hello\r\nWorld\r\n");
    EXPECT_EQ(copy->FlowTo(), target);
    EXPECT_EQ(copy->GapY(), 5.0L);
    EXPECT_EQ(copy->ExpressionDelimiters(), "<,>");
    EXPECT_EQ(copy->VAlign(), vaCenter);
    EXPECT_EQ(copy->StretchMode(), smMaxHeight);
    EXPECT_EQ(copy->Frame()->Typ(), TqorFrameTypes{ftTop});
    EXPECT_EQ(serializer.Errors()->Count(), 0);

    // The system text publishes fewer properties.
    EXPECT_NE(GetPropInfo(TqorSysMemoView::StaticClass(), u"HAlign"), nullptr);
    EXPECT_EQ(GetPropInfo(TqorSysMemoView::StaticClass(), u"FlowTo"), nullptr);
    EXPECT_EQ(GetPropInfo(TqorSysMemoView::StaticClass(), u"AllowExpressions"), nullptr);
}

} // namespace
