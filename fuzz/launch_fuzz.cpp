// The start of the interpreter on a listing, from the host name to the
// arguments the interpreter gets. The input is an interpreter length (3 to
// 120 bytes), then up to three host names (separated by NUL or '/', each cut
// to 255 bytes): blanks, tabs, dashes, quotes, ';', "$(...)", bytes that are
// not UTF-8 as the fuzzer likes. Each becomes a file of a fresh directory,
// beside decoys that a name trimmed, cut or split would give. For every entry
// the listing list shows there (long names) and for every tree result (short
// path from the root):
// - the launch gives a command line (it may refuse only an entry that names
//   no file or whose short form does not fit either);
// - that line is at most 255 characters and begins with the interpreter;
// - WinExec's reading of it gives exactly one argument, the host path of the
//   very file the entry stands for (known by its content).
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "scratch.h"

#include "platform/dos/dos.h"
#include "platform/dos/testing.h"
#include "platform/kernel/command_line.h"
#include "shell/interpreter_command.h"
#include "shell/long_name_lists.h"

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t maxHostName = 255;
// Decoys: what a name would give with its head trimmed, cut or split.
const char* const decoys[] = {"x.lst", "-e", "other.lst", "A", "AAAA", "B.l", "TEST.LST"};

void setUp() {
    static const bool done = [] {
        scratch::makeDir(scratch::path("c"));
        scratch::setEnv("QOR_DRIVES", "C=" + scratch::path("c"));
        scratch::setEnv("QOR_LFN", "1");
        dos::resetDos();
        return true;
    }();
    (void)done;
}

// The file's content is its mark; "" when it cannot be read.
std::string contentOf(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return "";
    std::array<char, 64> buffer{};
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    return n > 0 ? std::string(buffer.data(), std::size_t(n)) : "";
}

// The content of the file a DOS name opens; "" when none.
std::string dosContentOf(const std::string& dosName) {
    const dos::Regs r = dos::openFile(dosName.c_str(), 0);
    if (r.carry) return "";
    std::array<char, 64> buffer{};
    const dos::Regs read = dos::readFile(r.ax, buffer.data(), std::uint16_t(buffer.size()));
    dos::closeFile(r.ax);
    return read.carry ? "" : std::string(buffer.data(), read.ax);
}

// The launch of one entry: one argument, the file whose content is `mark`.
void checkLaunch(const std::string& interpreter, const std::string& entry,
                 const std::string& mark) {
    const std::optional<std::string> line = interpreterCommandLine(interpreter, entry);
    FUZZ_CHECK(line.has_value()); // every entry names its file; 8.3 always fits
    FUZZ_CHECK(line->size() <= 255);
    FUZZ_CHECK(line->compare(0, interpreter.size() + 1, interpreter + " ") == 0);
    const std::optional<kernel::CommandLine> read = kernel::readCommandLine(*line);
    FUZZ_CHECK(read.has_value());
    FUZZ_CHECK(read->programWord == interpreter);
    FUZZ_CHECK(read->arguments.size() == 1);
    const std::string& argument = read->arguments.front();
    FUZZ_CHECK(!argument.empty() && argument.front() == '/'); // never an option
    FUZZ_CHECK(contentOf(argument) == mark);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    static int run = 0;
    FuzzInput in(data, size);
    const std::size_t interpreterLength = 3 + in.byte() % 118;
    std::string interpreter = "C:\\";
    for (std::size_t i = interpreter.size(); i < interpreterLength; ++i)
        interpreter += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\\."[i % 39];

    std::set<std::string> names(std::begin(decoys), std::end(decoys));
    for (int k = 0; k < 3 && !in.empty(); ++k) {
        std::string name = in.upTo('\0');
        for (char& c : name)
            if (c == '/') c = '_';
        name.resize(std::min(name.size(), maxHostName));
        if (!name.empty() && name != "." && name != "..") names.insert(name);
    }

    // A fresh directory each run: its listing is read anew.
    const std::string directory = "R" + std::to_string(run++);
    const std::string hostDirectory = scratch::path("c/" + directory);
    scratch::makeDir(hostDirectory);
    int index = 0;
    for (const std::string& name : names)
        scratch::writeFile(hostDirectory + "/" + name, "mark " + std::to_string(index++));
    FUZZ_CHECK(!dos::changeDirectory(("C:\\" + directory).c_str()).carry);

    // The listing list's entries, as the flat search hands them on. An entry
    // too long for the item text buffer is never launched.
    std::set<std::string> marks;
    listLongNames(NameList::Listings, "*.*", [&](const std::string& entry, bool) {
        if (entry.size() >= 255) return;
        const std::string mark = dosContentOf(entry);

        FUZZ_CHECK(!mark.empty());
        marks.insert(mark);
        checkLaunch(interpreter, entry, mark);
    });

    // The tree search's results: the short path from the drive's root.
    std::array<unsigned char, dos::DTA_SIZE> dta{};
    void* previous = dos::getDta();
    dos::setDta(dta.data());
    std::vector<std::string> shortNames;
    for (dos::Regs r = dos::findFirst("*.*", dos::ATTR_READONLY); !r.carry; r = dos::findNext())
        shortNames.emplace_back(reinterpret_cast<const char*>(dta.data() + dos::DTA_NAME));
    dos::setDta(previous);
    for (const std::string& shortName : shortNames) {
        const std::string entry = "\\" + directory + "\\" + shortName;
        checkLaunch(interpreter, entry, dosContentOf(entry));
    }

    FUZZ_CHECK(!dos::changeDirectory("C:\\").carry);
    FUZZ_CHECK(marks.size() >= std::size(decoys));
    for (const std::string& name : names)
        ::unlink((hostDirectory + "/" + name).c_str());
    ::rmdir(hostDirectory.c_str());
    return 0;
}
