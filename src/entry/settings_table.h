// Every setting the program and its platform read, in one table: --help is
// made from it, and a test checks the manual page's and the README's lists
// and the variables the source reads against it. A new QOR_ variable gets
// its row here.
#pragma once

#include <span>

struct SettingRow {
    const char* name;     // the variable, or the file
    const char* meaning;  // one sentence, wrapped when shown
    const char* fallback; // the default, as shown after "default: "; null: none
};

std::span<const SettingRow> settingsTable();
