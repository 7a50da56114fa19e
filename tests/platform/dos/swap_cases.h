// An entry put in a listing's place after its open was prepared: what takes
// its place, and how the open must end. The link points at OTHER.LST, which
// the test's tree holds.
#pragma once

#include "platform/dos/dos.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace dostest {

struct SwapCase {
    const char* what;
    void (*swap)(const std::string& path);
    bool onServices; // the services' thread must open it by its path
    std::uint16_t error;
};

inline const SwapCase swapCases[] = {
    {"a FIFO", [](const std::string& p) { ::unlink(p.c_str()), ::mkfifo(p.c_str(), 0644); }, false,
     dos::ERROR_ACCESS_DENIED},
    {"a directory", [](const std::string& p) { ::unlink(p.c_str()), ::mkdir(p.c_str(), 0755); },
     false, dos::ERROR_ACCESS_DENIED},
    {"gone", [](const std::string& p) { ::unlink(p.c_str()); }, false, dos::ERROR_FILE_NOT_FOUND},
    {"a link", [](const std::string& p) { ::unlink(p.c_str()), ::symlink("OTHER.LST", p.c_str()); },
     true, dos::ERROR_ACCESS_DENIED},
};

// Each case is tried with listings opened as plain files only (where the
// host can) and with their status asked after the open: the name of a case
// in a round, and the text of a run in which every case ended as it must.
inline const bool statusAfterOpen[] = {false, true};
inline std::string caseName(const SwapCase& c, bool withStatus) {
    return std::string(withStatus ? "with status: " : "") + c.what;
}
inline std::string everyCaseAsExpected() {
    std::string text;
    for (const bool withStatus : statusAfterOpen)
        for (const SwapCase& c : swapCases)
            text += caseName(c, withStatus) + ": as expected\n";
    return text;
}

// `path` a plain file holding "first" again, whatever the case before left
// there; false when it cannot be written.
inline bool writeFirst(const std::string& path) {
    ::unlink(path.c_str());
    ::rmdir(path.c_str());
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fputs("first", f);
    return std::fclose(f) == 0;
}

} // namespace dostest
