// Reads section "QORBasic", key "Interpreter" of QORBASIC.INI in the Windows
// directory into a buffer of 250 blanks.
#include "shell/interpreter_path.h"

#include "platform/kernel/kernel.h"
#include "search/file_exists.h"

#include <vector>

namespace {
constexpr int bufferSize = 250;
constexpr const char* noEntry = "[no entry]";
} // namespace

std::string readInterpreterPath() {
    std::vector<char> buffer(bufferSize + 1, ' ');
    buffer[bufferSize] = '\0';
    const int count = GetPrivateProfileString("QORBasic", "Interpreter", noEntry, buffer.data(),
                                              bufferSize, "QORBASIC.INI");
    if (count <= 0) return {};
    std::string path(buffer.data());
    if (path == noEntry || !fileExists(path)) return {};
    return path;
}
