// The long name a host name gives: blanks at the ends dropped, characters a
// path reads otherwise replaced, a name of dots alone made "_".
#include "platform/dos/names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NaturalCase {
    std::string host;
    std::string oem;
    bool oemExact;
    bool exact;
};

const NaturalCase kCases[] = {
    {"TEST.LST", "TEST.LST", true, true},
    {"readme.lst", "readme.lst", true, true},
    {".profil", ".profil", true, true},
    {" a.lst ", "a.lst", false, false},
    {"a:b*c?.lst", "a_b_c_.lst", false, false},
    {"a\\b", "a_b", false, false},
    {"..", "_", false, false},
    {"...", "_", false, false},
    {"   ", "_", false, false},
    {" x\x01y", "x\x01y", false, false},
    {"caf\xC3\xA9.lst", "caf\x82.lst", true, true}, // UTF-8
    {" caf\xC3\xA9:", "caf\x82_", false, false},    // UTF-8, trimmed and replaced
    {"\xE6\x97\xA5.lst", "_.lst", false, false},    // no OEM form
};

TEST(NaturalLongName, AsciiAndOtherNamesFollowTheSameRules) {
    for (const NaturalCase& c : kCases) {
        SCOPED_TRACE(c.host);
        const dos::LongName name = dos::naturalLongName(c.host);
        EXPECT_EQ(name.oem, c.oem);
        EXPECT_EQ(name.oemExact, c.oemExact);
        EXPECT_EQ(name.exact, c.exact);
    }
}

} // namespace
