// The three operations that reach the long-name services of the DOS layer.
#pragma once

#include <string>

// True when the DOS long-file-name services are present on drive C:. Also sets
// the path buffer length used by the two path queries.
bool longNamesAvailable();
// The short 8.3 form of a path given in ANSI, in OEM; empty on failure.
std::string shortPath(const std::string& path);
// The long form of a path given in OEM (a full short path or a short name
// relative to the current directory), as a full path in ANSI; empty on failure.
std::string longPath(const std::string& path);
