// What a search passes over, told on standard error, one line each, in the
// form a user of the host knows from its own tools:
//   qor-suchmaschine: C:\PFAD\X.LST: Permission denied
// so that a user who started the program from a terminal sees what was not
// searched. The windows show nothing of it.
#pragma once

#include "search/search.h"

#include <optional>
#include <string>

class PassOverReport {
  public:
    // Tree paths come in OEM short names; flat names are the listing list's
    // entries, in ANSI with long names, OEM short names without them.
    PassOverReport(SearchScope scope, bool longNameMode);

    void listing(const std::string& entry, const PassOver& why);
    // `path` as the walk has it: "\A\B\".
    void directory(const std::string& path, const PassOver& why);

  private:
    // The full DOS path of a result entry or walk path, in Unicode.
    std::u32string whereIs(const std::string& entryOrPath);
    // "C:\PFAD\" for the names of a flat search, in the names' code page.
    const std::string& flatDirectory();

    SearchScope scope_;
    bool ansiNames_;
    std::optional<std::string> flatDirectory_;
};

// Writes "qor-suchmaschine: <where>: <why>" and a line end to standard error
// in UTF-8. Control characters are shown as \xNN, so that no name can steer
// the terminal.
void writeErrorLine(const std::u32string& where, const std::string& why);
