// The alignment palette: each command on a few objects, restrictions, and spacing in numeric
// order.
#include "designer/qorDesgnLayout.h"
#include "report/qorClass.h"
#include "test_clipboard_support.h"

#include <array>

namespace {

using LayoutTest = DesignerReportTest;

struct TLayoutCase {
    const char* Name;
    TqorAlignCommand Command;
    // Left, Top, Width, Height of the three objects before, the first being the reference.
    std::array<std::array<long double, 4>, 3> Before;
    // This field holds the expected Left, Top, Width and Height of the same three objects after
    // the command.
    std::array<std::array<long double, 4>, 3> After;
};

TEST_F(LayoutTest, CommandsMoveAndSizeTheOthersByTheFirst) {
    // Worked examples with the 10/50 reference: rights aligns to 60, so the 30-wide object moves
    // to 30. Horizontal centres aligns to 35, giving lefts 25 and 20. For spacing, the outer
    // objects stay and the middle one takes equal gaps. With lefts 0, 30 and 100 at width 10, the
    // span of 110 less 30 of width leaves 80, or 40 per gap, so the middle object goes to 50.
    const TLayoutCase cases[] = {
        {"lefts",
         acAlignLefts,
         {{{10, 0, 50, 20}, {40, 30, 20, 20}, {90, 60, 30, 10}}},
         {{{10, 0, 50, 20}, {10, 30, 20, 20}, {10, 60, 30, 10}}}},
        {"rights",
         acAlignRights,
         {{{10, 0, 50, 20}, {40, 30, 20, 20}, {90, 60, 30, 10}}},
         {{{10, 0, 50, 20}, {40, 30, 20, 20}, {30, 60, 30, 10}}}},
        {"horizontal centres",
         acAlignHorzCenters,
         {{{10, 0, 50, 20}, {40, 30, 20, 20}, {90, 60, 30, 10}}},
         {{{10, 0, 50, 20}, {25, 30, 20, 20}, {20, 60, 30, 10}}}},
        {"vertical centres",
         acAlignVertCenters,
         {{{10, 0, 50, 20}, {40, 30, 20, 10}, {90, 60, 30, 40}}},
         {{{10, 0, 50, 20}, {40, 5, 20, 10}, {90, -10, 30, 40}}}},
        {"bottoms",
         acAlignBottoms,
         {{{10, 0, 50, 20}, {40, 30, 20, 10}, {90, 60, 30, 40}}},
         {{{10, 0, 50, 20}, {40, 10, 20, 10}, {90, -20, 30, 40}}}},
        {"same width",
         acSameWidth,
         {{{10, 0, 50, 20}, {40, 30, 20, 10}, {90, 60, 30, 40}}},
         {{{10, 0, 50, 20}, {40, 30, 50, 10}, {90, 60, 50, 40}}}},
        {"same height",
         acSameHeight,
         {{{10, 0, 50, 20}, {40, 30, 20, 10}, {90, 60, 30, 40}}},
         {{{10, 0, 50, 20}, {40, 30, 20, 20}, {90, 60, 30, 20}}}},
        {"space horizontally",
         acSpaceHorz,
         {{{0, 0, 10, 10}, {100, 0, 10, 10}, {30, 0, 10, 10}}},
         {{{0, 0, 10, 10}, {100, 0, 10, 10}, {50, 0, 10, 10}}}},
        // Sorted as numbers: text keys would put -5 before -10 and 20000 before 9999.
        {"space negative",
         acSpaceHorz,
         {{{-5, 0, 10, 10}, {-10, 0, 10, 10}, {50, 0, 10, 10}}},
         {{{20, 0, 10, 10}, {-10, 0, 10, 10}, {50, 0, 10, 10}}}},
        {"space large",
         acSpaceHorz,
         {{{9999, 0, 10, 10}, {20000, 0, 10, 10}, {0, 0, 10, 10}}},
         {{{10000, 0, 10, 10}, {20000, 0, 10, 10}, {0, 0, 10, 10}}}},
        {"space vertically",
         acSpaceVert,
         {{{0, 999, 10, 10}, {0, 1000, 10, 10}, {0, 10, 10, 10}}},
         {{{0, 505, 10, 10}, {0, 1000, 10, 10}, {0, 10, 10, 10}}}},
        {"centre off a band",
         acCenterHorz,
         {{{10, 0, 50, 20}, {40, 30, 20, 10}, {90, 60, 30, 40}}},
         {{{75, 0, 50, 20}, {90, 30, 20, 10}, {85, 60, 30, 40}}}},
    };
    for (const TLayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TObjectPtr<TqorReport> report(Construct<TqorReport>());
        // Each case builds its own report and page, so the objects of one case never meet
        // another's.
        TqorReportPage* page = BuildReport(report.get());
        QList<TqorComponent*> selection;
        for (const auto& box : c.Before) {
            auto* memo = Construct<TqorMemoView>(page);
            memo->SetBounds(box[0], box[1], box[2], box[3]);
            selection.append(memo);
        }
        // The selection order is kept: the first object is the reference. {200, 300} is used by
        // the centring case, which puts each object's centre at 100, half of 200. That moves the
        // 50-wide object to 75.
        qorAlignObjects(c.Command, selection, {200, 300});
        for (int i = 0; i < 3; ++i) {
            const auto& want = c.After[i];
            EXPECT_NEAR(double(selection[i]->Left()), double(want[0]), 1e-9) << i;
            EXPECT_NEAR(double(selection[i]->Top()), double(want[1]), 1e-9) << i;
            EXPECT_NEAR(double(selection[i]->Width()), double(want[2]), 1e-9) << i;
            EXPECT_NEAR(double(selection[i]->Height()), double(want[3]), 1e-9) << i;
        }
    }
}

TEST_F(LayoutTest, TopsMatchAcrossParentsAndRestrictedObjectsStay) {
    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    TqorReportPage* page = BuildReport(report.get());
    auto* reference = Construct<TqorMemoView>(page);
    reference->SetBounds(0, 40, 10, 10);
    auto* band = Construct<TqorMasterData>(page);
    band->SetBounds(0, 100, 700, 60);
    auto* inBand = Construct<TqorMemoView>(band);
    inBand->SetBounds(0, 20, 10, 10);
    auto* fixed = Construct<TqorMemoView>(page);
    fixed->SetBounds(0, 70, 10, 10);
    fixed->SetRestrictions({rfDontMove});
    // The object in the band is at absolute top 120, which is the band's 100 plus its own 20.
    ASSERT_NEAR(double(inBand->AbsTop()), 120, 1e-9);
    qorAlignObjects(acAlignTops, {reference, inBand, fixed}, {});
    // The tops are matched in absolute terms: 40 less the band's 100 gives -60. The rfDontMove
    // object keeps its 70.
    EXPECT_NEAR(double(inBand->Top()), -60, 1e-9);
    EXPECT_NEAR(double(fixed->Top()), 70, 1e-9);
    // Too few objects: nothing moves.
    qorAlignObjects(acSpaceHorz, {reference, inBand}, {});
    EXPECT_NEAR(double(inBand->Left()), 0, 1e-9);
}

} // namespace
