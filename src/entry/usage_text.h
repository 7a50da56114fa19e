// The answers to --help and --version.
#pragma once

#include <string>

// What the program is, how it is started, and every setting it reads (made
// from the settings table).
std::string helpText();
// The program's name, version and licence.
const char* versionText();
