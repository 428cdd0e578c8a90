/*
 * Checks FormatMaskText, which lays raw text into a mask written as picture;save-literals;blank.
 * With 0, the value holds only the characters to fill in and the mask adds its literals. With 1 or
 * no flag, the value already carries them, and short groups are padded with spaces. A leading !
 * fills from the right, > and < switch case, and a backslash makes the next character literal.
 */
#include "platform/EditMask.h"
#include "test_format_support.h"

using formattest::Str;

TEST(FormatMaskText, LaysTheTextIntoTheMask) {
    struct Case {
        const char* mask;
        const char* value;
        const char* text;
    };
    // Text beyond the mask's places is dropped, and "_" inside the picture comes out as a space.
    const Case cases[] = {
        {"(999)000-0000;0;_", "5551234567", "(555)123-4567"},
        {"(999)000-0000;1;_", "(555)123-4567", "(555)123-4567"},
        {"(999)000-0000;1;_", "(55)123-4567", "(55 )123-4567"},
        {"(999)000-0000", "(55)123-4567", "(55 )123-4567"},
        {"!99/99/00;1;_", "1/31/99", " 1/31/99"},
        {">LL<ll;0", "abCD", "ABcd"},
        {">L<>l;0", "ab", "Ab"},
        {"\\A-00;0", "12", "A-12"},
        {"00\\;00;0", "1234", "12;34"},
        {"00:00;0", "1230", "12:30"},
        {"000_000;0", "123456", "123 456"},
        {"0000;0", "12", "12  "},
        {"!0000;0", "12", "  12"},
        {"00;0", "12345", "12"},
        {"", "abc", "abc"},
        {"!;;", "", ""},
    };
    const TFormatSettings s = TFormatSettings::Invariant();
    for (const Case& c : cases)
        EXPECT_EQ(Str(FormatMaskText(c.mask, c.value, s)), c.text) << c.mask;
    TFormatSettings dotted = s;
    dotted.TimeSeparator = u'.';
    dotted.DateSeparator = u'-';
    // The ":" and "/" in a mask take the settings' time and date separators.
    EXPECT_EQ(Str(FormatMaskText("00:00 00/00;0", "12302412", dotted)), "12.30 24-12");
}
