/*
 * Runs text::trimBlanks over a table of inputs: spaces and tabs at either end go, while inner
 * blanks, a trailing newline and byte 0xA0 stay.
 */
#include "platform/text/blanks.h"

#include <gtest/gtest.h>

namespace {

TEST(Blanks, SpacesAndTabsGoFromBothEndsOnly) {
    struct Case {
        const char* in;
        const char* out;
    } const cases[] = {
        {"", ""},
        {" \t ", ""},
        {"C=/tmp", "C=/tmp"},
        {"  C = /tmp a \t", "C = /tmp a"},
        {"\tx", "x"},
        {"x\n", "x\n"}, // only spaces and tabs
        {"\xA0x\xA0", "\xA0x\xA0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::trimBlanks(c.in), c.out) << '"' << c.in << '"';
}

} // namespace
