// The rule each folder of src/ keeps about what it includes and links: the
// layers of the program and of the stand-in platform as src/CMakeLists.txt
// declares them, the public headers of each platform piece, and which system
// headers a folder may use.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace layering {

// One layer as src/CMakeLists.txt declares it.
struct Layer {
    std::string folder; // a folder of src/ (with its subfolders), or one file
    std::string target; // its library or executable; empty for headers alone
    // The headers other layers may include; empty: every header of the folder.
    std::vector<std::string> publicHeaders;
    // What this layer may include besides itself: layers (their public
    // headers) or single headers.
    std::vector<std::string> uses;
    // Targets outside the project that its target links.
    std::vector<std::string> external;
    bool inPlatform = false;
    // A platform piece apart: "the platform" does not stand for it, only the
    // layers that name it use it.
    bool apart = false;
};

// Bottom to top, as declared.
const std::vector<Layer>& declaredLayers();

// The layer a file of src/ belongs to ("platform/dos", "search", "main.cpp"),
// by its path relative to src/; none when no rule knows its folder.
std::optional<std::string> layerOf(const std::string& path);

// Why `path` may not include `included` (a "..." include relative to src/, or
// a <...> include with its brackets); none when it may.
std::optional<std::string> breach(const std::string& path, const std::string& included);

// Why `target` may not link `linked` (a declared target or an outside one);
// none when the declaration lets it.
std::optional<std::string> linkBreach(const std::string& target, const std::string& linked);

} // namespace layering
