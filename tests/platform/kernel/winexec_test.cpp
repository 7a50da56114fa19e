// WinExec: programs through the drive map, arguments as host paths, no
// shell, a detached child and no zombie.
#include "fixture/fixture.h"
#include "platform/dos/dos.h"
#include "platform/dos/testing.h"
#include "platform/kernel/kernel.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Writes its working directory, its session id and each argument on a line
// of its own to out.txt beside itself (renamed into place when complete).
const char kScript[] = "#!/bin/sh\n"
                       "dir=$(dirname \"$0\")\n"
                       "{\n"
                       "  pwd -P\n"
                       "  read -r stat < /proc/$$/stat\n"
                       "  echo \"${stat##*) }\" | cut -d' ' -f4\n"
                       "  for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n"
                       "} > \"$dir/out.tmp\" && mv \"$dir/out.tmp\" \"$dir/out.txt\"\n";

std::string realPath(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? buffer : path;
}

class Exec : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string script = tree.writeFile("INTERP/RUN.SH", kScript);
        ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
        tree.writeFile("DATA/TEST.LST", "listing");
        tree.writeFile("DATA/Mein Listing.lst", "listing");
        dos::resetDos();
    }
    void TearDown() override {
        drives.reset();
        dos::resetDos();
    }

    // The lines the script wrote, waiting for them up to five seconds.
    std::vector<std::string> output() {
        std::string path = tree / "INTERP/out.txt";
        for (int i = 0; i < 500 && !fixture::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!fixture::exists(path)) return {"<no output>"};
        std::vector<std::string> lines;
        std::istringstream in(fixture::readFile(path));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The arguments the script got (after its directory and session lines).
    std::vector<std::string> arguments() {
        auto lines = output();
        return lines.size() >= 2 ? std::vector<std::string>(lines.begin() + 2, lines.end()) : lines;
    }

    // The arguments a command line hands the script; its output is removed after.
    std::vector<std::string> argumentsOf(const std::string& command) {
        if (WinExec(command.c_str(), 1) <= 31) return {"<not started>"};
        std::vector<std::string> got = arguments();
        ::unlink((tree / "INTERP/out.txt").c_str());
        return got;
    }

    fixture::TempDir tree;
    std::optional<fixture::ScopedEnv> drives{std::in_place, "QOR_DRIVES", "C=" + tree.path()};
};

TEST_F(Exec, TheProgramIsFoundThroughTheDriveMapAndGetsHostPaths) {
    ASSERT_FALSE(dos::changeDirectory("C:\\DATA").carry);
    UINT result = WinExec("C:\\INTERP\\RUN.SH TEST.LST C:\\DATA\\TEST.LST nofile.lst -x", 1);
    EXPECT_GT(result, 31u);
    const std::string data = tree / "DATA/TEST.LST";
    EXPECT_EQ(arguments(), (std::vector<std::string>{data, data, "nofile.lst", "-x"}));
    auto lines = output();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], realPath(tree / "DATA"));     // the current DOS directory
    EXPECT_NE(lines[1], std::to_string(::getsid(0))); // a session of its own
}

TEST_F(Exec, AHostPathInsideTheMapNamesTheProgramToo) {
    std::string command = (tree / "INTERP/RUN.SH") + " c:\\interp\\run.sh";
    EXPECT_GT(WinExec(command.c_str(), 1), 31u);
    EXPECT_EQ(arguments(), (std::vector<std::string>{tree / "INTERP/RUN.SH"}));
}

TEST_F(Exec, ARestNamingAFileAsAWholeIsOneArgumentElseWordsGoAsUtf8) {
    tree.writeFile("Beispiele 1997/W\xc3\xbcrfel Spiel.lst", "listing");
    dos::resetDos();
    ASSERT_FALSE(dos::changeDirectory("C:\\DATA").carry);
    const std::string mein = tree / "DATA/Mein Listing.lst";
    const std::string test = tree / "DATA/TEST.LST";
    const std::string wuerfel = tree / "Beispiele 1997/W\xc3\xbcrfel Spiel.lst";
    struct Case {
        const char* rest; // after the program word; code page 1252
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        // A long name with a blank, in the current directory and as a whole path.
        {"Mein Listing.lst", {mein}},
        {"C:\\DATA\\Mein Listing.lst", {mein}},
        {"   Mein Listing.lst \t ", {mein}},
        // A tree result: the short path from the root, 8.3 names in OEM 850 (\x9a is \xdc).
        {"\\BEISPI~1\\W\x9aRFEL~1.LST", {wuerfel}},
        // The same file by its long names in 1252.
        {"C:\\Beispiele 1997\\W\xfcrfel Spiel.lst", {wuerfel}},
        // Words that name nothing reach the program in UTF-8.
        {"M\xfcll Fu\xdf an J\xf6rg \x80",
         {"M\xc3\xbcll", "Fu\xc3\x9f", "an", "J\xc3\xb6rg", "\xe2\x82\xac"}},
        // A mix: the rest names nothing as a whole, so each word goes alone.
        {"TEST.LST Fu\xdf Mein Listing.lst", {test, "Fu\xc3\x9f", "Mein", "Listing.lst"}},
        {"Mein Listing.lst -x", {"Mein", "Listing.lst", "-x"}},
        {"C:\\DATA\\TEST.LST \\BEISPI~1\\W\x9aRFEL~1.LST", {test, wuerfel}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(argumentsOf(std::string("C:\\INTERP\\RUN.SH ") + c.rest), c.arguments) << c.rest;

    // With short names only, the tree result still names the file.
    fixture::ScopedEnv shortNames("QOR_LFN", "0");
    dos::resetDos();
    ASSERT_FALSE(dos::changeDirectory("C:\\DATA").carry);
    EXPECT_EQ(argumentsOf("C:\\INTERP\\RUN.SH \\BEISPI~1\\W\x9aRFEL~1.LST"),
              (std::vector<std::string>{wuerfel}));
}

TEST_F(Exec, ShellMetacharactersReachTheProgramVerbatimAndRunNothing) {
    ASSERT_FALSE(dos::changeDirectory("C:\\DATA").carry);
    std::string pwned = tree / "DATA/PWNED";
    std::string command = "C:\\INTERP\\RUN.SH ; touch PWNED | $(touch${IFS}PWNED) "
                          "`touch${IFS}PWNED` && >PWNED '\"' $HOME";
    EXPECT_GT(WinExec(command.c_str(), 1), 31u);
    EXPECT_EQ(arguments(),
              (std::vector<std::string>{";", "touch", "PWNED", "|", "$(touch${IFS}PWNED)",
                                        "`touch${IFS}PWNED`", "&&", ">PWNED", "'\"'", "$HOME"}));
    EXPECT_FALSE(fixture::exists(pwned));
}

TEST_F(Exec, FailuresGiveTheOldErrorNumbers) {
    tree.writeFile("INTERP/PLAIN.TXT", "not executable");
    std::string noProgram = tree.writeFile("INTERP/NOPROG.BIN", "\x01\x02garbage");
    ASSERT_EQ(::chmod(noProgram.c_str(), 0755), 0);
    struct Case {
        const char* command;
        UINT result;
    } cases[] = {
        {"C:\\INTERP\\MISSING.EXE TEST.LST", 2},
        {"C:\\NOPE\\RUN.SH", 2},
        {"", 2},
        {"   ", 2},
        {"/definitely/not/inside/the/map", 2},
        {"C:\\INTERP\\PLAIN.TXT", 5},
        {"C:\\INTERP", 5},
        {"C:\\INTERP\\NOPROG.BIN", 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WinExec(c.command, 1), c.result) << c.command;
    EXPECT_EQ(WinExec(nullptr, 1), 2u);
}

TEST_F(Exec, NoChildIsLeftBehind) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(WinExec("C:\\INTERP\\RUN.SH", 1), 31u);
        EXPECT_EQ(output().size(), 2u);
        ::unlink((tree / "INTERP/out.txt").c_str());
    }
    // Nothing to reap: the intermediate children were reaped and the
    // programs belong to another parent.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
