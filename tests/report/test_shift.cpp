// Helpers of the report objects: the shift state as script handlers receive it, and the
// rounding and comparison of positions.
#include "report/qorClass.h"

#include <gtest/gtest.h>

TEST(ShiftToByteTest, KeepsTheFirstEightFlagsOnly) {
    const struct {
        TShiftState Shift;
        uint8_t Byte;
    } cases[] = {
        {{}, 0},
        {{ssShift}, 1},
        {{ssCtrl, ssLeft}, 12},
        {{ssDouble, ssTouch}, 192},
        {{ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble, ssTouch}, 255},
        {{ssPen, ssCommand}, 0},
        {{ssAlt, ssCommand}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftToByte(c.Shift), c.Byte) << c.Shift.Bits();
}

TEST(PositionHelpersTest, Round8AndFloatDiff) {
    const struct {
        long double X;
        long double Rounded;
    } rounds[] = {
        {0.123456784L, 0.12345678L},
        {0.123456786L, 0.12345679L},
        {2.5e-8L, 2e-8L}, // halves go to the even neighbour
        {3.4999e-8L, 3e-8L},
        {-2.5e-8L, -2e-8L},
        {1.000000005L, 1.0L},
    };
    for (const auto& c : rounds)
        EXPECT_NEAR(static_cast<double>(Round8(c.X)), static_cast<double>(c.Rounded), 1e-12)
            << static_cast<double>(c.X);
    EXPECT_FALSE(FloatDiff(10, 10.00009L));
    EXPECT_TRUE(FloatDiff(10, 10.00011L));
    EXPECT_TRUE(FloatDiff(-10.001L, -10));
}
