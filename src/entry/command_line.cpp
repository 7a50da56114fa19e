/*
 * Sorts the words of the command line into one request. Plain words are counted and the first kept
 * as the directory, while the first option met settles the result at once.
 */
#include "entry/command_line.h"

#include <cstring>

CommandLine readCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    int words = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        // An empty word has no '-' and counts as a plain one.
        if (optionsEnded || word[0] != '-' || word[1] == '\0') {
            if (words++ == 0) c.directory = word;
            continue;
        }
        if (std::strcmp(word, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        if (std::strcmp(word, "--help") == 0) {
            c.request = CommandLineRequest::Help;
        } else if (std::strcmp(word, "--version") == 0) {
            c.request = CommandLineRequest::Version;
        } else {
            c.request = CommandLineRequest::Refused;
            c.refusal = std::string("unknown option ") + word + " (try --help)";
        }
        // Returning here skips the count below, so "a b --help" still gives help.
        return c;
    }
    if (words > 1) {
        c.request = CommandLineRequest::Refused;
        c.refusal =
            "only one directory can be given, not " + std::to_string(words) + " words (try --help)";
    }
    return c;
}
