// The DOS path resolver and name services over an awkward tree (see
// awkward_tree.h). The input is a sequence of operations with byte-string
// arguments: open and read, find first/next, change directory, the short and
// long forms of 7160h, selecting drives, host paths and back. Besides running
// without a fault, the names the services give must lead back to what they
// stand for:
// - every file find lists opens by the name find gave, and it is the file
//   find described (known by its size);
// - its long form opens the same file, and long -> short -> long is stable;
// - in one directory no two entries show the same short or the same long name;
// - find resumes the same after a nested search in another transfer area;
// - a directory entered gives a current directory that enters it again;
// - the DOS path of a host path names the same host entry.
//
// Input: a mode byte (bit 0: short names only), then operations: a byte that
// picks one, a byte of flags or attributes, and an argument. An argument is a
// length and that many units; a unit is a byte, or 0xFF and an index that
// stands for a piece of DOS path syntax, a host name of the tree, or a path
// the services gave earlier in the same run (0xFF 0xFF is the byte 0xFF).
#include "awkward_tree.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "scratch.h"

#include "platform/dos/dos.h"
#include "platform/dos/testing.h"
#include "platform/text/codepage.h"

#include <array>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr std::size_t maxOperations = 64;
constexpr std::size_t maxFound = 400;
constexpr std::size_t maxDosPath = 260;
constexpr std::size_t pathBuffer = 261;

const char* const syntax[] = {"C:",           "D:",           "E:", "c:",   "\\", "/",  ".",
                              "..",           "*.*",          "*",  "?",    "~1", "~2", ".LST",
                              "PROJEK~2.LST", "README~1.LST", "UP", "SUB~1"};

// Paths the services gave in this run (found names with their directory,
// long and short forms, current directories), for later arguments.
std::vector<std::string>& given() {
    static std::vector<std::string> paths;
    return paths;
}

void remember(const std::string& path) {
    if (given().size() < 128) given().push_back(path);
}

std::string argument(FuzzInput& in) {
    const AwkwardTree& tree = awkwardTree();
    const std::size_t units = in.byte();
    std::string out;
    for (std::size_t i = 0; i < units && !in.empty(); ++i) {
        const std::uint8_t b = in.byte();
        if (b != 0xFF) {
            out += char(b);
            continue;
        }
        const std::uint8_t k = in.byte();
        const std::size_t syntaxCount = sizeof syntax / sizeof *syntax;
        if (k == 0xFF)
            out += '\xFF';
        else if (k < syntaxCount)
            out += syntax[k];
        else if (k < 0x80 || given().empty())
            out += tree.names[(k - syntaxCount) % tree.names.size()];
        else
            out += given()[(k - 0x80) % given().size()];
    }
    return std::string(out.c_str()); // a DOS path ends at its NUL
}

std::optional<std::string> fileBytes(const std::string& path) {
    const dos::Regs opened = dos::openFile(path.c_str(), 0);
    if (opened.carry) return std::nullopt;
    std::string bytes;
    std::vector<char> block(2048);
    for (;;) {
        const dos::Regs r = dos::readFile(opened.ax, block.data(), std::uint16_t(block.size()));
        FUZZ_CHECK(!r.carry);
        if (r.ax == 0) break;
        bytes.append(block.data(), r.ax);
    }
    FUZZ_CHECK(!dos::closeFile(opened.ax).carry);
    return bytes;
}

// 7160h with a buffer of exactly the size the call asks for.
std::optional<std::string> pathName(const std::string& path, std::uint8_t form,
                                    std::uint8_t subst = 0) {
    std::vector<char> result(pathBuffer);
    if (dos::getPathName(path.c_str(), form, subst, result.data()).carry) return std::nullopt;
    FUZZ_CHECK(std::memchr(result.data(), '\0', result.size()) != nullptr);
    return std::string(result.data());
}

std::string lastComponent(const std::string& path) {
    return path.substr(path.find_last_of('\\') + 1);
}

struct Found {
    std::string name;
    std::uint8_t attributes = 0;
    std::uint32_t size = 0;
    bool operator==(const Found& o) const {
        return name == o.name && attributes == o.attributes && size == o.size;
    }
};

Found foundIn(const std::vector<unsigned char>& dta) {
    Found f;
    f.name = reinterpret_cast<const char*>(dta.data() + dos::DTA_NAME);
    f.attributes = dta[dos::DTA_ATTRIBUTE];
    for (int i = 0; i < 4; ++i)
        f.size |= std::uint32_t(dta[std::size_t(dos::DTA_SIZE_FIELD + i)]) << (8 * i);
    return f;
}

// Find first/next over a pattern. With `nested`, another search runs in
// another transfer area before each find next.
std::vector<Found> findAll(const std::string& pattern, std::uint16_t attributes, bool nested) {
    std::vector<unsigned char> dta(dos::DTA_SIZE);
    std::vector<unsigned char> inner(dos::DTA_SIZE);
    std::vector<Found> found;
    dos::setDta(dta.data());
    dos::Regs r = dos::findFirst(pattern.c_str(), attributes);
    while (!r.carry && found.size() < maxFound) {
        found.push_back(foundIn(dta));
        if (nested) {
            dos::setDta(inner.data());
            if (!dos::findFirst("*.*", 0x37).carry) dos::findNext();
            dos::setDta(dta.data());
        }
        r = dos::findNext();
    }
    dos::setDta(nullptr);
    return found;
}

// What precedes the name in a find pattern: its directory, or its drive.
std::string directoryPart(const std::string& pattern) {
    const std::size_t separator = pattern.find_last_of("\\/");
    if (separator != std::string::npos) return pattern.substr(0, separator + 1);
    return pattern.size() >= 2 && pattern[1] == ':' ? pattern.substr(0, 2) : std::string();
}

void checkFound(const std::string& pattern, const std::vector<Found>& found, bool longNames) {
    const auto& files = awkwardTree().drivesFiles;
    const std::string directory = directoryPart(pattern);
    std::set<std::string> shortNames;
    std::set<std::string> longNamesSeen;
    for (const Found& f : found) {
        FUZZ_CHECK(shortNames.insert(text::oemUpperString(f.name)).second);
        remember(directory + f.name);
        if (f.attributes & (dos::ATTR_DIRECTORY | dos::ATTR_SYSTEM | dos::ATTR_VOLUME)) continue;
        const auto file = files.find(f.size);
        if (file == files.end()) continue;

        const std::string path = directory + f.name;
        if (path.size() > maxDosPath) continue;
        FUZZ_CHECK(fileBytes(path) == file->second.bytes);
        if (!longNames) continue;
        const auto longForm = pathName(path, 2);
        if (!longForm) continue;
        remember(*longForm);
        FUZZ_CHECK(fileBytes(*longForm) == file->second.bytes);
        const std::string longName = lastComponent(*longForm);
        FUZZ_CHECK(longNamesSeen.insert(text::oemUpperString(longName)).second);
        if (const auto shortForm = pathName(*longForm, 1))
            FUZZ_CHECK(pathName(*shortForm, 2) == longForm);
    }
}

void find(FuzzInput& in, bool longNames) {
    const std::uint8_t flags = in.byte();
    const std::uint16_t attributes = in.byte();
    const std::string pattern = argument(in);
    const std::vector<Found> found = findAll(pattern, attributes, false);
    checkFound(pattern, found, longNames);
    if (flags & 1) FUZZ_CHECK(findAll(pattern, attributes, true) == found);
}

// Files left open until the run ends: a few, so that the checks still find
// free handles.
int& keptOpen() {
    static int count = 0;
    return count;
}

void open(FuzzInput& in) {
    const std::uint8_t flags = in.byte();
    const std::string path = argument(in);
    const dos::Regs r = dos::openFile(path.c_str(), flags & 0x07);
    if (r.carry) return;
    std::vector<char> block(1 + (flags >> 3) * 97);
    dos::readFile(r.ax, block.data(), std::uint16_t(block.size()));
    if ((flags & 0x80) && keptOpen() < 8)
        ++keptOpen();
    else
        FUZZ_CHECK(!dos::closeFile(r.ax).carry);
}

std::optional<std::string> currentDirectory(std::uint8_t drive) {
    std::vector<char> buffer(64);
    if (dos::getCurrentDirectory(drive, buffer.data()).carry) return std::nullopt;
    FUZZ_CHECK(std::memchr(buffer.data(), '\0', buffer.size()) != nullptr);
    return std::string(buffer.data());
}

void changeDirectory(FuzzInput& in) {
    const std::string path = argument(in);
    if (dos::changeDirectory(path.c_str()).carry) return;
    char letter = char('A' + dos::getCurrentDrive().ax);
    if (path.size() >= 2 && path[1] == ':') letter = char(text::ansiUpper(std::uint8_t(path[0])));
    const auto drive = std::uint8_t(letter - 'A' + 1);
    const auto current = currentDirectory(drive);
    FUZZ_CHECK(current);
    const std::string again = std::string(1, letter) + ":\\" + *current;
    remember(again);
    FUZZ_CHECK(!dos::changeDirectory(again.c_str()).carry);
    FUZZ_CHECK(currentDirectory(drive) == current);
}

void pathForms(FuzzInput& in) {
    const std::uint8_t form = in.byte();
    const std::string path = argument(in);
    const auto result = pathName(path, form & 0x03, std::uint8_t(form >> 2));
    if (!result) return;
    FUZZ_CHECK(result->size() <= maxDosPath);
    remember(*result);
    if ((form & 0x03) > 2) return;
    const auto bytes = fileBytes(path);
    if (bytes) FUZZ_CHECK(fileBytes(*result) == bytes);
    // From either form to the other and back.
    const std::uint8_t other = (form & 0x03) == 2 ? 1 : 2;
    if (const auto there = pathName(*result, other)) {
        FUZZ_CHECK(pathName(*there, (form & 0x03) == 2 ? 2 : 1) == result);
        remember(*there);
    }
}

void hostAndBack(FuzzInput& in) {
    const std::string path = argument(in);
    const auto host = dos::hostPath(path.c_str());
    if (!host) return;
    const auto dosPath = dos::dosPathOf(host->c_str());
    if (!dosPath) return;
    remember(*dosPath);
    const auto again = dos::hostPath(dosPath->c_str());
    struct stat first {};
    struct stat second {};
    if (::stat(host->c_str(), &first) != 0) return;
    FUZZ_CHECK(again && ::stat(again->c_str(), &second) == 0);
    FUZZ_CHECK(first.st_dev == second.st_dev && first.st_ino == second.st_ino);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    awkwardTree();
    FuzzInput in(data, size);
    const bool longNames = !(in.byte() & 1);
    scratch::setEnv("QOR_LFN", longNames ? "1" : "0");
    dos::resetDos();
    given().clear();
    keptOpen() = 0;
    for (std::size_t n = 0; n < maxOperations && !in.empty(); ++n) {
        switch (in.byte() % 7) {
        case 0: open(in); break;
        case 1: find(in, longNames); break;
        case 2: changeDirectory(in); break;
        case 3: pathForms(in); break;
        case 4: dos::selectDisk(in.byte()); break;
        case 5: hostAndBack(in); break;
        default: currentDirectory(in.byte()); break;
        }
    }
    dos::resetDos();
    return 0;
}
