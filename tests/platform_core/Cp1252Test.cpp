/*
 * Pins the conversion between Windows-1252 bytes and UTF-8: known text both ways, a round trip
 * over the byte values, and input with no counterpart.
 */
#include "platform/core/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, FrenchTextsCrossBothWays)
{
    const std::string bytes = "Mat\xE9riaux \xAB \x80 \x9C\xE0";
    const std::string utf8 = "Matériaux « € œà";
    EXPECT_EQ(Cp1252ToUtf8(bytes), utf8);
    EXPECT_EQ(Utf8ToCp1252(utf8), bytes);
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // An int counter is needed: an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MissingCharactersAndBrokenSequencesBecomeQuestionMarks)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"outside the page", "a\xE2\x86\x92z", "a?z"},         // U+2192 arrow
        {"truncated sequence", "a\xC3", "a?"},
        {"lone continuation", "\x80x", "?x"},
        {"overlong form", "\xC0\xAF", "??"},
        {"astral character", "\xF0\x9F\x98\x80", "?"},
    };
    // A whole character costs one question mark, while the two bytes of the overlong form cost one
    // each.
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.name;
}
