#include "platform/kernel/command_line.h"

#include "platform/dos/dos.h"
#include "platform/text/codepage.h"

namespace kernel {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The words of `line` and where the first one ends.
std::vector<std::string_view> splitWords(std::string_view line, std::size_t* firstEnd) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        // Trailing blanks leave i equal to start, so no empty word is added.
        if (i > start) {
            if (words.empty()) *firstEnd = i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::optional<std::string> hostPathOf(std::string_view dosPath) {
    return dos::hostPath(std::string(dosPath).c_str());
}

} // namespace

std::optional<CommandLine> readCommandLine(std::string_view line) {
    std::size_t firstEnd = 0;
    const std::vector<std::string_view> words = splitWords(line, &firstEnd);
    if (words.empty()) return std::nullopt;
    CommandLine result;
    result.programWord = std::string(words.front());
    if (firstEnd >= line.size()) return result;

    // The rest exactly as given after the blank or tab that ends the program:
    // a name that begins with blanks, tabs or dashes keeps them, and so names
    // its own file, not another one nor an option; also a name of blanks or
    // tabs alone.
    const std::string_view rest = line.substr(firstEnd + 1);
    if (auto whole = rest.empty() ? std::nullopt : hostPathOf(rest)) {
        result.arguments.push_back(std::move(*whole));
        return result;
    }
    for (std::size_t i = 1; i < words.size(); ++i)
        result.arguments.push_back(hostPathOf(words[i]).value_or(text::ansiToUtf8(words[i])));
    return result;
}

} // namespace kernel
