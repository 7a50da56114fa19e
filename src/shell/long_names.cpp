// The three operations that reach the long-name services, through the DOS
// call record.
#include "shell/long_names.h"

#include "platform/dos/dos.h"
#include "platform/kernel/dos3_call.h"
#include "platform/text/codepage.h"
#include "shell/long_name_state.h"
#include "shared/limits.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// These values go into CL of the path call and choose the direction of the conversion.
constexpr std::uint8_t shortForm = 1;
constexpr std::uint8_t longForm = 2;
// The result buffer is never smaller than the services may fill.
constexpr std::size_t smallestResult = 262;

// Common body of shortPath and longPath: takes OEM bytes, returns OEM bytes, and gives an empty
// string when the service sets carry. The path is cut to pathLimit first. The conversions to and
// from ANSI are left to the two callers.
std::string pathQuery(std::string path, std::uint8_t form) {
    LongNameState& s = longNameState();
    path = path.substr(0, pathLimit);
    std::vector<char> in(path.begin(), path.end());
    in.push_back('\0');
    const std::size_t length = s.pathBufferLength;
    // At least one byte more than the blanks filled in next, so a NUL always follows them and the
    // search for the end stops there. A length of 259 would need 260 bytes and gets 262; a length
    // still 0 gets 262 too.
    std::vector<char> result(std::max(length + 1, smallestResult), '\0');
    std::fill_n(result.begin(), length, ' ');

    // The record is shared by all long-name calls and keeps its old register values, so each
    // register the service reads has to be set anew before the call.
    DosCallRecord& r = s.dosCall;
    r.ax = lfnPathName;
    r.cx = form; // CH 0: a SUBST drive is replaced by its true path
    r.ds = segmentOf(in.data());
    r.si = 0;
    r.es = segmentOf(result.data());
    r.di = 0;
    DOS3Call(r);
    if (r.flags & carryFlag) return {};
    return std::string(result.begin(), std::find(result.begin(), result.end(), '\0'));
}

} // namespace

bool longNamesAvailable() {
    LongNameState& s = longNameState();
    std::array<char, 4> root = {'c', ':', '\\', '\0'};
    std::array<char, 32> fileSystemName{};
    DosCallRecord& r = s.dosCall;
    r.ax = lfnVolumeInformation;
    r.ds = segmentOf(root.data());
    r.dx = 0;
    r.es = segmentOf(fileSystemName.data());
    r.di = 0;
    // Tells the service how much room the name buffer has.
    r.cx = fileSystemName.size();
    DOS3Call(r);
    // The service returns the volume's longest path in DX; 260 is kept as 259. pathQuery reads
    // this value, so this function belongs before the first path query.
    s.pathBufferLength = static_cast<std::uint16_t>(r.dx - 1);
    if (r.flags & carryFlag) return false;
    return (r.bx & dos::LFN_FS_LFN_APIS) != 0;
}

std::string shortPath(const std::string& path) {
    // The conversion maps byte to byte, so the result has the same length and needs no NUL of its
    // own.
    std::string oem(path.size(), '\0');
    AnsiToOemBuff(path.data(), oem.data(), static_cast<unsigned>(path.size()));
    return pathQuery(oem, shortForm);
}

std::string longPath(const std::string& path) {
    std::string answer = pathQuery(path, longForm);
    std::string ansi(answer.size(), '\0');
    OemToAnsiBuff(answer.data(), ansi.data(), static_cast<unsigned>(answer.size()));
    return ansi;
}
