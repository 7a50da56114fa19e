// What the command line asks of the process before anything starts. The
// program itself uses no command line; --help and --version are answered,
// any other option is refused so that a mistyped one is not passed over in
// silence, and one word names the directory to start in (a file manager's
// "Open with" hands one over).
#pragma once

#include <string>

enum class CommandLineRequest { Run, Help, Version, Refused };

struct CommandLine {
    CommandLineRequest request = CommandLineRequest::Run;
    std::string refusal;   // Refused: the one-line reason
    std::string directory; // Run: the directory to start in; empty: where started
};

// Options are the words that begin with '-' (a lone "-" is a word), up to a
// "--", after which every word is a word. The first option decides: --help,
// --version, or a refusal of any other. Without an option, at most one word
// may be given: the directory; more are refused.
CommandLine readCommandLine(int argc, const char* const* argv);
