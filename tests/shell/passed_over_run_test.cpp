// Listings and directories a search cannot read: the search goes on without
// them, the count shows the listings found, no window says anything, and each
// one gets one line on standard error with its DOS path (in UTF-8) and the
// host's words. Root reads everything, so each run is made as an ordinary user.
#include "fixture/fixture.h"
#include "platform/dos/testing.h"
#include "search_run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <ostream>
#include <sys/stat.h>

namespace {

using namespace searchtest;

struct Case {
    const char* label;
    bool longNames;
    bool tree;
    std::string directory; // where the search runs (DOS path, OEM)
    // Host files and modes, made before the run.
    std::function<void(const fixture::TempDir& c)> makeTree;
    // Hooks of the DOS services, and steps that run while the search does
    // (the script has its steps up to the search's start then).
    std::function<void(const fixture::TempDir& tree)> whenSearching;
    std::vector<std::string> results;
    std::string errorLines; // standard error, UTF-8
};

const std::string hit = "10 PRINT\r\n";

void write(const fixture::TempDir& tree, const std::string& name, const std::string& bytes = hit) {
    tree.writeFile("drive_C/" + name, bytes);
}
void mode(const fixture::TempDir& tree, const std::string& name, mode_t m) {
    ASSERT_EQ(::chmod((tree / ("drive_C/" + name)).c_str(), m), 0) << name;
}
std::string longLines() {
    std::string bytes;
    while (bytes.size() < 3 * 2048)
        bytes += "10 REM fuellzeile\r\n";
    return bytes;
}
std::string eightLevels(int count) {
    std::string path;
    for (int i = 0; i < count; ++i)
        path += "ABCDEFGH/";
    return path;
}
std::string dosOf(std::string hostRelative) {
    for (char& c : hostRelative)
        if (c == '/') c = '\\';
    return hostRelative;
}

// Removes a listing at a poll during the walk (the main window is disabled
// then; the polls that drain the queue before the walk, repaints among it,
// come before that and take steps of their own).
void removeWhileWalking(const std::string& host) {
    auto done = std::make_shared<bool>(false);
    for (int i = 0; i < 40; ++i)
        script::step(
            [host, done] {
                if (*done || IsWindowEnabled(windowHandle(mainWindow::number))) return;
                *done = std::remove(host.c_str()) == 0;
            },
            "remove while walking", true);
}

const Case cases[] = {
    {"tree: a listing without read right",
     false,
     true,
     "C:\\",
     [](const fixture::TempDir& t) {
         write(t, "A.LST");
         write(t, "SUB/GEHEIM.LST");
         write(t, "SUB/Z.LST");
         mode(t, "SUB/GEHEIM.LST", 0600);
     },
     nullptr,
     {"\\A.LST", "\\SUB\\Z.LST"},
     "qor-suchmaschine: C:\\SUB\\GEHEIM.LST: Permission denied\n"},
    {"flat, short names: a listing without read right",
     false,
     false,
     "C:\\",
     [](const fixture::TempDir& t) {
         write(t, "A.LST");
         write(t, "GEHEIM.LST");
         write(t, "Z.LST");
         mode(t, "GEHEIM.LST", 0600);
     },
     nullptr,
     {"A.LST", "Z.LST"},
     "qor-suchmaschine: C:\\GEHEIM.LST: Permission denied\n"},
    {"flat, long names: under the long form of the directory, from code page 1252",
     true,
     false,
     "C:\\\x9A"
     "BUNGE~1",
     [](const fixture::TempDir& t) {
         write(t, "\xC3\x9C"
                  "bungen 1/A.LST");
         write(t, "\xC3\x9C"
                  "bungen 1/Geheim \xC3\x84rger.lst");
         mode(t,
              "\xC3\x9C"
              "bungen 1/Geheim \xC3\x84rger.lst",
              0600);
     },
     nullptr,
     {"a.lst"},
     "qor-suchmaschine: C:\\\xC3\x9C"
     "bungen 1\\Geheim \xC3\x84rger.lst: Permission denied\n"},
    {"tree: short names from code page 850",
     true,
     true,
     "C:\\",
     [](const fixture::TempDir& t) {
         write(t, "\xC3\x9C"
                  "bungen 1/Geheim \xC3\x84rger.lst");
         mode(t,
              "\xC3\x9C"
              "bungen 1/Geheim \xC3\x84rger.lst",
              0600);
     },
     nullptr,
     {},
     "qor-suchmaschine: C:\\\xC3\x9C"
     "BUNGE~1\\GEHEIM~1.LST: Permission denied\n"},
    {"tree: directories the user may not read or search, once each",
     false,
     true,
     "C:\\",
     [](const fixture::TempDir& t) {
         write(t, "A.LST");
         write(t, "GESPERRT/IN.LST");
         write(t, "NOSEARCH/IN.LST");
         write(t, "OHNE/TEXT.TXT"); // no listings: not passed over
         t.makeDir("drive_C/LEER"); // empty: not passed over
         mode(t, "GESPERRT", 0700);
         mode(t, "NOSEARCH", 0744);
     },
     nullptr,
     {"\\A.LST"},
     "qor-suchmaschine: C:\\GESPERRT: Permission denied\n"
     "qor-suchmaschine: C:\\NOSEARCH: Permission denied\n"},
    {"tree: a listing that vanished after the directory search",
     false,
     true,
     "C:\\",
     [](const fixture::TempDir& t) {
         write(t, "SUB/WEG.LST");
         write(t, "Z.LST");
         mode(t, "SUB", 0777); // the ordinary user removes it
     },
     [](const fixture::TempDir& t) { removeWhileWalking(t / "drive_C/SUB/WEG.LST"); },
     {"\\Z.LST"},
     "qor-suchmaschine: C:\\SUB\\WEG.LST: No such file or directory\n"},
    {"flat: a listing that vanished after the existence test",
     false,
     false,
     "C:\\",
     [](const fixture::TempDir& t) {
         write(t, "WEG.LST");
         write(t, "Z.LST");
     },
     [](const fixture::TempDir&) { dos::failOpen("WEG.LST", ENOENT); },
     {"Z.LST"},
     "qor-suchmaschine: C:\\WEG.LST: No such file or directory\n"},
    {"flat: a read error before a hit",
     false,
     false,
     "C:\\",
     [](const fixture::TempDir& t) {
         write(t, "FRUEH.LST", hit + longLines());
         write(t, "SPAET.LST", longLines() + hit);
     },
     [](const fixture::TempDir&) { dos::failReadsAfter(2048); },
     {"FRUEH.LST"},
     "qor-suchmaschine: C:\\SPAET.LST: Input/output error\n"},
    {"tree: a directory beyond the 240 characters, never cut",
     false,
     true,
     "C:\\",
     [](const fixture::TempDir& t) {
         write(t, eightLevels(26) + "X.LST");
         write(t, eightLevels(27) + "TIEF.LST");
     },
     nullptr,
     {"\\" + dosOf(eightLevels(26)) + "X.LST"},
     "qor-suchmaschine: C:\\" + dosOf(eightLevels(26)) + "ABCDEFGH: File name too long\n"},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

class PassedOver : public ::testing::TestWithParam<Case> {};

TEST_P(PassedOver, TheSearchGoesOnAndStandardErrorSaysWhat) {
    const Case& c = GetParam();
    testrun::ProgramRun run{c.longNames};
    c.makeTree(run.tree);
    for (const char* p : {"", "drive_C", "windows"})
        ASSERT_EQ(::chmod((run.tree / p).c_str(), 0755), 0) << p;
    // The child may not use assertions: it writes what it saw, one item a
    // line, then the status line, the boxes seen, the exit code and standard
    // error, each part after a line "--".
    const std::optional<std::string> seen = fixture::runUnprivilegedText([&] {
        std::string out;
        run.reset(c.directory);
        setBox(mainWindow::subdirectoriesBox, c.tree);
        retype("PRINT");
        script::key(VK_RETURN);
        if (c.whenSearching) c.whenSearching(run.tree);
        script::check(
            [&] {
                for (const std::string& r : listItems(mainControl(mainWindow::resultList)))
                    out += r + "\n";
                out += "--\n" + statusText() + "\n--\n" + std::to_string(visibleSurfaces()) + "\n";
            },
            "after the search");
        script::key(VK_ESCAPE);
        ::testing::internal::CaptureStderr();
        const int code = run.run(shellMain, true);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        return out + "--\n" + std::to_string(code) + "\n--\n" + errors;
    });
    ASSERT_TRUE(seen) << "the run as an ordinary user failed";
    std::string expected;
    for (const std::string& r : c.results)
        expected += r + "\n";
    expected +=
        "--\nGefunden: " + std::to_string(c.results.size()) + "\n--\n1\n--\n0\n--\n" + c.errorLines;
    EXPECT_EQ(*seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PassedOver, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.label; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name.substr(0, 60) + std::to_string(info.index);
                         });

} // namespace
