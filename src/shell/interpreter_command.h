// The command line that starts the interpreter on one listing. The
// interpreter gets exactly one argument, the listing, whole: a line that
// would pass its limit is never cut into another name.
#pragma once

#include <optional>
#include <string>

// The interpreter path, one blank, the listing: when that fits the command
// line's 255 characters and the listing reaches the interpreter as one
// argument (it names a file, which is then passed as a whole; or it holds no
// blank or tab and does not begin with '-'). A line that would be too long
// takes the listing's short form instead (the 8.3 name of a name without a
// directory, else the short path in the form given). None when no form fits
// or the listing cannot be one argument: then the interpreter is not started.
std::optional<std::string> interpreterCommandLine(const std::string& interpreterPath,
                                                  const std::string& listing);
