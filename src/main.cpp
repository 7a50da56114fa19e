// QOR-Suchmaschine 2.0: finds examples of commands in QOR-Basic listings.
//
// Before the program starts: --help and --version are answered, and the
// settings and the display are checked, so that a start that cannot work
// ends at once with a line that says why (exit code 2). A directory given on
// the command line becomes the working directory first. The words reach the
// program as its task's command line, which it does not use.
#include "entry/command_line.h"
#include "entry/settings_check.h"
#include "entry/usage_text.h"
#include "platform/kernel/kernel.h"
#include "services/program.h"
#include "shell/program_entry.h"

#include <cstdio>

int main(int argc, char** argv) {
    const CommandLine line = readCommandLine(argc, argv);
    switch (line.request) {
    case CommandLineRequest::Help: std::fputs(helpText().c_str(), stdout); return 0;
    case CommandLineRequest::Version: std::fputs(versionText(), stdout); return 0;
    case CommandLineRequest::Refused: reportLine(line.refusal.c_str()); return 2;
    case CommandLineRequest::Run: break;
    }
    if (!checkSettingsAndOpenDisplay(line.directory)) return 2;
    kernel::setCommandLine(argc, argv);
    return runProgram(shellMain);
}
