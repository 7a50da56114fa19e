#include "entry/usage_text.h"

#include "entry/settings_table.h"

#include <algorithm>
#include <string_view>

// QOR_VERSION comes from the build (the project's version).

namespace {

constexpr std::size_t kLineWidth = 79;

// The texts start two blanks after the longest name.
std::size_t nameColumn() {
    std::size_t longest = 0;
    for (const SettingRow& row : settingsTable())
        longest = std::max(longest, std::string_view(row.name).size());
    return 2 + longest + 2;
}

// One row of the settings: the name, then its text wrapped at word
// boundaries into the column after the names.
void appendSetting(std::string& out, const SettingRow& row, std::size_t column) {
    std::string text = row.meaning;
    if (row.fallback) text += std::string(" (default: ") + row.fallback + ")";
    std::string line = std::string("  ") + row.name;
    line.append(column - line.size(), ' ');
    std::size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view word(text.data() + start, end - start);
        if (!first && line.size() + 1 + word.size() > kLineWidth) {
            out += line + '\n';
            line.assign(column, ' ');
            first = true;
        }
        if (!first) line += ' ';
        line += word;
        first = false;
        start = end + 1;
    }
    out += line + '\n';
}

} // namespace

std::string helpText() {
    std::string out =
        "Usage: qor-suchmaschine [--help | --version | DIRECTORY]\n"
        "\n"
        "QOR-Suchmaschine finds examples of commands in QOR-Basic listings (*.LST):\n"
        "pick a drive and a directory, type a string, and it lists every listing\n"
        "that holds it. It opens a window; its interface is German. Esc during a\n"
        "search of the subdirectories ends it early and lists what was found so far.\n"
        "Each listing or directory a search leaves out (unreadable, or its path too\n"
        "long) gets one line on standard error.\n"
        "\n"
        "  --help     show this help and end\n"
        "  --version  show the version and end\n"
        "  DIRECTORY  start in that directory instead of the working directory; it\n"
        "             must lie on one of the drives. A word that names no directory,\n"
        "             or more than one word, is refused.\n"
        "\n"
        "Settings:\n";
    const std::size_t column = nameColumn();
    for (const SettingRow& row : settingsTable())
        appendSetting(out, row, column);
    out += "\n"
           "Exit status: 0 when the program was ended; 2 when an option, the directory or\n"
           "a setting cannot be used or no display can be opened; after the report of a\n"
           "run-time error, the low 8 bits of its number.\n"
           "\n"
           "Manual: man qor-suchmaschine\n";
    return out;
}

const char* versionText() {
    return "QOR-Suchmaschine " QOR_VERSION "\n"
           "Copyright (c) The QOR-Suchmaschine developers\n"
           "License: MIT\n";
}
