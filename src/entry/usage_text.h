// The answers to --help and --version.
#pragma once

// What the program is, how it is started, and every setting it reads.
const char* helpText();
// The program's name, version and licence.
const char* versionText();
