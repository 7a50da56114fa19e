/*
 * Decides whether an include or a link between targets keeps to the declared layers. A path is
 * first mapped to the layer with the deepest matching folder, and the two layers are then compared
 * through the uses list of the one that includes or links. The checks return an empty optional
 * when the rule is kept and otherwise a sentence that names the breach, so a caller can print the
 * result as it is. System headers take a separate path, judged by name and by whether the layer is
 * in the platform.
 */
#include "layering/include_rules.h"

#include <algorithm>
#include <set>
#include <vector>

namespace layering {

namespace {

// The rows are written from the declaration in src/CMakeLists.txt (see
// qor_layer in cmake/qor.cmake), bottom to top.
const std::vector<Layer>& layers() {
    // Built once at the first call and never changed, so pointers to its elements stay valid and
    // can be compared to tell whether two paths share a layer.
    static const std::vector<Layer> all = {
#include "layers.inc"
    };
    return all;
}

// The longest matching folder wins, so a file in platform/display/sdl belongs to a layer declared
// for that folder even if platform/display is declared too, whatever their order. The slash in the
// prefix test keeps folder search from claiming searching/a.h. Null means that no layer holds the
// path.
const Layer* findLayer(const std::string& path) {
    const Layer* best = nullptr;
    for (const Layer& l : layers()) {
        const bool inside = path == l.folder || path.rfind(l.folder + "/", 0) == 0;
        if (inside && (!best || l.folder.size() > best->folder.size())) best = &l;
    }
    return best;
}

// An empty list of public headers means that the layer hides none; the names are compared as full
// paths from the source root.
bool isPublic(const Layer& layer, const std::string& header) {
    return layer.publicHeaders.empty() ||
           std::find(layer.publicHeaders.begin(), layer.publicHeaders.end(), header) !=
               layer.publicHeaders.end();
}

// The C++ standard library, the only system headers above the platform.
const std::set<std::string>& standardHeaders() {
    static const std::set<std::string> names = {
        "algorithm",     "any",        "array",
        "atomic",        "bit",        "bitset",
        "cassert",       "cctype",     "cerrno",
        "cfenv",         "cfloat",     "charconv",
        "chrono",        "cinttypes",  "climits",
        "clocale",       "cmath",      "compare",
        "complex",       "concepts",   "condition_variable",
        "csetjmp",       "csignal",    "cstdarg",
        "cstddef",       "cstdint",    "cstdio",
        "cstdlib",       "cstring",    "ctime",
        "cwchar",        "cwctype",    "deque",
        "exception",     "filesystem", "forward_list",
        "fstream",       "functional", "initializer_list",
        "iomanip",       "ios",        "iosfwd",
        "iostream",      "istream",    "iterator",
        "limits",        "list",       "locale",
        "map",           "memory",     "mutex",
        "new",           "numbers",    "numeric",
        "optional",      "ostream",    "queue",
        "random",        "ranges",     "ratio",
        "regex",         "set",        "source_location",
        "span",          "sstream",    "stack",
        "stdexcept",     "string",     "string_view",
        "system_error",  "thread",     "tuple",
        "type_traits",   "typeinfo",   "unordered_map",
        "unordered_set", "utility",    "variant",
        "vector",
    };
    return names;
}

// Expects the header with its angle brackets, which the substr cuts off: <png.h> becomes png.h.
// Standard headers pass for each layer, anything else is refused outside the platform, and within
// it a few libraries are tied to one folder. A platform layer may include other system headers
// freely.
std::optional<std::string> systemBreach(const Layer& from, const std::string& header) {
    const std::string name = header.substr(1, header.size() - 2);
    if (standardHeaders().count(name)) return std::nullopt;
    if (!from.inPlatform) return from.folder + " uses only the C++ standard library, not " + header;
    const bool sdl = name.rfind("SDL", 0) == 0;
    const bool graphics = name == "ft2build.h" || name.rfind("freetype", 0) == 0 ||
                          name.rfind("fontconfig/", 0) == 0 || name == "png.h";
    // No folder test is needed here, because breach has already let the SDL folder's own includes
    // through.
    if (sdl) return header + " belongs to platform/display/sdl alone";
    if (graphics && from.folder != "platform/gdi") return header + " belongs to platform/gdi alone";
    if (name == "liburing.h" && from.folder != "platform/dos")
        return header + " belongs to platform/dos alone";
    return std::nullopt;
}

} // namespace

const std::vector<Layer>& declaredLayers() {
    return layers();
}

std::optional<std::string> layerOf(const std::string& path) {
    const Layer* l = findLayer(path);
    if (!l) return std::nullopt;
    return l->folder;
}

// Link counterpart of breach, working on target names. A linked name that is no layer's target
// counts as an external library and has to stand in the owner's external list.
std::optional<std::string> linkBreach(const std::string& target, const std::string& linked) {
    const auto owner = std::find_if(layers().begin(), layers().end(),
                                    [&](const Layer& l) { return l.target == target; });
    if (owner == layers().end()) return target + " is the target of no declared layer";
    const auto to = std::find_if(layers().begin(), layers().end(),
                                 [&](const Layer& l) { return l.target == linked; });
    if (to == layers().end()) {
        const auto& ext = owner->external;
        if (std::find(ext.begin(), ext.end(), linked) != ext.end()) return std::nullopt;
        return target + " links " + linked + ", which its layer does not declare";
    }
    if (to == owner) return std::nullopt;
    for (const std::string& used : owner->uses) {
        // An entry of uses may name a folder or a single header; findLayer maps both to the layer
        // whose target has to be linked.
        const Layer* holder = findLayer(used);
        if (holder && holder->target == linked) return std::nullopt;
    }
    return target + " links " + linked + ", but " + owner->folder + " may not use " + to->folder;
}

// The order of the tests matters: an include within the same layer passes before uses or public
// headers are looked at, so a layer can reach its own internal headers.
std::optional<std::string> breach(const std::string& path, const std::string& included) {
    const Layer* from = findLayer(path);
    if (!from) return path + " lies in a folder no rule knows";
    if (!included.empty() && included.front() == '<') {
        // SDL is allowed in its own backend folder only.
        const bool sdlFolder = path.rfind("platform/display/sdl/", 0) == 0;
        const bool sdl = included.rfind("<SDL", 0) == 0;
        if (sdl && sdlFolder) return std::nullopt;
        return systemBreach(*from, included);
    }
    const Layer* to = findLayer(included);
    if (!to) return "\"" + included + "\" lies in a folder no rule knows";
    if (to == from) return std::nullopt;
    const auto& uses = from->uses;
    // A header named by itself in uses is allowed even if its layer is not listed and the header
    // is not public. This has to come before the two refusals below, which would otherwise reject
    // it.
    if (std::find(uses.begin(), uses.end(), included) != uses.end()) return std::nullopt;
    if (std::find(uses.begin(), uses.end(), to->folder) == uses.end())
        return from->folder + " may not use " + to->folder;
    if (!isPublic(*to, included)) return "\"" + included + "\" is internal to " + to->folder;
    return std::nullopt;
}

} // namespace layering
