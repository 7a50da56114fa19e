// The path of the QOR-Basic interpreter from QORBASIC.INI.
#pragma once

#include <string>

// The configured path (at most 249 characters), or empty when none is
// configured or no ordinary file of that path exists.
std::string readInterpreterPath();
