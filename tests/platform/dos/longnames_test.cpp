// The long-name services: volume information and the short and long forms of paths.
#include "dos_tree.h"
#include "platform/dos/testing.h"

#include <cstring>

namespace {

using dostest::DosTree;

// Every test gets the same small tree on drive C: names that need an alias, one that is lower case
// but already fits 8.3, one that is the same in both forms, and one with an umlaut.
class LongNames : public DosTree {
  protected:
    void SetUp() override {
        DosTree::SetUp();
        // Spaces drop out of an alias and its basis is six characters: "Meine Listings" becomes
        // MEINEL~1, "Erstes Beispiel.lst" becomes ERSTES~1.LST.
        tree.writeFile("Projekte 1997/Meine Listings/Erstes Beispiel.lst", "");
        tree.writeFile("Projekte 1997/kurz.lst", "");
        tree.makeDir("TOOLS");
        // U+00DC in UTF-8. The literal is split because the "b" that follows is a hex digit and
        // would be read as part of the escape.
        tree.writeFile("\xC3\x9C"
                       "bungen/Aufgabe.lst",
                       "");
        dos::resetDos();
    }

    // 7160h: the text, or "<error N>".
    static std::string pathName(const char* path, std::uint8_t form) {
        char result[261];
        // Filled with a visible byte, so that a result not ended where it should be shows stray
        // x's in the comparison instead of meeting a zero by luck.
        std::memset(result, 'x', sizeof result);
        dos::Regs r = dos::getPathName(path, form, 0, result);
        return r.carry ? "<error " + std::to_string(r.ax) + ">" : std::string(result);
    }
};

TEST_F(LongNames, VolumeInformationOfDriveC) {
    for (const char* root : {"c:\\", "C:\\"}) {
        char fsName[32];
        dos::Regs r = dos::getVolumeInformation(root, fsName, sizeof fsName);
        EXPECT_FALSE(r.carry) << root;
        // Masked, since the file system may report other flags as well.
        EXPECT_EQ(r.bx & dos::LFN_FS_LFN_APIS, dos::LFN_FS_LFN_APIS);
        EXPECT_EQ(r.dx, 260);
        EXPECT_EQ(r.cx, 255);
        EXPECT_LT(std::strlen(fsName), sizeof fsName);
    }
    // One byte has room for the terminator alone: the name is cut to nothing and the call still
    // succeeds.
    char tiny[1];
    EXPECT_FALSE(dos::getVolumeInformation("c:\\", tiny, 1).carry);
    EXPECT_EQ(tiny[0], '\0');
    // The missing buffer is not what fails here: a mapped drive accepts a null buffer of size 0,
    // as the tests below show.
    EXPECT_TRUE(dos::getVolumeInformation("q:\\", nullptr, 0).carry);
    EXPECT_TRUE(dos::getVolumeInformation(nullptr, nullptr, 0).carry);
}

TEST_F(LongNames, WithoutLongNameServicesBothCallsFail) {
    mapDrives("C=" + tree.path(), "0");
    char result[261];
    dos::Regs r = dos::getVolumeInformation("c:\\", nullptr, 0);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, dos::ERROR_LFN_UNSUPPORTED);
    // TOOLS exists, so the error can only come from the services being off.
    r = dos::getPathName("C:\\TOOLS", 2, 0, result);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, dos::ERROR_LFN_UNSUPPORTED);
    // Anything but "0" leaves them on.
    mapDrives("C=" + tree.path(), "1");
    EXPECT_FALSE(dos::getVolumeInformation("c:\\", nullptr, 0).carry);
}

TEST_F(LongNames, AMapWithoutDriveCHasNoVolumeC) {
    mapDrives("D=" + tree.path());
    dos::Regs r = dos::getVolumeInformation("c:\\", nullptr, 0);
    EXPECT_TRUE(r.carry);
    // The same host directory answers under its own letter, so the failure above is due to the
    // map.
    EXPECT_FALSE(dos::getVolumeInformation("d:\\", nullptr, 0).carry);
}

TEST_F(LongNames, ShortAndLongFormsOfPaths) {
    struct Case {
        const char* path;
        // 1 asks for the short form, 2 for the long one.
        std::uint8_t form;
        const char* expected;
    } cases[] = {
        {"C:\\Projekte 1997\\Meine Listings\\Erstes Beispiel.lst", 1,
         "C:\\PROJEK~1\\MEINEL~1\\ERSTES~1.LST"},
        {"c:\\projek~1\\meinel~1\\erstes~1.lst", 2,
         "C:\\Projekte 1997\\Meine Listings\\Erstes Beispiel.lst"},
        {"C:\\PROJEK~1\\", 2, "C:\\Projekte 1997\\"}, // the trailing backslash stays
        {"C:\\PROJEK~1", 2, "C:\\Projekte 1997"},
        {"C:\\", 2, "C:\\"},
        {"C:\\TOOLS", 2, "C:\\TOOLS"},
        {"C:\\PROJEK~1\\KURZ.LST", 2, "C:\\Projekte 1997\\kurz.lst"},
        {"C:\\\x9A"
         "BUNGEN",
         2,
         "C:\\\x9A"
         "bungen"}, // OEM 850, as DOS gives it
        {"C:\\\xDC"
         "bungen\\aufgabe.lst",
         1,
         "C:\\\x9A"
         "BUNGEN\\AUFGABE.LST"}, // ANSI form found
        {"C:\\PROJEK~1\\..\\TOOLS", 2, "C:\\TOOLS"},
        {"C:\\NOPE", 2, "<error 2>"},
        {"C:\\NOPE\\X.LST", 1, "<error 3>"},
        {"Q:\\", 1, "<error 3>"},
    };
    // Of the failing cases, a missing last component gives error 2, while a missing directory
    // before it or an unmapped drive gives error 3.
    for (const auto& c : cases)
        EXPECT_EQ(pathName(c.path, c.form), c.expected) << c.path;
}

TEST_F(LongNames, RelativeNamesAreTakenFromTheCurrentDirectory) {
    ASSERT_FALSE(dos::changeDirectory("C:\\PROJEK~1").carry);
    EXPECT_EQ(pathName("MEINEL~1", 2), "C:\\Projekte 1997\\Meine Listings");
    EXPECT_EQ(pathName("Meine Listings", 1), "C:\\PROJEK~1\\MEINEL~1");
    EXPECT_EQ(pathName("..", 2), "C:\\");
    EXPECT_EQ(pathName(".", 2), "C:\\Projekte 1997");
    // A caller cuts the directory's long form off the long form of an entry in it.
    std::string dir = pathName("C:\\PROJEK~1\\", 2);
    // The directory was asked for with its trailing backslash, so its 17 characters "C:\Projekte
    // 1997\" include the separator and the rest is the bare name.
    std::string entry = pathName("KURZ.LST", 2);
    // Must hold before the cut: substr throws if the entry is shorter than the directory.
    ASSERT_EQ(entry.compare(0, dir.size(), dir), 0);
    EXPECT_EQ(entry.substr(dir.size()), "kurz.lst");
    char result[261];
    EXPECT_TRUE(dos::getPathName("KURZ.LST", 7, 0, result).carry); // no such form
}

} // namespace
