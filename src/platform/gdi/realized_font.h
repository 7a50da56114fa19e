// A logical font made concrete: a host face at one pixel size, its metrics
// in the old terms, and its glyphs for the 256 bytes of code page 1252,
// rasterised once and kept.
#pragma once

#include "platform/gdi/font_faces.h"
#include "platform/gdi/font_mapping.h"
#include "platform/gdi/text_rendering.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gdi {

struct Glyph {
    int advance = 0;
    bool box = false; // the face (and the fallback face) has no such character
    bool rendered = false;
    int left = 0;  // bitmap column 0 relative to the pen
    int top = 0;   // rows of the bitmap above the baseline
    int width = 0; // bitmap size
    int rows = 0;
    std::vector<std::uint8_t> coverage; // width * rows, 0..255 (crisp: 0 or 255 only)
};

struct RealizedFont {
    FontRequest request;
    std::string family; // the host family drawn with (empty: none found)
    int ppem = 0;       // character height
    int height = 0;     // cell: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int aveWidth = 0;
    int maxWidth = 0;

    RealizedFont() = default;
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;
    ~RealizedFont();

    static std::unique_ptr<RealizedFont> make(const FontRequest& request, FaceLibrary& faces,
                                              TextRendering rendering = TextRendering::Crisp);

    int advance(unsigned char c) const { return glyphs_[c].advance; }
    // The glyph with its bitmap (rasterised on first use).
    const Glyph& glyph(unsigned char c);

  private:
    struct Source {
        FT_Face face = nullptr;
        FT_Size size = nullptr;
        bool synthBold = false;
        bool synthItalic = false;
    };
    enum class From : std::uint8_t { Box, Primary, Fallback };

    bool attach(Source& src, const HostFace& hf);
    void chooseSize(int unitsPerEm, double ascender, double descender);
    void setPixelSize(Source& src, int xppem);
    void setPixelSizes(int xppem); // of both faces
    bool useFallback(FaceLibrary& faces);
    bool loadGlyph(Source& src, FT_UInt index);
    void measureAll(FaceLibrary& faces);
    void renderBox(Glyph& g) const;
    void renderOutline(Glyph& g, Source& src, FT_UInt index);

    TextRendering rendering_ = TextRendering::Crisp; // advances and glyphs are hinted for it
    Source primary_;
    Source fallback_; // attached on first need (useFallback)
    bool fallbackTried_ = false;
    int xppem_ = 0; // the faces' character width in pixels
    std::array<Glyph, 256> glyphs_;
    std::array<FT_UInt, 256> index_{};
    std::array<From, 256> from_{};
};

// The realized fonts, shared by all logical fonts that map alike. The text
// rendering is read when the cache is made and again when it is cleared.
class FontCache {
  public:
    RealizedFont* realize(const LOGFONT& lf);
    void clear() {
        fonts_.clear();
        rendering_ = textRenderingWanted();
    }
    TextRendering rendering() const { return rendering_; }
    // At the end of the process: frees the fonts and closes the host's font files.
    void close() {
        fonts_.clear();
        faces_.close();
    }

  private:
    FaceLibrary faces_;
    TextRendering rendering_ = textRenderingWanted();
    std::map<std::string, std::unique_ptr<RealizedFont>> fonts_;
};

} // namespace gdi
