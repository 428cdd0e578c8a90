// The shift state as script handlers receive it.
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
