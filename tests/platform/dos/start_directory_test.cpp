// The start directory: the working directory becomes it, and the DOS
// services started afterwards find their current drive and directory there,
// as when the program is started in it; a word that names no directory on a
// drive is refused with the reason and changes nothing.
#include "fixture/fixture.h"
#include "platform/dos/dos.h"
#include "platform/dos/start_directory.h"
#include "platform/dos/testing.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Puts the working directory back after a case.
struct KeepWorkingDirectory {
    fs::path saved = fs::current_path();
    ~KeepWorkingDirectory() { fs::current_path(saved); }
};

TEST(StartDirectory, TheServicesFindTheirPlaceInTheDirectoryGiven) {
    const fixture::TempDir tree;
    tree.makeDir("c/SPIELE/ALT");
    tree.makeDir("d");
    fs::create_directory_symlink("SPIELE", tree / "c/hin");
    struct Case {
        std::string word;
        const char* drives;  // C= and D= host directories below the tree
        int drive;           // 0 = A:
        const char* current; // as 47h gives it
    } cases[] = {
        {tree / "c/SPIELE/ALT", "C=c", 2, "SPIELE\\ALT"},
        {tree / "c/SPIELE/ALT/../", "C=c", 2, "SPIELE"},
        {tree / "c", "C=c", 2, ""},
        {tree / "c/hin", "C=c", 2, "SPIELE"},
        {tree / "d", "C=c,D=d", 3, ""},
        {tree / "c/SPIELE", "", 2, ""}, // the default C=/: the path from the root
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word + " with " + k.drives);
        const KeepWorkingDirectory keep;
        std::string map = k.drives;
        for (const std::string letter : {"C=", "D="})
            if (const auto at = map.find(letter); at != std::string::npos)
                map.insert(at + 2, tree.path() + "/");
        const fixture::ScopedEnv drives(
            "QOR_DRIVES", map.empty() ? std::nullopt : std::optional<std::string>(map));
        std::string why;
        ASSERT_TRUE(dos::enterStartDirectory(k.word, dos::readDriveMap(map.c_str()).items, &why))
            << why;
        dos::resetDos();
        EXPECT_EQ(dos::getCurrentDrive().ax & 0xFF, k.drive);
        std::array<char, 68> current{};
        ASSERT_FALSE(dos::getCurrentDirectory(0, current.data()).carry);
        if (map.empty()) {
            // The tree's own place below / comes first in that path.
            const std::string path = current.data();
            EXPECT_EQ(path.substr(path.rfind('\\') + 1), "SPIELE");
        } else {
            EXPECT_STREQ(current.data(), k.current);
        }
    }
    dos::resetDos();
}

TEST(StartDirectory, WordsThatNameNoDirectoryOnADriveAreRefused) {
    const fixture::TempDir tree;
    const std::string c = tree.makeDir("c");
    tree.writeFile("c/A.LST", "a");
    tree.makeDir("out");
    fs::create_directory_symlink("../out", tree / "c/raus");
    const std::vector<dos::DriveMapItem> drives = {{'C', c}};
    struct Case {
        std::string word;
        std::string reason;
    } cases[] = {
        {tree / "c/NONE", "No such file or directory"},
        {tree / "c/A.LST", "not a directory"},
        {tree / "out", "lies outside every drive (QOR_DRIVES)"},
        {tree / "c/raus", "lies outside every drive (QOR_DRIVES)"},
        {tree / "c/..", "lies outside every drive (QOR_DRIVES)"},
        {"", "names no directory"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        const KeepWorkingDirectory keep;
        std::string why;
        EXPECT_FALSE(dos::enterStartDirectory(k.word, drives, &why));
        EXPECT_EQ(why, k.word + ": " + k.reason);
        EXPECT_EQ(fs::current_path(), keep.saved) << "the working directory stays";
    }
}

} // namespace
