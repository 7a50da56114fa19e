// The host's words for why a call failed (in the manner of Get Extended
// Error): each failure the host reports, the hooks that stand in for the
// failures a test cannot make, and a directory the user may list but not
// search, which DOS cannot read.
#include "dos_tree.h"
#include "platform/dos/testing.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

using dostest::DosTree;

class HostError : public DosTree {};

// "<DOS code> <host text>" of a failed call, or "ok".
std::string failure(const dos::Regs& r) {
    return r.carry ? std::to_string(r.ax) + " " + dos::lastErrorText() : "ok";
}

std::string readAll(const char* path) {
    const dos::Regs open = dos::openFile(path, 0);
    if (open.carry) return failure(open);
    char buffer[2048];
    dos::Regs r;
    do {
        r = dos::readFile(open.ax, buffer, sizeof buffer);
    } while (!r.carry && r.ax > 0);
    const std::string result = failure(r);
    dos::closeFile(open.ax);
    return result;
}

TEST_F(HostError, EachFailureKeepsTheHostsReasonUntilTheNextOne) {
    tree.writeFile("DA.LST", std::string(5000, 'x'));
    tree.writeFile("SUB/X.LST", "x");
    EXPECT_EQ(dos::lastErrorText(), "") << "nothing failed yet";
    EXPECT_EQ(failure(dos::openFile("C:\\FEHLT.LST", 0)), "2 No such file or directory");
    EXPECT_EQ(failure(dos::openFile("C:\\FEHLT\\X.LST", 0)), "3 No such file or directory");
    EXPECT_EQ(failure(dos::findFirst("C:\\FEHLT\\*.*", 0x10)), "3 No such file or directory");
    EXPECT_FALSE(dos::openFile("C:\\SUB\\X.LST", 0).carry);
    EXPECT_EQ(dos::lastErrorText(), "No such file or directory") << "a success changes nothing";

    dos::failOpen("/DA.LST");
    EXPECT_EQ(failure(dos::openFile("C:\\DA.LST", 0)), "5 Permission denied");
    dos::failOpen("/DA.LST", ENOENT); // as when it vanished just before
    EXPECT_EQ(failure(dos::openFile("C:\\DA.LST", 0)), "2 No such file or directory");
    dos::failOpen(nullptr);
    dos::failReadsAfter(2048);
    EXPECT_EQ(readAll("C:\\DA.LST"), "5 Input/output error");
    dos::failReadsAfter(-1);
    EXPECT_EQ(readAll("C:\\DA.LST"), "ok");
    EXPECT_EQ(dos::nameTooLongText(), "File name too long");
}

TEST_F(HostError, DirectoriesTheUserMayNotReadOrSearchCannotBeSearched) {
    struct Case {
        const char* name;
        mode_t mode;
        const char* findFirst; // of NAME\*.* with directories
        const char* open;      // of NAME\IN.LST
    } cases[] = {
        {"OFFEN", 0755, "ok", "ok"},
        {"NOREAD", 0711, "3 Permission denied", "3 Permission denied"},
        {"NOSEARCH", 0744, "3 Permission denied", "3 Permission denied"},
        {"CLOSED", 0700, "3 Permission denied", "3 Permission denied"},
    };
    for (const Case& c : cases) {
        tree.writeFile(std::string(c.name) + "/IN.LST", "x");
        ASSERT_EQ(::chmod((tree / c.name).c_str(), c.mode), 0);
    }
    fixture::openForOthers(tree);
    // Root may read everything, so the calls are made as an ordinary user.
    const std::optional<std::string> seen = fixture::runUnprivilegedText([&] {
        dos::resetDos();
        std::string out;
        for (const Case& c : cases) {
            const std::string dir = std::string("C:\\") + c.name;
            out += failure(dos::findFirst((dir + "\\*.*").c_str(), 0x10)) + "|" +
                   failure(dos::openFile((dir + "\\IN.LST").c_str(), 0)) + "\n";
        }
        return out;
    });
    ASSERT_TRUE(seen);
    std::string expected;
    for (const Case& c : cases)
        expected += std::string(c.findFirst) + "|" + c.open + "\n";
    EXPECT_EQ(*seen, expected);
}

} // namespace
