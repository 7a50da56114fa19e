// Every source under src/, at any depth, is compiled by a target: a file in
// a folder that no layer's sources name would otherwise be left out of the
// build without a word, while its includes still pass the layering rules.
#include "layering/architecture_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Architecture, EverySourceOfSrcIsBuilt) {
    std::set<std::string> built;
    for (const auto& row : layering::architectureRows("built.txt"))
        built.insert(row.rest);
    ASSERT_GT(built.size(), 50u) << "architecture/built.txt of the build tree is missing";
    // Folders this configuration leaves out on purpose, with the reason.
    const auto leftOut = layering::architectureRows("left_out.txt");
    for (const std::string& f : layering::sourceFiles()) {
        if (f.size() < 4 || f.compare(f.size() - 4, 4, ".cpp") != 0 || built.count(f)) continue;
        bool excused = false;
        for (const auto& folder : leftOut)
            excused = excused || f.rfind(folder.key + "/", 0) == 0;
        EXPECT_TRUE(excused) << "src/" << f
                             << " is compiled by no target: name its folder in the layer's "
                                "SOURCES in src/CMakeLists.txt";
    }
}

} // namespace
