// The rule each folder of src/ keeps about what it includes: the layers of
// the program and of the stand-in platform, the public headers of each
// platform piece, and which system headers a folder may use.
#pragma once

#include <optional>
#include <string>

namespace layering {

// The layer a file of src/ belongs to ("platform/dos", "search", "main.cpp"),
// by its path relative to src/; none when no rule knows its folder.
std::optional<std::string> layerOf(const std::string& path);

// Why `path` may not include `included` (a "..." include relative to src/, or
// a <...> include with its brackets); none when it may.
std::optional<std::string> breach(const std::string& path, const std::string& included);

} // namespace layering
