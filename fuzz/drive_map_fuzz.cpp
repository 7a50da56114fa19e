// The drive map read from QOR_DRIVES, for any text: the services come up
// with at least one drive; the letters are distinct, in order, and each is C
// (the default) or named in the text; every drive can be selected, has an
// absolute host root and a current directory.
#include "fuzz_check.h"
#include "scratch.h"

#include "platform/dos/dos.h"
#include "platform/dos/testing.h"

#include <cctype>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    scratch::setEnv("QOR_DRIVES", text);
    dos::resetDos();

    const std::string letters = dos::driveLetters();
    FUZZ_CHECK(!letters.empty());
    const std::string named = text.c_str();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char letter = letters[i];
        FUZZ_CHECK(letter >= 'A' && letter <= 'Z');
        FUZZ_CHECK(i == 0 || letters[i - 1] < letter);
        FUZZ_CHECK(letter == 'C' || named.find(letter) != std::string::npos ||
                   named.find(char(std::tolower(letter))) != std::string::npos);

        const auto number = std::uint8_t(letter - 'A');
        dos::selectDisk(number);
        FUZZ_CHECK(dos::getCurrentDrive().ax == number);
        const std::string root = std::string(1, letter) + ":\\";
        const auto host = dos::hostPath(root.c_str());
        FUZZ_CHECK(host && !host->empty() && host->front() == '/');
        char current[64];
        FUZZ_CHECK(!dos::getCurrentDirectory(0, current).carry);
    }
    return 0;
}
