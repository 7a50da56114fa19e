/*
 * Turns a logical font into a request that names host families, a size and styles. The face name
 * is trimmed and lowered first, then decides between monospaced and sans; the pitch, family and
 * character set count only when the name is not a known one. That choice alone fixes the family
 * lists and the smallest cell, so the key needs just one letter for all of them.
 */
#include "platform/gdi/font_mapping.h"

#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

constexpr BYTE oemCharSet = 255;

std::string lowerFace(const LOGFONT& lf) {
    // The name may fill all 32 bytes without a terminator, so the length is bounded.
    std::size_t n = strnlen(lf.lfFaceName, LF_FACESIZE);
    std::string face(lf.lfFaceName, n);
    // Blanks around the name do not change which face the mapper picks.
    auto notBlank = [](char c) { return c != ' '; };
    face.erase(face.begin(), std::find_if(face.begin(), face.end(), notBlank));
    face.erase(std::find_if(face.rbegin(), face.rend(), notBlank).base(), face.end());
    for (char& c : face)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return face;
}

bool isMonoFace(const std::string& face) {
    static const char* const names[] = {"courier", "courier new", "fixedsys", "terminal"};
    for (const char* n : names)
        if (face == n) return true;
    return false;
}

bool isKnownSansFace(const std::string& face) {
    static const char* const names[] = {"ms sans serif", "helv", "helvetica", "system", "arial"};
    for (const char* n : names)
        if (face == n) return true;
    return false;
}

} // namespace

FontRequest mapFont(const LOGFONT& lf) {
    FontRequest r;
    std::string face = lowerFace(lf);
    // Any one of the three signs is enough: 0x30, FF_MODERN with default pitch, counts as fixed
    // too.
    bool fixedPitch = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH ||
                      (lf.lfPitchAndFamily & 0xF0) == FF_MODERN || lf.lfCharSet == oemCharSet;
    // A face the mapper knows decides; an unknown or empty one goes by the
    // pitch and family bits, as the old mapper did.
    if (isMonoFace(face))
        r.mono = true;
    else if (isKnownSansFace(face))
        r.mono = false;
    else
        r.mono = fixedPitch;

    // Weights from 600 up are bold, so 500 stays regular.
    r.bold = lf.lfWeight >= 600;
    r.italic = lf.lfItalic != 0;
    r.underline = lf.lfUnderline != 0;
    r.strikeOut = lf.lfStrikeOut != 0;
    r.charSet = lf.lfCharSet;

    int h = lf.lfHeight;
    // Zero is replaced before the clamp, which keeps the sign: -300 becomes -256, still a
    // character height.
    if (h == 0) h = defaultCellHeight;
    h = std::clamp(h, -largestCellHeight, largestCellHeight);
    r.height = h;
    // A negative width becomes 0, the face's own width.
    r.width = std::clamp(int(lf.lfWidth), 0, largestCellHeight);

    if (r.mono) {
        r.families = {"Liberation Mono", "DejaVu Sans Mono"};
        r.generic = "monospace";
        r.fallbackFamily = "DejaVu Sans Mono";
        r.smallestCell = 1;
    } else {
        r.families = {"Liberation Sans", "DejaVu Sans"};
        r.generic = "sans-serif";
        r.fallbackFamily = "DejaVu Sans";
        r.smallestCell = smallestSansCell;
    }
    return r;
}

// Bold mono of height 12, width 0 and character set 255 gives "mb---12/0/255". A new field that
// changes the realized font and does not follow from mono must be added here.
std::string FontRequest::key() const {
    std::string k = mono ? "m" : "s";
    k += bold ? 'b' : '-';
    k += italic ? 'i' : '-';
    k += underline ? 'u' : '-';
    k += strikeOut ? 'x' : '-';
    k += std::to_string(height) + "/" + std::to_string(width) + "/" + std::to_string(charSet);
    return k;
}

} // namespace gdi
