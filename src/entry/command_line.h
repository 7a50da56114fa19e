// What the command line asks of the process before anything starts. The
// program itself uses no command line; only --help and --version are
// answered, and any other option is refused so that a mistyped one is not
// passed over in silence.
#pragma once

#include <string>

enum class CommandLineRequest { Run, Help, Version, Refused };

struct CommandLine {
    CommandLineRequest request = CommandLineRequest::Run;
    std::string refusal; // Refused: the one-line reason
};

// Options are the words that begin with '-' (a lone "-" is a word), up to a
// "--", after which every word is a word. The first option decides: --help,
// --version, or a refusal of any other.
CommandLine readCommandLine(int argc, const char* const* argv);
