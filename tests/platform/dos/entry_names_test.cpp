// An entry keeps its short name only in its padded form and its long name
// only where it differs from the host name: every name comes back as given.
#include "platform/dos/listing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KeptNames {
    std::string host;
    std::string shortName;
    std::string longOem;
};

const KeptNames kKept[] = {
    {"TEST.LST", "TEST.LST", "TEST.LST"},             // exact 8.3, the long name is the host name
    {"test.lst", "TEST.LST", "test.lst"},             // in another case
    {"ABCDEFGH.XYZ", "ABCDEFGH.XYZ", "ABCDEFGH.XYZ"}, // 8.3 filled to the brim
    {"TOOLS", "TOOLS", "TOOLS"},                      // no extension
    {"A.B", "A.B", "A.B"},
    {"Projekte 1997", "PROJEK~1", "Projekte 1997"},                                   // long
    {"readme.lst", "README~2.LST", "readme~2.lst"},                                   // collided
    {"caf\xE9.lst", "CAF\x90.LST", "caf\x82.lst"},                                    // not UTF-8
    {"\xE6\x97\xA5.lst", "_~1.LST", "_.lst"},                                         // no OEM form
    {std::string(251, 'n') + ".lst", "NNNNNN~1.LST", std::string(251, 'n') + ".lst"}, // 255 bytes
    {std::string(255, 'x'), "XXXXX~12", std::string(251, 'x') + "~123"}, // 255, numbered
};

TEST(EntryNames, EveryNameComesBackAsGiven) {
    for (const KeptNames& k : kKept) {
        SCOPED_TRACE(k.host);
        dos::Entry e;
        e.host = k.host;
        e.setNames(k.shortName, k.longOem);
        EXPECT_EQ(e.shortName(), k.shortName);
        EXPECT_EQ(e.longOem(), k.longOem);
        EXPECT_EQ(e.fcb, dos::fcbName(k.shortName));
        const dos::Entry copy = std::move(e);
        EXPECT_EQ(copy.longOem(), k.longOem);
    }
}

TEST(EntryNames, PaddedShortNamesComeBack) {
    for (const char* name : {"A", "A.B", "ABCDEFGH", "ABCDEFGH.XYZ", "PROJEK~1", "_~1.LST",
                             "\x9A"
                             "BUNG.LST",
                             "X~123456.L"})
        EXPECT_EQ(dos::shortNameOf(dos::fcbName(name)), name);
}

} // namespace
