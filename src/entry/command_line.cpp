/*
 * Walks argv from index 1 and stops at the first option or at "--". The result starts as Run, so
 * plain words leave it so.
 */
#include "entry/command_line.h"

#include <cstring>

CommandLine readCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        // An empty word is passed over too, its first character being NUL.
        if (word[0] != '-' || word[1] == '\0') continue;
        if (std::strcmp(word, "--") == 0) break;
        if (std::strcmp(word, "--help") == 0) {
            c.request = CommandLineRequest::Help;
        } else if (std::strcmp(word, "--version") == 0) {
            c.request = CommandLineRequest::Version;
        } else {
            c.request = CommandLineRequest::Refused;
            c.refusal = std::string("unknown option ") + word + " (try --help)";
        }
        break;
    }
    return c;
}
