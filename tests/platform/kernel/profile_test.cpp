// GetPrivateProfileString and the Windows directory.
#include "fixture/fixture.h"
#include "platform/dos/dos.h"
#include "platform/dos/testing.h"
#include "platform/kernel/kernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

// Interpreter appears under [Other] and in a comment before the line that counts, so a search that
// ignores sections or comments finds the wrong value. Line ends change from CR LF to LF partway,
// and the last line has none.
const char kIni[] = "; settings of the interpreter\r\n"
                    "[Other]\r\n"
                    "Interpreter=wrong section\r\n"
                    "\r\n"
                    "  [ QORBasic ]  \r\n"
                    "; Interpreter=commented out\r\n"
                    "   Interpreter   =   C:\\INTERP\\RUN.EXE   \r\n"
                    "Leer=\r\n"
                    "Lang=0123456789abcdefghij\r\n"
                    "no equals sign here\r\n"
                    "Umlaut=\xC4rger\n"
                    "[Last]\n"
                    "Key=last";

class Profile : public ::testing::Test {
  protected:
    // Written in lower case but mostly asked for in capitals, so the lookup has to ignore case.
    void SetUp() override { dir.writeFile("qorbasic.ini", kIni); }
    void TearDown() override { dos::resetDos(); }

    struct Result {
        int count;
        std::string text;
    };
    Result get(const char* section, const char* key, const char* def, int size = 64,
               const char* file = "QORBASIC.INI") {
        // Filled with a mark and longer than the size passed on, so a missing NUL shows up as #
        // signs in the text instead of passing unseen.
        std::string buffer(std::size_t(size) + 8, '#');
        int n = GetPrivateProfileString(section, key, def, buffer.data(), size, file);
        return {n, std::string(buffer.c_str())};
    }

    fixture::TempDir dir;
    // Must follow dir, whose path it uses; being destroyed first, it gives the environment back
    // while the directory still exists.
    fixture::ScopedEnv windir{"QOR_WINDIR", dir.path()};
};

TEST_F(Profile, ValuesByTheOldRules) {
    // count is the length without the NUL, so size 11 cuts the 20 characters of Lang to 10, and
    // size 1 leaves room for the NUL alone.
    struct Case {
        const char* section;
        const char* key;
        int size;
        int count;
        const char* text;
    } cases[] = {
        {"QORBasic", "Interpreter", 64, 17, "C:\\INTERP\\RUN.EXE"}, // blanks trimmed
        {"qorbasic", "INTERPRETER", 64, 17, "C:\\INTERP\\RUN.EXE"}, // names without case
        {"QORBasic", "Leer", 64, 0, ""},                            // present but empty
        {"QORBasic", "Lang", 11, 10, "0123456789"},                 // cut to size - 1
        {"QORBasic", "Lang", 1, 0, ""},
        {"QORBasic", "Umlaut", 64, 5, "\xC4rger"}, // bytes as they stand
        {"Other", "Interpreter", 64, 13, "wrong section"},
        {"Last", "key", 64, 4, "last"},                   // no line end at the end
        {"QORBasic", "Missing", 64, 10, "[no entry]"},    // default for a missing key
        {"Nowhere", "Interpreter", 64, 10, "[no entry]"}, // ... a missing section
        {"QORBasic", "Missing", 4, 3, "[no"},             // the default is cut too
    };
    for (const auto& c : cases) {
        Result r = get(c.section, c.key, "[no entry]", c.size);
        EXPECT_EQ(r.count, c.count) << c.section << "/" << c.key << " size " << c.size;
        EXPECT_EQ(r.text, c.text) << c.section << "/" << c.key << " size " << c.size;
    }
}

TEST_F(Profile, AMissingFileGivesTheDefault) {
    Result r = get("QORBasic", "Interpreter", "[no entry]", 64, "NOFILE.INI");
    EXPECT_EQ(r.count, 10);
    EXPECT_EQ(r.text, "[no entry]");
    // A null default acts as an empty one.
    r = get("QORBasic", "Interpreter", nullptr, 64, "NOFILE.INI");
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.text, "");
    // With size 0 not even a NUL may be written.
    char untouched = '#';
    EXPECT_EQ(GetPrivateProfileString("a", "b", "c", &untouched, 0, "QORBASIC.INI"), 0);
    EXPECT_EQ(untouched, '#');
    EXPECT_EQ(GetPrivateProfileString("a", "b", "c", nullptr, 10, "QORBASIC.INI"), 0);
    EXPECT_EQ(get("QORBasic", "Interpreter", "d", 64, nullptr).text, "d");
}

TEST_F(Profile, ANullKeyListsTheKeysOfTheSection) {
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    int n = GetPrivateProfileString("QORBasic", nullptr, "", buffer, sizeof buffer, "qorbasic.ini");
    // Each name ends with a NUL and one more closes the list. The names take 12 + 5 + 5 + 7 = 29
    // bytes, which is the count; comparing sizeof expected, 30 bytes, checks the closing NUL as
    // well. The line without an equals sign is not listed.
    const char expected[] = "Interpreter\0Leer\0Lang\0Umlaut\0";
    ASSERT_EQ(n, int(sizeof expected - 1));
    EXPECT_EQ(std::memcmp(buffer, expected, sizeof expected), 0);
    // Cut when it does not fit: size - 2, ending with two NULs.
    n = GetPrivateProfileString("QORBasic", nullptr, "", buffer, 8, "qorbasic.ini");
    EXPECT_EQ(n, 6);
    EXPECT_EQ(buffer[6], '\0');
    EXPECT_EQ(buffer[7], '\0');
    n = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "qorbasic.ini");
    // Section names lose the blanks inside their brackets: [ QORBasic ] is listed as QORBasic.
    const char sections[] = "Other\0QORBasic\0Last\0";
    ASSERT_EQ(n, int(sizeof sections - 1));
    EXPECT_EQ(std::memcmp(buffer, sections, sizeof sections), 0);
}

TEST_F(Profile, TheWindowsDirectoryComesFromTheEnvironment) {
    EXPECT_EQ(kernel::windowsDirectory(), dir.path());
    {
        // Takes away one source after another to show their order: QOR_WINDIR, then
        // XDG_CONFIG_HOME, then .config under HOME.
        fixture::ScopedEnv noWindir("QOR_WINDIR", std::nullopt);
        fixture::ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(kernel::windowsDirectory(), "/xdg/config");
        fixture::ScopedEnv noXdg("XDG_CONFIG_HOME", std::nullopt);
        fixture::ScopedEnv home("HOME", "/home/somebody");
        EXPECT_EQ(kernel::windowsDirectory(), "/home/somebody/.config");
    }
    // Inside a drive it is given as a DOS path.
    fixture::ScopedEnv drives("QOR_DRIVES", "C=" + dir.path());
    dos::resetDos();
    char buffer[64];
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "C:\\");
    // The 4 is three characters for the drive root plus the NUL, whereas the successful call
    // counts the three alone.
    EXPECT_EQ(GetWindowsDirectory(buffer, 2), 4); // too small: the size it needs
}

TEST_F(Profile, AFileIsNeverReadFromAFifo) {
    fixture::TempDir other;
    fixture::ScopedEnv windir2("QOR_WINDIR", other.path());
    // Opening a FIFO to read normally waits for a writer, and none exists here, so a lookup that
    // opened it plainly would hang instead of giving the default.
    ASSERT_EQ(::mkfifo((other / "QORBASIC.INI").c_str(), 0644), 0);
    EXPECT_EQ(get("QORBasic", "Interpreter", "dflt").text, "dflt");
}

} // namespace
