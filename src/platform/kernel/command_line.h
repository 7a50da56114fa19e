// How WinExec reads a command line: the program word and the host arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

struct CommandLine {
    std::string programWord; // the first blank-separated word, as given
    std::vector<std::string> arguments;
};

// The first blank-separated word is the program. When the rest of the line
// (everything after the one blank or tab that ends the program, nothing
// trimmed) names an existing entry through the DOS services as a whole, it is
// one argument, that entry's host path, so a long name with blanks, tabs or a
// leading dash stays one argument and names that entry. Otherwise every further word is an
// argument: the host path when it names an existing entry, else the word in
// UTF-8. Nothing when the line holds no word.
std::optional<CommandLine> readCommandLine(std::string_view line);

} // namespace kernel
