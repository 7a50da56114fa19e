// Which names are short names as they stand: 1-8 characters, a dot and
// 1-3 more, none of them a blank, a control code or one of "*+,./:;<=>?[\]|.
#include "platform/dos/names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ShortNameCase {
    std::string name;
    bool valid;
};

const ShortNameCase kCases[] = {
    {"TEST.LST", true},    {"ABCDEFGH.XYZ", true}, {"TOOLS", true},     {"A~1.LST", true},
    {"CAF\x90.LST", true}, {"a.lst", true},        {"A-B_C.#!$", true}, {"", false},
    {"ABCDEFGHI", false},  {"A.LSTX", false},      {"A.B.C", false},    {"A.", false},
    {".A", false},         {"A B", false},         {"A+B", false},      {"A|B.LST", false},
    {"A;B", false},        {"[A]", false},         {"A\x7F", false},    {"A\x1F", false},
    {"A\"B", false},       {"A\\B", false},        {"A/B", false},      {"A=B", false},
};

TEST(ShortNameRules, NamesAreShortNamesOnlyWithinTheRules) {
    for (const ShortNameCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dos::isValidShortName(c.name), c.valid);
    }
}

} // namespace
