// Font files of the host: found through fontconfig, opened once with FreeType.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>

namespace gdi {

struct HostFace {
    FT_Face face = nullptr;
    std::string family;       // the family name as the host calls it
    bool synthBold = false;   // bold wanted but the host has only a lighter face
    bool synthItalic = false; // italic wanted but the host has only an upright face
};

class FaceLibrary {
  public:
    FaceLibrary() = default;
    FaceLibrary(const FaceLibrary&) = delete;
    FaceLibrary& operator=(const FaceLibrary&) = delete;
    ~FaceLibrary() { close(); }

    // Closes every face; later lookups find nothing.
    void close();

    // The face of exactly this family (case-insensitive), or a null face
    // when the host has no such family.
    HostFace find(const std::string& family, bool bold, bool italic);
    // Whatever the host offers for a generic name ("sans-serif", "monospace").
    HostFace findGeneric(const char* generic, bool bold, bool italic);

  private:
    bool init();
    HostFace match(const char* family, bool bold, bool italic, bool exact);
    FT_Face open(const std::string& file, int index);

    bool tried_ = false;
    bool closed_ = false;
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> files_;    // "file#index" -> face
    std::map<std::string, HostFace> lookups_; // "family/bold/italic" -> result
};

} // namespace gdi
