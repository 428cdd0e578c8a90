// The rulers: where ticks, labels and the position marker fall in every unit, at several zooms
// and scroll positions, and what the painted control shows.
#include "designer/qorDesgnCtrls_ruler.h"
#include "report/qorClass_page_units.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Labels 6 pixels per character, whatever fonts the machine has.
int FixedWidth(const QString& text) {
    return 6 * int(text.size());
}

class RulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ruler.reset(Construct<TqorRuler>(nullptr));
        ruler->SetAlign(alTop);
        ruler->SetUnits(ruCM);
    }
    QList<TqorRulerMark> Marks(int length = 800) const { return ruler->Marks(length, FixedWidth); }
    static QStringList Labels(const QList<TqorRulerMark>& marks) {
        QStringList out;
        for (const TqorRulerMark& m : marks)
            if (!m.Label.isEmpty()) out.append(m.Label);
        return out;
    }
    static int CountOf(const QList<TqorRulerMark>& marks, int length) {
        return int(std::count_if(marks.begin(), marks.end(), [&](const TqorRulerMark& m) {
            return m.Label.isEmpty() && m.Length == length;
        }));
    }
    TObjectPtr<TqorRuler> ruler;
};

TEST_F(RulerTest, LabelsAndTicksFollowTheZoom) {
    QList<TqorRulerMark> marks = Marks(200);
    EXPECT_EQ(Labels(marks), (QStringList{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(marks[1].Position, 19); // half a centimetre
    EXPECT_EQ(marks[2].Position, 38); // the 1 cm label
    EXPECT_EQ(CountOf(marks, 2), 0);  // a centimetre is under 41 pixels: no millimetres
    EXPECT_EQ(CountOf(marks, 4), 5);

    ruler->SetScale(1.1L);
    EXPECT_GT(CountOf(Marks(200), 2), 0);

    ruler->SetScale(0.25L);
    marks = Marks();
    EXPECT_EQ(CountOf(marks, 4), 0); // under 21 pixels a group: no half centimetres
    EXPECT_EQ(Labels(marks).mid(0, 3), (QStringList{"0", "2", "4"}));
    ruler->SetScale(0.1L);
    EXPECT_EQ(Labels(Marks()).mid(0, 3), (QStringList{"0", "4", "8"}));
}

TEST_F(RulerTest, UnitsStepsAndTheScrolledOrigin) {
    // The first label after "0": labels thin out where the numbers are wider than the groups.
    struct TCase {
        TqorRulerUnits Units;
        bool Vertical;
        const char* Label;
        int At;
    };
    const TCase cases[] = {
        {ruCM, false, "1", 38},        {ruInches, false, "1", 96},
        {ruChars, false, "2", 5 + 19}, // shifted by half a cell
        {ruChars, true, "2", 8 + 34},  {ruPixels, false, "100", 100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        ruler->SetUnits(c.Units);
        ruler->SetAlign(c.Vertical ? alLeft : alTop);
        QList<TqorRulerMark> labels = Marks(400);
        labels.removeIf([](const TqorRulerMark& m) { return m.Label.isEmpty() || m.Label == "0"; });
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_EQ(labels.first().Label, QString::fromLatin1(c.Label));
        EXPECT_EQ(labels.first().Position, c.At);
    }

    // Scrolled: nothing before the offset, the first mark 100 pixels from the origin.
    ruler->SetAlign(alTop);
    ruler->SetUnits(ruPixels);
    ruler->SetOffset(20);
    ruler->SetStart(100);
    const QList<TqorRulerMark> marks = Marks(400);
    ASSERT_FALSE(marks.isEmpty());
    EXPECT_EQ(marks.first().Position, 20);
    EXPECT_EQ(marks.first().Label, QStringLiteral("100"));
    for (const TqorRulerMark& m : marks)
        EXPECT_GE(m.Position, 20);
    // Size 0 walks the control's length plus the scroll; a size of its own stops there.
    EXPECT_EQ(Labels(marks).last(), QStringLiteral("400"));
    ruler->SetSize(250);
    EXPECT_EQ(Labels(Marks(400)).last(), QStringLiteral("200"));
}

TEST_F(RulerTest, MarkerAndPainting) {
    ruler->SetRulePosition(2.5L);
    QList<TqorRulerMark> marks = Marks();
    EXPECT_EQ(marks.last().Length, -1);
    EXPECT_EQ(marks.last().Position, 94); // 25 millimetres

    ruler->SetBounds(0, 0, 300, 20);
    const QImage image = ruler->Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(1, 1), 0xFF808080u);
    EXPECT_EQ(image.pixel(60, 10), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(94, 10), 0xFF000000u); // the marker
    EXPECT_EQ(image.pixel(19, 9), 0xFF000000u);  // the half-centimetre tick, 4 long from 7
}

} // namespace
