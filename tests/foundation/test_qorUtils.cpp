// The shared utility routines.
#include "foundation/qorUtils.h"

#include "platform/CanvasTypes.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Streams.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts from the invariant settings and gives the thousand separator the other of '.' and ',', so
// the two separators never match: ',' pairs with '.', and '.' pairs with ','.
TFormatSettings WithDecimalSeparator(QChar separator) {
    TFormatSettings settings = TFormatSettings::Invariant();
    settings.DecimalSeparator = separator;
    settings.ThousandSeparator = separator == u',' ? u'.' : u',';
    return settings;
}

// Runs `fill` on a QStringList and on a TStringList, each holding a stale entry first: both
// must end up with `expected` alone.
template <typename Fill>
void ExpectOnBothLists(const Fill& fill, const QStringList& expected, const char* label) {
    // The stale entry shows that `fill` clears the list before adding, rather than appending to
    // what is there.
    QStringList list{"stale"};
    fill(list);
    EXPECT_EQ(list, expected) << label;
    TStringList strings;
    strings.Add("stale");
    fill(strings);
    EXPECT_EQ(strings.ToStringList(), expected) << label;
}

// Silent mode records no request. Message-box mode records one error box with only an OK button.
// Rethrow mode raises a plain Exception with the text unchanged and shows no box.
TEST(qorUtilsMessages, ErrorHandlerFollowsTheSilentMode) {
    HeadlessInteractionScope interaction;
    qorCommonErrorHandler(simSilent, "quiet");
    EXPECT_TRUE(interaction->Requests().empty());

    qorCommonErrorHandler(simMessageBoxes, "shown");
    ASSERT_EQ(interaction->Requests().size(), 1u);
    const TMessageBoxRequest& box = interaction->Requests()[0].Message;
    EXPECT_EQ(box.Text, "shown");
    EXPECT_EQ(box.Type, mtError);
    EXPECT_EQ(box.Buttons, TMsgDlgButtons{mbOK});

    try {
        qorCommonErrorHandler(simReThrow, "The following error(s) have occured:\r\nline");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassName(), "Exception");
        EXPECT_EQ(e.Message(), "The following error(s) have occured:\r\nline");
    }
    // The count is still 1, so the rethrow above added no request of its own.
    EXPECT_EQ(interaction->Requests().size(), 1u);
}

TEST(qorUtilsMessages, BoxesHaveTheirTypesAndButtons) {
    HeadlessInteractionScope interaction;
    // The queued result answers the next modal box in place of a user, so qorConfirmMsg returns
    // mrNo; requests are recorded in call order.
    interaction->QueueModalResult(mrNo);
    EXPECT_EQ(qorConfirmMsg("Save?", mbYesNoCancel), mrNo);
    qorInfoMsg("Done");
    ASSERT_EQ(interaction->Requests().size(), 2u);
    EXPECT_EQ(interaction->Requests()[0].Message.Type, mtConfirmation);
    EXPECT_EQ(interaction->Requests()[0].Message.Buttons, mbYesNoCancel);
    EXPECT_EQ(interaction->Requests()[1].Message.Type, mtInformation);
    EXPECT_EQ(interaction->Requests()[1].Message.Text, "Done");
}

// The same table must hold under both decimal separators, so parsing does not follow the current
// settings. Either '.' or ',' is taken as the decimal point, an inner space is dropped ("1 5"
// gives 15), outer spaces and exponents are allowed, and text using both separators is refused.
TEST(qorUtilsNumbers, StrToFloatTakesEitherSeparator) {
    struct TCase {
        const char* Text;
        bool Valid;
        long double Value;
    };
    const TCase cases[] = {
        {"1,5", true, 1.5L}, {"1.5", true, 1.5L}, {"1 5", true, 15},     {" -2,25 ", true, -2.25L},
        {"10", true, 10},    {"1E3", true, 1000}, {"1.000,5", false, 0}, {"1,000.5", false, 0},
        {"abc", false, 0},   {"", false, 0},      {"1,5x", false, 0},
    };
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        FormatSettingsScope scope(WithDecimalSeparator(separator));
        for (const TCase& c : cases) {
            EXPECT_EQ(qorIsValidFloat(c.Text), c.Valid) << c.Text;
            // qorIsValidFloat must agree with qorStrToFloat: valid text converts exactly, and
            // invalid text raises EConvertError rather than giving a default.
            if (c.Valid)
                EXPECT_EQ(qorStrToFloat(c.Text), c.Value) << c.Text;
            else
                EXPECT_THROW(qorStrToFloat(c.Text), EConvertError) << c.Text;
        }
    }
}

// Whole values print with no decimals, and fractions round to two places: 1234.5678 gives
// "1234.57". The decimal point comes from the current settings.
TEST(qorUtilsNumbers, FloatToStrShowsTwoDecimalsForFractions) {
    FormatSettingsScope scope(WithDecimalSeparator(u'.'));
    EXPECT_EQ(qorFloatToStr(2), "2");
    EXPECT_EQ(qorFloatToStr(-40), "-40");
    EXPECT_EQ(qorFloatToStr(2.5L), "2.50");
    EXPECT_EQ(qorFloatToStr(1234.5678L), "1234.57");
    // This scope is nested inside the first one and holds until the end of the test, so the comma
    // applies to the last check.
    FormatSettingsScope comma(WithDecimalSeparator(u','));
    EXPECT_EQ(qorFloatToStr(2.5L), "2,50");
}

// Pages come out as strings in the order written, duplicates included. A range runs from its last
// two numbers ("1-3-5" acts as "3-5"). A reversed range gives nothing. An open end runs to Total
// ("7-" with 9 gives 7, 8, 9). Numbers outside 1..Total are dropped: with 5 pages, "0,4,12,3-"
// gives 4, 3, 4, 5.
TEST(qorUtilsNumbers, PageNumbers) {
    struct TCase {
        const char* Text;
        int Total;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"1,3-5", 10, {"1", "3", "4", "5"}},
        {" 1 , 3 - 5 ", 10, {"1", "3", "4", "5"}},
        {"5-3", 10, {}},
        {"1-3-5", 10, {"3", "4", "5"}},
        {"7-", 9, {"7", "8", "9"}},
        {"", 9, {}},
        {"2,2,1", 9, {"2", "2", "1"}},
        // Bounded by the document: a huge range costs nothing, pages beyond it are left out.
        {"1-2000000000", 3, {"1", "2", "3"}},
        {"0,4,12,3-", 5, {"4", "3", "4", "5"}},
    };
    for (const TCase& c : cases)
        ExpectOnBothLists([&](auto& list) { qorParsePageNumbers(c.Text, list, c.Total); }, c.Expected,
                          c.Text);
    // An empty item, a leading dash or a non-number anywhere raises EConvertError.
    for (const char* bad : {"1,,3", "-3", "1,x", "a-3", "1-b"}) {
        QStringList list;
        EXPECT_THROW(qorParsePageNumbers(bad, list, 10), EConvertError) << bad;
    }
    // Pages parsed before the bad item stay in the list: "1,2,,3" keeps 1 and 2 when the empty
    // item raises.
    TStringList list;
    EXPECT_THROW(qorParsePageNumbers("1,2,,3", list, 10), EConvertError);
    EXPECT_EQ(list.ToStringList(), (QStringList{"1", "2"}));
}

// Empty fields are kept except one trailing field: "a,,b," gives a, "", b, while "," gives one
// empty string. Spaces are kept, and only the given separator splits.
TEST(qorUtilsText, CommaText) {
    struct TCase {
        const char* Text;
        QChar Comma;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"a,,b,", u',', {"a", "", "b"}}, {"", u',', {}},         {",", u',', {""}}, {",a", u',', {"", "a"}},
        {" a ;b", u';', {" a ", "b"}},   {"a,b", u';', {"a,b"}},
    };
    for (const TCase& c : cases)
        ExpectOnBothLists([&](auto& list) { qorSetCommaText(c.Text, list, c.Comma); }, c.Expected, c.Text);
}

TEST(qorUtilsText, BracketedExpressions) {
    struct TCase {
        QString Text, Open, Close;
        int I;
        QString Expected;
        int J;
    };
    const TCase cases[] = {
        {"a [b] c", "[", "]", 2, "b", 4},
        {"[a[b]c] d", "[", "]", 0, "a[b]c", 6},
        {"[a ']' b]", "[", "]", 0, "a ']' b", 8},
        {"[a \"]\" b]", "[", "]", 0, "a \"]\" b", 8},
        {"x <%a%> y", "<%", "%>", 2, "a", 6},
        {"#a#b#", "#", "#", 0, "a", 2},
        // Unmatched, empty or misplaced delimiters leave the text alone.
        {"[unmatched", "[", "]", 0, "", 0},
        {"[a[b]", "[", "]", 0, "", 0},
        {"<%>", "<%", "%>", 0, "", 0},
        {"[a]", "", "]", 0, "", 0},
        {"[a]", "[", "", 0, "", 0},
        {"a[b]", "[", "]", 0, "", 0},
        {"[b]", "[", "]", 3, "", 3},
        {"", "[", "]", 0, "", 0},
    };
    for (const TCase& c : cases) {
        int i = c.I;
        // The -7 seed shows that J is written on every call, failures included.
        int j = -7;
        EXPECT_EQ(qorGetBrackedVariableW(c.Text, c.Open, c.Close, i, j), c.Expected) << c.Text.toStdString();
        EXPECT_EQ(i, c.I) << c.Text.toStdString();
        EXPECT_EQ(j, c.J) << c.Text.toStdString();
    }
}

// Left and top map to leading, right and bottom to trailing, and centre and block both map to
// centre.
TEST(qorUtilsText, Alignments) {
    EXPECT_EQ(qorHAlignToTextAlign(haLeft), TTextAlign::taLeading);
    EXPECT_EQ(qorHAlignToTextAlign(haRight), TTextAlign::taTrailing);
    EXPECT_EQ(qorHAlignToTextAlign(haCenter), TTextAlign::taCenter);
    EXPECT_EQ(qorHAlignToTextAlign(haBlock), TTextAlign::taCenter);
    EXPECT_EQ(qorVAlignToTextAlign(vaTop), TTextAlign::taLeading);
    EXPECT_EQ(qorVAlignToTextAlign(vaBottom), TTextAlign::taTrailing);
    EXPECT_EQ(qorVAlignToTextAlign(vaCenter), TTextAlign::taCenter);
}

// "123456789" gives the standard CRC-32 check value. Hex output is upper case. Hex input takes
// either case, stops at the first pair that is not hex ("zZ" keeps three bytes), drops an odd
// final digit ("ABC" gives one byte), and is empty when the first pair is bad. The round trip
// covers all 256 byte values.
TEST(qorUtilsBytes, CRC32AndHexText) {
    EXPECT_EQ(qorBytesCRC32("123456789"), 0xCBF43926u);
    EXPECT_EQ(qorBytesCRC32(""), 0u);
    EXPECT_EQ(qorBytesToHex(QByteArray("\x00\xAB\x7F\xFF", 4)), "00AB7FFF");
    EXPECT_EQ(qorBytesToHex(""), "");
    EXPECT_EQ(qorHexToBytes(u"00ab7FzZ12"), QByteArray("\x00\xAB\x7F", 3));
    EXPECT_EQ(qorHexToBytes(u"ABC"), QByteArray("\xAB"));
    EXPECT_EQ(qorHexToBytes(u"G0"), QByteArray());
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(qorHexToBytes(qorBytesToHex(all)), all);
}

TEST(qorUtilsBytes, StreamsAsHexText) {
    TBytesStream stream(QByteArray("\x01\x02\xFE\xFF", 4));
    stream.SetPosition(2);
    // The CRC covers the whole stream, not just the part after the position, and the position is
    // put back to 2 afterwards.
    EXPECT_EQ(qorStreamCRC32(stream), qorBytesCRC32(QByteArray("\x01\x02\xFE\xFF", 4)));
    EXPECT_EQ(stream.Position(), 2);
    // The hex text also covers the whole stream, but this call leaves the position at the end.
    EXPECT_EQ(qorStreamToString(stream), "0102FEFF");
    EXPECT_EQ(stream.Position(), 4);

    // Written from the start over what is there, without truncating.
    stream.SetPosition(3);
    // Only "aabb" is written, because the bytes stop at the non-hex "XX". The last two bytes keep
    // their old values, and the position stops after the written bytes.
    qorStringToStream("aabbXX", stream);
    EXPECT_EQ(stream.Bytes(), QByteArray("\xAA\xBB\xFE\xFF", 4));
    EXPECT_EQ(stream.Position(), 2);
}

// Overlap along an axis counts only beyond a small tolerance: touching edges, or an overlap of
// 0.00005, are not intersections, while 0.001 is. The test is symmetric, and InterceptX/InterceptY
// return non-null exactly when the matching Intercepts check is true.
TEST(qorUtilsGeometry, AreasOverlapBeyondTheTolerance) {
    const TqorRectArea a(0, 0, 10, 10);
    struct TCase {
        TqorRectArea B;
        bool X, Y;
    };
    const TCase cases[] = {
        {{10, 10, 20, 20}, false, false},             // touching corners
        {{9.99995L, 9.99995L, 20, 20}, false, false}, // inside the tolerance
        {{9.999L, 9.999L, 20, 20}, true, true},
        {{-5, 20, 5, 30}, true, false},
        {{2, 2, 3, 3}, true, true},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(a.InterceptsX(c.B), c.X);
        EXPECT_EQ(a.InterceptsY(c.B), c.Y);
        EXPECT_EQ(c.B.InterceptsX(a), c.X);
        EXPECT_EQ(a.InterceptX(c.B) != nullptr, c.X);
        EXPECT_EQ(a.InterceptY(c.B) != nullptr, c.Y);
    }
    // The returned X span is the shared part of 0..10 and 5..30, which is 5..10, while Y is taken
    // from `a`. In the same way, the Y span of 0..10 against -3..4 is 0..4.
    const auto x = a.InterceptX(TqorRectArea(5, 50, 30, 60));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->X, 5);
    EXPECT_EQ(x->X1, 10);
    EXPECT_EQ(x->Y, 0);
    const auto y = a.InterceptY(TqorRectArea(50, -3, 60, 4));
    ASSERT_TRUE(y);
    EXPECT_EQ(y->Y, 0);
    EXPECT_EQ(y->Y1, 4);
    // The fourth argument becomes Bottom, and qorPoint's second argument becomes Y.
    const TqorRect r = qorRect(1, 2, 3, 4);
    EXPECT_EQ(r.Bottom, 4);
    EXPECT_EQ(qorPoint(5, 6).Y, 6);
}

TEST(qorUtilsFiles, FoldersAreRealPaths) {
    // Folder paths end with '/' and exist. GetTempFile creates a real file, which the test
    // removes.
    const QString temp = GetTemporaryFolder();
    EXPECT_TRUE(temp.endsWith('/'));
    EXPECT_TRUE(QFileInfo(temp).isDir());
    const QString app = GetAppPath();
    EXPECT_TRUE(app.endsWith('/'));
    EXPECT_TRUE(QFileInfo(app).isDir());

    const QString file = GetTempFile();
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_TRUE(QFile::remove(file));

    QTemporaryDir dir;
    // The file is created inside the given folder, and each call gives a new name.
    const QString inDir = qorCreateTempFile(dir.path());
    EXPECT_EQ(QFileInfo(inDir).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_NE(qorCreateTempFile(dir.path()), inDir);
    EXPECT_EQ(qorUnixPath2WinPath("a/b\\c"), "a/b\\c");
}

TEST(qorUtilsFiles, HTMLColours) {
    // The top byte is ignored (0x00ABCDEF still gives #ABCDEF). Output is upper-case hex with red
    // first.
    EXPECT_EQ(HTMLRGBColor(0xFF123456), "#123456");
    EXPECT_EQ(HTMLRGBColor(0xFFFF0000), "#FF0000");
    EXPECT_EQ(HTMLRGBColor(0x00ABCDEF), "#ABCDEF");
    EXPECT_EQ(HTMLRGBColor(0xFF000000), "#000000");
}

} // namespace
