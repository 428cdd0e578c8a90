/*
 * Packs a shift state into one byte by keeping only the low eight bits of its bit set.
 */
#include "report/qorClass.h"

uint8_t ShiftToByte(TShiftState shift) {
    return static_cast<uint8_t>(shift.Bits() & 0xFF);
}
