// The table of layers in docs/architecture.md is the one src/CMakeLists.txt
// declares; on a difference the test prints the table as it must read.
#include "layering/include_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string quoted(const std::string& name) {
    return "`" + name + "`";
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& i : items)
        out += (out.empty() ? "" : ", ") + i;
    return out;
}

// What a layer may use, the whole platform (but the pieces apart) written as
// "the platform".
std::string usesCell(const layering::Layer& layer) {
    std::vector<std::string> platform;
    // Platform pieces marked apart do not count towards the whole, so a layer that uses one still
    // has it listed by name.
    for (const auto& l : layering::declaredLayers())
        if (l.inPlatform && !l.apart) platform.push_back(l.folder);
    const auto& uses = layer.uses;
    const bool whole = std::all_of(platform.begin(), platform.end(), [&](const std::string& p) {
        return std::find(uses.begin(), uses.end(), p) != uses.end();
    });
    std::vector<std::string> cells;
    if (whole) cells.push_back("the platform");
    // Once the whole platform is used, its folders are covered by the one cell put first and only
    // the other entries are named; otherwise each entry of uses is named, in its declared order.
    for (const std::string& u : uses)
        if (!whole || std::find(platform.begin(), platform.end(), u) == platform.end())
            cells.push_back(quoted(u));
    return cells.empty() ? "nothing" : joined(cells);
}

std::string publicCell(const layering::Layer& layer) {
    if (layer.publicHeaders.empty()) return "all";
    std::vector<std::string> cells;
    // The header has to start with the layer's folder; the extra 1 drops the slash. For folder
    // search, search/tree_walk.h is cut at 7 and shows as tree_walk.h.
    for (const std::string& h : layer.publicHeaders)
        cells.push_back(quoted(h.substr(layer.folder.size() + 1)));
    return joined(cells);
}

// Rows follow the order of declaredLayers, so moving a declaration changes the expected text just
// as editing one does.
std::string declaredTable() {
    std::string table = "| folder | target | may use | public headers |\n|---|---|---|---|\n";
    for (const auto& l : layering::declaredLayers())
        table += "| " + quoted(l.folder) + " | " + (l.target.empty() ? "none" : quoted(l.target)) +
                 " | " + usesCell(l) + " | " + publicCell(l) + " |\n";
    return table;
}

TEST(Architecture, TheDocumentsTableIsTheDeclaredOne) {
    std::ifstream in(std::filesystem::path(QOR_SOURCE_DIR) / "docs" / "architecture.md");
    ASSERT_TRUE(in) << "docs/architecture.md not found";
    std::stringstream text;
    text << in.rdbuf();
    const std::string table = declaredTable();
    // The table is looked for as one block of text, so spacing, row order and line breaks must
    // match exactly, while the text around it is free.
    EXPECT_NE(text.str().find(table), std::string::npos)
        << "docs/architecture.md must hold the table of layers as declared:\n"
        << table;
}

} // namespace
