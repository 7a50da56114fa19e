// QOR-Suchmaschine 2.0: finds examples of commands in QOR-Basic listings.
#include "services/program.h"
#include "shell/program_entry.h"

int main() {
    return runProgram(shellMain);
}
