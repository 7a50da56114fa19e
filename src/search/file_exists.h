// The file-existence test: true when an ordinary file (normal or read-only;
// not a directory, hidden or system file) of that path exists. The path is
// cut at 240 characters before it goes to the DOS find-first service.
#pragma once

#include <string>

bool fileExists(const std::string& path);
