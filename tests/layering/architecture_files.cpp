/*
 * Supplies the layering tests with their two inputs: the sources found on disk, and the rows of
 * the text files written at configuration.
 */
#include "layering/architecture_files.h"

#include <algorithm>
#include <fstream>

namespace layering {

namespace fs = std::filesystem;

const fs::path& sourceRoot() {
    static const fs::path root = fs::path(QOR_SOURCE_DIR) / "src";
    return root;
}

std::vector<std::string> sourceFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot())) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            files.push_back(entry.path().lexically_relative(sourceRoot()).generic_string());
    }
    // Directory iteration has no specified order; sorting gives the same list on each run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Row> architectureRows(const std::string& name) {
    std::vector<Row> rows;
    // A file that cannot be opened yields no rows and no error, so a caller that needs rows has to
    // check for an empty result.
    std::ifstream in(fs::path(QOR_ARCHITECTURE_DIR) / name);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const std::size_t blank = line.find(' ');
        // A line without a blank is all key; "a b c" gives key a and rest "b c".
        if (blank == std::string::npos)
            rows.push_back({line, ""});
        else
            rows.push_back({line.substr(0, blank), line.substr(blank + 1)});
    }
    return rows;
}

} // namespace layering
