// The long-name operations through the DOS call record: the test for the
// services on drive C:, and the short and long forms of paths.
#include "fixture/drive_c.h"
#include "search/dos_call.h"
#include "search/long_names.h"
#include "search/search_state.h"

#include <gtest/gtest.h>

namespace {

TEST(LongNames, AvailableOnlyWithTheServicesOnDriveC) {
    resetSearchState();
    {
        fixture::DriveC drive;
        EXPECT_TRUE(longNamesAvailable());
        EXPECT_EQ(searchState().pathBufferLength, 259); // the maximum path length less one
    }
    {
        fixture::DriveC drive("0"); // QOR_LFN=0: a DOS without them
        EXPECT_FALSE(longNamesAvailable());
    }
    {
        // The current drive D: has them, but there is no drive C:.
        fixture::TempDir dir;
        fixture::ScopedEnv drives("QOR_DRIVES", "D=" + dir.path());
        fixture::ScopedEnv lfn("QOR_LFN", std::nullopt);
        dos::resetDos();
        dos::selectDisk(3);
        EXPECT_FALSE(longNamesAvailable());
        dos::resetDos();
    }
}

TEST(LongNames, ShortAndLongForms) {
    fixture::DriveC drive;
    ASSERT_TRUE(longNamesAvailable());
    drive.mkdir("Projekte 1997/Alte Listings");
    drive.mkdir("TOOLS");
    drive.mkdir("B\xC3\xBC"
                "cher"); // "Bücher" on the host: an OEM umlaut in its short name
    drive.write("Projekte 1997/Test.lst", "x");

    const std::string shortProjects = shortPath("Projekte 1997");
    EXPECT_EQ(shortProjects, "C:\\PROJEK~1");
    EXPECT_EQ(longPath(shortProjects + "\\"), "C:\\Projekte 1997\\");
    EXPECT_EQ(longPath("C:\\PROJEK~1\\TEST.LST"), "C:\\Projekte 1997\\Test.lst");
    EXPECT_EQ(longPath("TOOLS"), "C:\\TOOLS");
    EXPECT_EQ(shortPath("Projekte 1997\\Alte Listings"), "C:\\PROJEK~1\\ALTELI~1");

    // ANSI in for the short form, ANSI out of the long form; OEM in between.
    const std::string shortBooks = shortPath("B\xFC"
                                             "cher");
    ASSERT_FALSE(shortBooks.empty());
    EXPECT_EQ(shortBooks, "C:\\B\x9A"
                          "CHER");
    EXPECT_EQ(longPath(shortBooks), "C:\\B\xFC"
                                    "cher");

    EXPECT_EQ(longPath("FEHLT"), "");
    EXPECT_EQ(shortPath("Fehlt auch"), "");
}

TEST(LongNames, PathQueriesFailWithoutTheServices) {
    fixture::DriveC drive("0");
    drive.mkdir("Projekte 1997");
    EXPECT_FALSE(longNamesAvailable());
    EXPECT_EQ(shortPath("Projekte 1997"), "");
    EXPECT_EQ(longPath("PROJEK~1"), "");
}

TEST(DosCall, RecordInAndOut) {
    fixture::DriveC drive;
    char root[] = "c:\\";
    char name[16] = {};
    DosCallRecord r;
    r.ax = 0x71A0;
    r.ds = segmentOf(root);
    r.es = segmentOf(name);
    r.cx = sizeof name;
    r.flags = carryFlag;
    dos3Call(r);
    EXPECT_EQ(r.flags & carryFlag, 0u);
    EXPECT_NE(r.bx & 0x4000, 0u);
    EXPECT_EQ(r.dx, 260u);
    EXPECT_NE(name[0], '\0');

    // A function the entry does not offer fails as on a DOS without it, and a
    // buffer that was never entered in the segment table is no buffer.
    DosCallRecord other;
    other.ax = 0x7147;
    dos3Call(other);
    EXPECT_EQ(other.flags & carryFlag, carryFlag);
    EXPECT_EQ(other.ax, 0x7100u);
    DosCallRecord stale;
    stale.ax = 0x7160;
    stale.cx = 2;
    stale.ds = 0x1000;
    stale.es = 0x1008;
    dos3Call(stale);
    EXPECT_EQ(stale.flags & carryFlag, carryFlag);
}

} // namespace
