/*
 * Supplies the texts that main writes to standard output for --help and --version before any
 * setting is checked. They are built from neighbouring literals that the compiler joins, so every
 * line has to carry its own \n. The last one needs it too, since fputs adds none.
 */
#include "entry/usage_text.h"

// QOR_VERSION comes from the build (the project's version).

const char* helpText() {
    // Meanings start 16 characters in, and continuation lines are indented by as many spaces to
    // stay in that column. As for the exit status, a run-time error numbered 300 would end as 44,
    // which is 300 - 256.
    return "Usage: qor-suchmaschine [--help | --version]\n"
           "\n"
           "QOR-Suchmaschine finds examples of commands in QOR-Basic listings (*.LST):\n"
           "pick a drive and a directory, type a string, and it lists every listing\n"
           "that holds it. It opens a window; its interface is German. Other words\n"
           "on the command line are not used.\n"
           "\n"
           "  --help     show this help and end\n"
           "  --version  show the version and end\n"
           "\n"
           "Settings:\n"
           "  QORBASIC.INI  in the Windows directory: [QORBasic] Interpreter=PATH names\n"
           "                the QOR-Basic interpreter that a listing can be handed to\n"
           "  QOR_DRIVES    drive letters and their host directories (default C=/),\n"
           "                e.g. C=/,D=/mnt/data\n"
           "  QOR_LFN       0: short file names only, in the narrower layout (default on)\n"
           "  QOR_WINDIR    the Windows directory (default $XDG_CONFIG_HOME or ~/.config)\n"
           "  QOR_DISPLAY   sdl: the desktop (the default); headless: no screen (tests)\n"
           "  QOR_SCALE     desktop pixels per screen pixel, 1 to 4, or auto (the default:\n"
           "                from the desktop's DPI, as far as the windows fit)\n"
           "  QOR_SCREEN    the screen size of the headless display (default 640x480)\n"
           "  QOR_THREADS   threads a tree search reads listings on, 1 to 64 (default:\n"
           "                every processor, at most 8)\n"
           "\n"
           "Exit status: 0 when the program was ended; 2 when an option or a setting\n"
           "cannot be used or no display can be opened; after the report of a run-time\n"
           "error, the low 8 bits of its number.\n"
           "\n"
           "Manual: man qor-suchmaschine\n";
}

// The pointer is to a literal: it stays valid throughout the run and must not be freed.
const char* versionText() {
    // QOR_VERSION has to expand to a quoted string to join its neighbours. The space before it is
    // needed, as a name directly after a closing quote is read as a literal suffix.
    return "QOR-Suchmaschine " QOR_VERSION "\n"
           "Copyright (c) The QOR-Suchmaschine developers\n"
           "License: MIT\n";
}
