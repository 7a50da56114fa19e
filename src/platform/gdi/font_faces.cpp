/*
 * Finds host fonts through fontconfig and opens them with FreeType, starting both on the first
 * lookup. A lookup by family or by generic name tries the result cache first, then has fontconfig
 * choose a file, which is opened through a second cache keyed by file and face index. Two lookups
 * that end at the same file therefore share one FT_Face. Failed lookups and failed opens are
 * cached as well, so a missing family costs one search.
 */
#include "platform/gdi/font_faces.h"

#include "platform/gdi/leak_check.h"

#include <fontconfig/fontconfig.h>

#include FT_DRIVER_H
#include FT_MODULE_H

#include <strings.h>

namespace gdi {

namespace {

// fontconfig keeps its caches for the whole process; they go at its end
// where a leak checker looks (see leakCheckAtExit).
void endFontconfigAtExit() {
    struct End {
        ~End() { FcFini(); }
    };
    if constexpr (leakCheckAtExit) {
        static End end;
    }
}

} // namespace

// Faces go before the library, because FT_Done_FreeType destroys the faces it still owns and would
// leave these pointers dangling. HostFace copies handed out earlier hold dead faces afterwards. A
// second call, as from the destructor, finds nothing left to free.
void FaceLibrary::close() {
    for (auto& [key, face] : files_)
        if (face) FT_Done_Face(face);
    files_.clear();
    lookups_.clear();
    if (library_) {
        FT_Done_FreeType(library_);
        library_ = nullptr;
    }
    // Keeps init() from starting FreeType again, even if no lookup was made before.
    closed_ = true;
}

// Makes one attempt only: a failure leaves library_ null and tried_ set, so later lookups return
// at once.
bool FaceLibrary::init() {
    if (!tried_ && !closed_) {
        tried_ = true;
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
        // The full TrueType interpreter snaps stems to whole pixels in both
        // directions, which keeps small text as crisp as the old raster faces.
        if (library_) {
            FT_UInt version = TT_INTERPRETER_VERSION_35;
            FT_Property_Set(library_, "truetype", "interpreter-version", &version);
        }
        if (library_ && !FcInit()) {
            FT_Done_FreeType(library_);
            library_ = nullptr;
        }
        if (library_) endFontconfigAtExit();
    }
    return library_ != nullptr;
}

// Needs a library_ that init() has started. The null face of a failed open is stored too, so a bad
// file is not read again.
FT_Face FaceLibrary::open(const std::string& file, int index) {
    std::string key = file + "#" + std::to_string(index);
    auto it = files_.find(key);
    if (it != files_.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.c_str(), index, &face) != 0) face = nullptr;
    // FC_SCALABLE in the pattern is only a preference to FcFontMatch, so a bitmap-only face can
    // still arrive and is refused here.
    if (face && !FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    if (face) FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    files_[key] = face;
    return face;
}

HostFace FaceLibrary::match(const char* family, bool bold, bool italic, bool exact) {
    HostFace result;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return result;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &res);
    FcPatternDestroy(pattern);
    if (!found) return result;

    FcChar8* foundFamily = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
        FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &slant);
        const char* name = reinterpret_cast<const char*>(foundFamily);
        // FcFontMatch returns the nearest font even when the family is absent, so an exact request
        // has to compare the names itself.
        if (!exact || strcasecmp(name, family) == 0) {
            result.face = open(reinterpret_cast<const char*>(file), index);
            result.family = name;
            // A demibold face counts as bold enough, and an oblique one as italic; neither is
            // synthesised further.
            result.synthBold = bold && weight < FC_WEIGHT_DEMIBOLD;
            result.synthItalic = italic && slant == FC_SLANT_ROMAN;
        }
    }
    // The family and file strings belong to this pattern, so it goes only after they have been
    // used and copied.
    FcPatternDestroy(found);
    if (!result.face) result = HostFace{};
    return result;
}

HostFace FaceLibrary::find(const std::string& family, bool bold, bool italic) {
    if (!init()) return {};
    std::string key = family + (bold ? "/b" : "/r") + (italic ? "/i" : "/u");
    auto it = lookups_.find(key);
    if (it != lookups_.end()) return it->second;
    HostFace face = match(family.c_str(), bold, italic, true);
    lookups_[key] = face;
    return face;
}

HostFace FaceLibrary::findGeneric(const char* generic, bool bold, bool italic) {
    if (!init()) return {};
    // The "*" keeps a generic result apart from an exact one: "*monospace/b/u" may hold a
    // substitute where "monospace/b/u" holds a null face.
    std::string key = std::string("*") + generic + (bold ? "/b" : "/r") + (italic ? "/i" : "/u");
    auto it = lookups_.find(key);
    if (it != lookups_.end()) return it->second;
    HostFace face = match(generic, bold, italic, false);
    lookups_[key] = face;
    return face;
}

} // namespace gdi
