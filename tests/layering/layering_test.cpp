// What each file of src/ includes, and what each target links, keeps to the
// layers: the program's folders stand on the platform and never the other
// way; the search core stands on the DOS services alone, below the shell; the
// viewer takes only the line reader, the case fold and the line matcher of
// the search; no folder reaches into the internal headers of a platform
// piece; system headers stay in the platform.
#include "layering/architecture_files.h"
#include "layering/include_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using layering::sourceFiles;
using layering::sourceRoot;

// One include as written in a source file. The line number counts from 1 so that a failure can be
// printed as src/file:line, and the kept bracket of a system include is what later tells the two
// kinds apart.
struct Include {
    std::string file; // relative to src/
    int line;
    std::string header; // "x/y.h" without quotes, or <z>
};

// Reads the text line by line without preprocessing, so an include in an #if branch that is not
// built counts as well. One behind // does not, because only blanks may stand before the #. A file
// that cannot be opened gives an empty list.
std::vector<Include> includesOf(const std::string& file) {
    // Both patterns put the name in group 1, with the quotes outside the group and the brackets
    // inside it: "a/b.h" gives a/b.h, while <string> stays <string>. Being static, they are
    // compiled once and not for each file.
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    static const std::regex angled(R"re(^\s*#\s*include\s*(<[^>]+>))re");
    std::vector<Include> out;
    std::ifstream in(sourceRoot() / file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // The match points into the text buffer, which the next getline overwrites, so the name is
        // copied out with str() before the loop goes on.
        std::smatch m;
        if (std::regex_search(text, m, quoted) || std::regex_search(text, m, angled))
            out.push_back({file, line, m[1].str()});
    }
    return out;
}

// Tries the rules alone: the paths are only strings here, and none of them is opened. The pairs
// show where a border runs, such as platform/dos/dos.h, open to the search, beside
// platform/dos/testing.h, which is closed to it. The last row has a folder without a rule, which
// is refused even a header that the search may use.
TEST(Layering, TheRulesOnATableOfIncludes) {
    const struct {
        const char* file;
        const char* header;
        bool allowed;
    } cases[] = {
        {"search/tree_walk.cpp", "services/events.h", false},
        {"search/tree_walk.cpp", "shell/shell_state.h", false},
        {"search/tree_walk.cpp", "platform/user/user.h", false},
        {"shell/long_names.cpp", "platform/kernel/dos3_call.h", true},
        {"search/tree_walk.cpp", "platform/kernel/dos3_call.h", false},
        {"search/tree_walk.cpp", "platform/windef.h", false},
        {"search/tree_walk.cpp", "platform/dos/dos.h", true},
        {"search/tree_walk.cpp", "shared/limits.h", true},
        {"viewer/find_next.cpp", "search/case_fold.h", true},
        {"viewer/find_next.cpp", "search/search_pattern.h", true},
        {"viewer/find_next.cpp", "search/tree_walk.h", false},
        {"search/tree_walk.cpp", "platform/dos/transfer_area.h", true},
        {"search/tree_walk.cpp", "platform/dos/testing.h", false},
        {"services/program.cpp", "platform/dos/testing.h", false},
        {"platform/dos/state.cpp", "platform/dos/testing.h", true},
        {"platform/display/backend.cpp", "platform/text/codepage.h", false},
        {"viewer/find_next.cpp", "search/search.h", false},
        {"viewer/find_next.cpp", "shell/main_window.h", false},
        {"services/controls.cpp", "shell/shell_state.h", false},
        {"services/controls.cpp", "search/case_fold.h", false},
        {"shell/startup.cpp", "viewer/viewer.h", true},
        {"shell/startup.cpp", "platform/dos/dircache.h", false},
        {"shell/startup.cpp", "platform/user/testing.h", false},
        {"shared/limits.h", "services/windows.h", false},
        {"platform/dos/find.cpp", "services/windows.h", false},
        {"platform/dos/find.cpp", "platform/gdi/gdi.h", false},
        {"platform/user/controls/listbox.cpp", "platform/user/paint3d.h", true},
        {"platform/user/controls/listbox.cpp", "platform/gdi/font_faces.h", false},
        {"platform/display/sdl/sdl_backend.cpp", "platform/display/sdl/sdl_window_backend.h", true},
        // The desktop backend is apart: only the entry, which offers it, uses it.
        {"platform/display/backend.cpp", "platform/display/sdl/sdl_backend.h", false},
        {"platform/user/window.cpp", "platform/display/sdl/sdl_backend.h", false},
        {"services/program.cpp", "platform/display/sdl/sdl_backend.h", false},
        {"entry/settings_check.cpp", "platform/display/sdl/sdl_backend.h", true},
        {"entry/settings_check.cpp", "platform/display/sdl/sdl_window_backend.h", false},
        {"platform/display/sdl/sdl_backend.cpp", "platform/display/scale_setting.h", true},
        {"main.cpp", "shell/program_entry.h", true},
        {"main.cpp", "platform/user/user.h", false},
        {"shell/startup.cpp", "<unistd.h>", false},
        {"shell/startup.cpp", "<string>", true},
        {"platform/dos/files.cpp", "<unistd.h>", true},
        {"platform/user/queue.cpp", "<SDL.h>", false},
        {"platform/display/sdl/sdl_keys.cpp", "<SDL.h>", true},
        {"platform/gdi/font_faces.cpp", "<ft2build.h>", true},
        {"platform/user/drawing.cpp", "<png.h>", false},
        {"elsewhere/file.cpp", "shared/limits.h", false},
    };
    for (const auto& c : cases) {
        // A value here is the reason for a refusal, so it must be present exactly when the row
        // says false. It is printed only when there is one; a row wrongly let through has no
        // reason to show.
        const auto why = layering::breach(c.file, c.header);
        EXPECT_EQ(!why.has_value(), c.allowed)
            << c.file << " including " << c.header << (why ? ": " + *why : "");
    }
}

TEST(Layering, EveryFileOfSrcLiesInAFolderWithARule) {
    const std::vector<std::string> files = sourceFiles();
    // With an empty list the loop below would check nothing and the test would pass, so a wrong
    // source root has to stop it here.
    ASSERT_GT(files.size(), 100u) << "the source tree was not found at " << sourceRoot();
    for (const std::string& f : files)
        EXPECT_TRUE(layering::layerOf(f).has_value()) << "src/" << f;
}

// Asks two things of an include: that a quoted name is a path from src/, and that the layer of the
// file may use it. The failures do not end the test, so one run lists every breach.
TEST(Layering, EveryIncludeIsOneItsFolderMayUse) {
    for (const std::string& f : sourceFiles()) {
        for (const Include& inc : includesOf(f)) {
            // The header has at least one character, since both patterns ask for one between the
            // marks, so front() is allowed.
            const bool quoted = inc.header.front() != '<';
            // The name is looked up from src/ and not from the including file's own folder:
            // "limits.h" written in shared/ is sought as src/limits.h.
            if (quoted && !fs::exists(sourceRoot() / inc.header)) {
                ADD_FAILURE() << "src/" << f << ":" << inc.line << ": \"" << inc.header
                              << "\" names no file of src/";
                // A name without a file is reported once; asking for its layer as well would add a
                // second failure for the same line.
                continue;
            }
            if (const auto why = layering::breach(f, inc.header))
                ADD_FAILURE() << "src/" << f << ":" << inc.line << ": includes "
                              << (quoted ? "\"" + inc.header + "\"" : inc.header) << ": " << *why;
        }
    }
}

// Each row of links.txt pairs a target, its key, with one thing it links, the rest of the row. The
// reason from linkBreach serves as the whole failure message.
TEST(Layering, EveryLinkOfATargetIsOneItsLayerMayUse) {
    const auto links = layering::architectureRows("links.txt");
    // Guards against a missing or nearly empty list, with which the loop would pass without
    // checking much.
    ASSERT_GT(links.size(), 10u) << "architecture/links.txt of the build tree is missing";
    for (const auto& link : links)
        if (const auto why = layering::linkBreach(link.key, link.rest)) ADD_FAILURE() << *why;
}

} // namespace
