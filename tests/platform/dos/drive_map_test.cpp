// Reading the drive map: what can be read, what is refused and why, and the
// drives that are not ready because their host directory is missing.
#include "dos_tree.h"
#include "platform/dos/drive_map.h"

namespace {

using dostest::DosTree;

std::string lettersOf(const dos::DriveMapReading& r) {
    std::string s;
    for (const auto& i : r.items)
        s += std::string(1, i.letter) + "=" + i.hostDirectory + ";";
    return s;
}

TEST(DriveMap, ItemsThatCanBeRead) {
    struct Case {
        const char* text;
        const char* items;
    } cases[] = {
        {nullptr, ""},
        {"", ""},
        {"  ", ""},
        {"C=/", "C=/;"},
        {"c=/tmp", "C=/tmp;"},
        {" D = /mnt/data , C=/ ", "D=/mnt/data;C=/;"},
        // Empty items are no items: a trailing, leading or doubled comma.
        {"C=/,", "C=/;"},
        {",C=/,,D=/x", "C=/;D=/x;"},
        // Only the first '=' separates: the rest belongs to the directory.
        {"E=/a=b", "E=/a=b;"},
        {"Z=relative/dir", "Z=relative/dir;"},
    };
    for (const auto& c : cases) {
        const dos::DriveMapReading r = dos::readDriveMap(c.text);
        EXPECT_EQ(r.error, "") << (c.text ? c.text : "(unset)");
        EXPECT_EQ(lettersOf(r), c.items) << (c.text ? c.text : "(unset)");
    }
}

TEST(DriveMap, ItemsThatCannotBeReadAreNamedWithTheReason) {
    struct Case {
        const char* text;
        const char* error;
        const char* itemsKept;
    } cases[] = {
        {"C=/,D", "\"D\" has no '=' (items are LETTER=DIRECTORY, e.g. C=/,D=/mnt/data)", "C=/;"},
        {"/home/user",
         "\"/home/user\" has no '=' (items are LETTER=DIRECTORY, e.g. C=/,D=/mnt/data)", ""},
        {"1=/x", "\"1=/x\": the drive letter must be one of A to Z", ""},
        {"CD=/x", "\"CD=/x\": the drive letter must be one of A to Z", ""},
        {"=/x", "\"=/x\": the drive letter must be one of A to Z", ""},
        {"\xC4=/x", "\"\xC4=/x\": the drive letter must be one of A to Z", ""},
        {"D=", "\"D=\": no host directory after '='", ""},
        {"D=  ,C=/", "\"D=\": no host directory after '='", "C=/;"},
        {"C=/a,c=/b", "\"c=/b\": drive C: is given twice", "C=/a;"},
        // The first fault is the one named.
        {"X,1=/y", "\"X\" has no '=' (items are LETTER=DIRECTORY, e.g. C=/,D=/mnt/data)", ""},
    };
    for (const auto& c : cases) {
        const dos::DriveMapReading r = dos::readDriveMap(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(lettersOf(r), c.itemsKept) << c.text;
    }
}

TEST(DriveMap, ADriveWithoutItsDirectoryIsNotReady) {
    fixture::TempDir t;
    t.makeDir("here");
    t.writeFile("file", "x");
    const std::vector<dos::DriveMapItem> items = {
        {'C', t / "here"}, {'D', t / "gone"}, {'E', t / "file"}, {'F', "/"}};
    const std::vector<dos::DriveMapItem> notReady = dos::drivesNotReady(items);
    ASSERT_EQ(notReady.size(), 2u);
    EXPECT_EQ(notReady[0].letter, 'D');
    EXPECT_EQ(notReady[1].letter, 'E');
}

class NotReadyDrive : public DosTree {};

// The services keep such a drive in the map; it can be selected, and every
// look into it finds nothing.
TEST_F(NotReadyDrive, IsInTheMapAndFindsNothing) {
    mapDrives("C=" + tree.path() + ",D=" + (tree / "gone"));
    EXPECT_EQ(dos::driveLetters(), "CD");
    std::uint16_t last = 0;
    EXPECT_TRUE(findAll("D:\\*.*", 0x10, &last).empty());
    EXPECT_NE(last, 0);
    EXPECT_TRUE(findAll("D:\\*.LST", 0, &last).empty());
    dos::Regs r = dos::selectDisk(3);
    EXPECT_FALSE(r.carry);
    EXPECT_EQ(dos::getCurrentDrive().ax & 0xFF, 3);
    EXPECT_TRUE(dos::changeDirectory("\\SUB").carry);
}

} // namespace
