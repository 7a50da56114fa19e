// What the configuration wrote of the declared architecture to
// architecture/ in the build tree (qor_write_architecture), and the files of
// src/ as they lie on disk.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

const std::filesystem::path& sourceRoot();

// Every .cpp and .h under src/, any depth, relative to src/, sorted.
std::vector<std::string> sourceFiles();

struct Row {
    std::string key;  // the first word of the line
    std::string rest; // everything after the blank that follows it
};
// The lines of architecture/NAME, each cut at its first blank.
std::vector<Row> architectureRows(const std::string& name);

} // namespace layering
