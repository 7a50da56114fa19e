// The long-name operations through the DOS call record: the test for the
// services on drive C:, and the short and long forms of paths.
#include "fixture/drive_c.h"
#include "platform/dos/testing.h"
#include "shell/long_name_state.h"
#include "shell/long_names.h"

#include <gtest/gtest.h>

namespace {

TEST(LongNames, AvailableOnlyWithTheServicesOnDriveC) {
    resetLongNameState();
    {
        fixture::DriveC drive;
        EXPECT_TRUE(longNamesAvailable());
        EXPECT_EQ(longNameState().pathBufferLength, 259); // the maximum path length less one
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

} // namespace
