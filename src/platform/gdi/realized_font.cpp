#include "platform/gdi/realized_font.h"

#include "platform/text/codepage.h"

#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {

// Crisp text is hinted for one-bit pixels, so stems and advances land on
// whole pixels the way the bitmap is drawn; smooth text for grey levels.
// Advances are measured with the same flags the glyphs are drawn with.
FT_Int32 loadFlagsFor(TextRendering r) {
    return FT_LOAD_DEFAULT |
           (r == TextRendering::Crisp ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
}

FT_Render_Mode renderModeFor(TextRendering r) {
    return r == TextRendering::Crisp ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
}

bool isControl(char32_t u) {
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

int roundInt(double v) {
    return static_cast<int>(std::lround(v));
}

// Vertical extents of a face in font units: the Windows figures of the
// OS/2 table when present (they bound every glyph), else the horizontal header.
void faceExtents(FT_Face face, double& ascender, double& descender) {
    // usWinDescent counts downwards as a positive number, while the horizontal header's descender
    // is normally negative, hence the sign change; both results are distances from the baseline.
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        ascender = os2->usWinAscent;
        descender = os2->usWinDescent;
    } else {
        ascender = face->ascender;
        descender = -face->descender;
    }
    if (ascender + descender <= 0) {
        ascender = 0.8 * face->units_per_EM;
        descender = 0.2 * face->units_per_EM;
    }
}

} // namespace

// Only the size objects belong to this font; the faces stay with the FaceLibrary. FreeType frees a
// face's sizes along with the face, so fonts must go before the library closes its files, as
// FontCache::close does.
RealizedFont::~RealizedFont() {
    if (primary_.size) FT_Done_Size(primary_.size);
    if (fallback_.size) FT_Done_Size(fallback_.size);
}

// On failure src.face stays null, which the other methods take to mean that there is no such
// source.
bool RealizedFont::attach(Source& src, const HostFace& hf) {
    if (!hf.face || FT_New_Size(hf.face, &src.size) != 0) return false;
    src.face = hf.face;
    src.synthBold = hf.synthBold;
    src.synthItalic = hf.synthItalic;
    return true;
}

// Picks the pixel size so that the cell (ascent + descent) is the wanted
// height exactly; a negative request names the character height instead.
void RealizedFont::chooseSize(int unitsPerEm, double asc, double desc) {
    // With 2048 units, asc 1854 and desc 434 the ratio is about 1.117: a request of 16 gives ppem
    // 14, ascent 13, descent 3 and internal leading 2, while -12 gives ppem 12 and height 13, if
    // smallestCell is no larger.
    double cellPerEm = (asc + desc) / std::max(1, unitsPerEm);
    int smallest = request.smallestCell;
    if (request.height > 0) {
        height = std::max(request.height, smallest);
        ppem = std::max(1, roundInt(height / cellPerEm));
    } else {
        ppem = -request.height;
        height = std::max(1, roundInt(ppem * cellPerEm));
        if (height < smallest) {
            height = smallest;
            ppem = std::max(1, roundInt(height / cellPerEm));
        }
    }
    ascent = std::clamp(roundInt(height * asc / (asc + desc)), 1, height);
    descent = height - ascent;
    internalLeading = std::max(0, height - ppem);
}

void RealizedFont::setPixelSize(Source& src, int xppem) {
    if (!src.face) return;
    // FT_Set_Pixel_Sizes changes the face's active size, so without this call it could resize
    // another font that shares the face.
    FT_Activate_Size(src.size);
    FT_Set_Pixel_Sizes(src.face, FT_UInt(xppem), FT_UInt(ppem));
}

void RealizedFont::setPixelSizes(int xppem) {
    xppem_ = xppem;
    setPixelSize(primary_, xppem);
    setPixelSize(fallback_, xppem);
}

// The fallback face is found, opened and sized only when the primary face
// lacks a character: most faces have every character of the code page, and
// each face costs a font match, a file and a run of its size program.
bool RealizedFont::useFallback(FaceLibrary& faces) {
    if (!fallbackTried_) {
        fallbackTried_ = true;
        if (primary_.face && family != request.fallbackFamily &&
            attach(fallback_, faces.find(request.fallbackFamily, request.bold, request.italic)))
            setPixelSize(fallback_, xppem_);
    }
    return fallback_.face != nullptr;
}

bool RealizedFont::loadGlyph(Source& src, FT_UInt index) {
    FT_Activate_Size(src.size);
    if (FT_Load_Glyph(src.face, index, loadFlagsFor(rendering_)) != 0) return false;
    if (src.synthItalic) FT_GlyphSlot_Oblique(src.face->glyph);
    if (src.synthBold) FT_GlyphSlot_Embolden(src.face->glyph);
    return true;
}

// Advances of all 256 bytes, whole pixels, and the width figures derived from them.
void RealizedFont::measureAll(FaceLibrary& faces) {
    for (int c = 0; c < 256; ++c) {
        Glyph& g = glyphs_[c];
        g = Glyph{};
        g.advance = -1;
        from_[c] = From::Box;
        char32_t u = text::ansiToUnicode(static_cast<unsigned char>(c));
        if (isControl(u)) continue;
        for (auto [src, from] :
             {std::pair{&primary_, From::Primary}, {&fallback_, From::Fallback}}) {
            if (from == From::Fallback && !useFallback(faces)) continue;
            if (!src->face) continue;
            FT_UInt index = FT_Get_Char_Index(src->face, FT_ULong(u));
            if (index == 0 || !loadGlyph(*src, index)) continue;
            g.advance = std::max(0, int((src->face->glyph->advance.x + 32) >> 6));
            index_[c] = index;
            from_[c] = from;
            break;
        }
    }
    int sum = 0;
    for (const char* letters : {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"})
        for (const char* p = letters; *p; ++p)
            sum += std::max(0, glyphs_[static_cast<unsigned char>(*p)].advance);
    aveWidth = roundInt(sum / 52.0);
    if (aveWidth <= 0) aveWidth = std::max(1, roundInt(ppem * 0.5));
    int boxAdvance = request.mono && glyphs_['x'].advance > 0 ? glyphs_['x'].advance : aveWidth;
    maxWidth = 0;
    for (int c = 0; c < 256; ++c) {
        Glyph& g = glyphs_[c];
        if (g.advance < 0) {
            g.advance = boxAdvance;
            g.box = true;
        }
        if (c >= 0x20) maxWidth = std::max(maxWidth, g.advance);
    }
}

std::unique_ptr<RealizedFont> RealizedFont::make(const FontRequest& request, FaceLibrary& faces,
                                                 TextRendering rendering) {
    auto f = std::make_unique<RealizedFont>();
    f->request = request;
    f->rendering_ = rendering;
    HostFace primary;
    for (const std::string& family : request.families) {
        primary = faces.find(family, request.bold, request.italic);
        if (primary.face) break;
    }
    if (!primary.face) primary = faces.findGeneric(request.generic, request.bold, request.italic);
    if (f->attach(f->primary_, primary)) f->family = primary.family;

    if (f->primary_.face) {
        double asc = 0, desc = 0;
        faceExtents(f->primary_.face, asc, desc);
        f->chooseSize(f->primary_.face->units_per_EM, asc, desc);
    } else {
        f->chooseSize(1000, 800, 200); // no face at all: boxes in a plausible cell
    }
    f->setPixelSizes(f->ppem);
    f->measureAll(faces);
    if (request.width > 0 && f->primary_.face && f->aveWidth != request.width) {
        f->setPixelSizes(std::max(1, roundInt(double(f->ppem) * request.width / f->aveWidth)));
        f->measureAll(faces);
    }
    return f;
}

// For advance 8 and ppem 14 the frame is 6 wide, starts one column in and is 10 rows high if the
// ascent allows.
void RealizedFont::renderBox(Glyph& g) const {
    g.left = g.advance > 2 ? 1 : 0;
    g.width = std::max(1, g.advance - 2 * g.left);
    g.rows = std::clamp(roundInt(ppem * 0.7), 2, std::max(2, ascent));
    g.top = g.rows;
    g.coverage.assign(std::size_t(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
            if (y == 0 || y == g.rows - 1 || x == 0 || x == g.width - 1)
                g.coverage[std::size_t(y) * g.width + x] = 255;
}

void RealizedFont::renderOutline(Glyph& g, Source& src, FT_UInt index) {
    if (!loadGlyph(src, index)) return;
    FT_GlyphSlot slot = src.face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, renderModeFor(rendering_)) != 0)
        return;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bm.width);
    g.rows = int(bm.rows);
    // A glyph reaching below the cell (the underscore of the small sizes)
    // moves up into it as far as there is room; nothing else is moved, and
    // what still sticks out is cut when drawn.
    int below = g.rows - g.top;
    // With ascent 13 and descent 3, a glyph of 2 rows with top -2 reaches 4 below the baseline, so
    // top becomes -1.
    if (below > descent) g.top += std::max(0, std::min(below - descent, ascent - g.top));
    g.coverage.assign(std::size_t(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y) {
        // A negative pitch means the buffer starts with the bottom row, so the rows are read from
        // its end.
        const unsigned char* row = bm.pitch >= 0
                                       ? bm.buffer + std::ptrdiff_t(y) * bm.pitch
                                       : bm.buffer + std::ptrdiff_t(g.rows - 1 - y) * -bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            // One-bit rows hold eight pixels a byte, highest bit first: x = 10 is bit 0x20 of byte
            // 1.
            std::uint8_t v = 0;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                v = row[x];
            else if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            g.coverage[std::size_t(y) * g.width + x] = v;
        }
    }
}

const Glyph& RealizedFont::glyph(unsigned char c) {
    Glyph& g = glyphs_[c];
    if (!g.rendered) {
        // Set before drawing, so a glyph that fails to load or render is not tried again; it keeps
        // its advance and an empty bitmap.
        g.rendered = true;
        switch (from_[c]) {
        case From::Box: renderBox(g); break;
        case From::Primary: renderOutline(g, primary_, index_[c]); break;
        case From::Fallback: renderOutline(g, fallback_, index_[c]); break;
        }
    }
    return g;
}

RealizedFont* FontCache::realize(const LOGFONT& lf) {
    FontRequest request = mapFont(lf);
    std::string key = request.key();
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    auto font = RealizedFont::make(request, faces_, rendering_);
    // The map owns the font through a unique_ptr, so this address survives later insertions and
    // holds until clear() or close() empties the map.
    RealizedFont* raw = font.get();
    fonts_.emplace(std::move(key), std::move(font));
    return raw;
}

} // namespace gdi
