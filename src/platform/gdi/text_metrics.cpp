// Logical fonts and the measuring calls.
#include "platform/gdi/state.h"

#include <algorithm>
#include <cstring>

namespace gdi {

// The pointer kept in the FontObject is borrowed: FontCache owns the font and shares it among
// logical fonts with the same request key, so it holds only until the cache is cleared or closed.
RealizedFont& fontOf(FontObject& font) {
    if (!font.realized) font.realized = state().fonts.realize(font.lf);
    return *font.realized;
}

RealizedFont& dcFont(DcObject& dc) {
    auto* font = objects().getAny<FontObject>(dc.attr.font);
    // The stock font is dereferenced without a test, so it must be in the object table before text
    // is measured or drawn.
    if (!font) font = objects().getAny<FontObject>(stockHandle(SYSTEM_FONT));
    return fontOf(*font);
}

namespace {

// Adds up the same whole-pixel advances by which drawText moves its pen when no spacing is given,
// so measured and drawn widths agree.
long long textWidth(RealizedFont& font, LPCSTR text, int count) {
    if (!text || count <= 0) return 0;
    long long width = 0;
    for (int i = 0; i < count; ++i)
        width += font.advance(static_cast<unsigned char>(text[i]));
    return width;
}

} // namespace

} // namespace gdi

HFONT CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return 0;
    gdi::FontObject font{*lf};
    // A caller's name may fill the whole array, so the copy is terminated here before it is read
    // as a string.
    font.lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return gdi::objects().add(gdi::Object{false, false, 0, std::move(font)});
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
    LOGFONT lf;
    // Clamping keeps the sign: a height of 40000 becomes 32767, where a bare cast would wrap to
    // -25536 and ask for a character height instead of a cell height.
    lf.lfHeight = std::int16_t(std::clamp(height, -32768, 32767));
    lf.lfWidth = std::int16_t(std::clamp(width, -32768, 32767));
    lf.lfEscapement = std::int16_t(std::clamp(escapement, -32768, 32767));
    lf.lfOrientation = std::int16_t(std::clamp(orientation, -32768, 32767));
    lf.lfWeight = std::int16_t(std::clamp(weight, 0, 1000));
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    // Zero means failure; empty text on a valid DC still returns the cell height in the high word.
    // A width of 70000 is returned as 65535, not wrapped to 4464.
    SIZE size;
    if (!GetTextExtentPoint(hdc, text, count, &size)) return 0;
    // The old result has 16 bits for the width.
    return MAKELONG(WORD(std::min(size.cx, 0xFFFF)), WORD(size.cy));
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc || !size) return FALSE;
    gdi::RealizedFont& font = gdi::dcFont(*dc);
    long long width = gdi::textWidth(font, text, count);
    size->cx = int(std::min<long long>(width, 0x7FFFFFFF));
    size->cy = font.height;
    return TRUE;
}

BOOL GetCharWidth(HDC hdc, UINT first, UINT last, int* widths) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    // The caller's array needs last - first + 1 entries: 65 to 67 fills widths[0] to widths[2].
    if (!dc || !widths || first > last || last > 0xFF) return FALSE;
    gdi::RealizedFont& font = gdi::dcFont(*dc);
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = font.advance(static_cast<unsigned char>(c));
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc || !tm) return FALSE;
    gdi::RealizedFont& f = gdi::dcFont(*dc);
    const gdi::FontRequest& r = f.request;
    *tm = TEXTMETRIC{};
    tm->tmHeight = f.height;
    tm->tmAscent = f.ascent;
    tm->tmDescent = f.descent;
    tm->tmInternalLeading = f.internalLeading;
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = f.aveWidth;
    tm->tmMaxCharWidth = f.maxWidth();
    // Weight and styles repeat the request, not the face found, and a weight comes back only as
    // bold or normal.
    tm->tmWeight = r.bold ? FW_BOLD : FW_NORMAL;
    tm->tmItalic = r.italic ? 1 : 0;
    tm->tmUnderlined = r.underline ? 1 : 0;
    tm->tmStruckOut = r.strikeOut ? 1 : 0;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x80;
    tm->tmBreakChar = 0x20;
    // The low bit set means a variable pitch, as the old field had it.
    tm->tmPitchAndFamily = r.mono ? FF_MODERN : BYTE(FF_SWISS | 0x01);
    tm->tmCharSet = r.charSet == 255 ? 255 : 0;
    tm->tmOverhang = 0;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    return TRUE;
}

BOOL gdi::textCell(HDC hdc, SIZE* cell) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc || !cell) return FALSE;
    const gdi::RealizedFont& f = gdi::dcFont(*dc);
    *cell = SIZE{f.aveWidth, f.height};
    return TRUE;
}

int GetTextFace(HDC hdc, int size, LPSTR face) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc || !face || size <= 0) return 0;
    const std::string& name = gdi::dcFont(*dc).family;
    // One byte is reserved for the terminator, which the result doesn't count: a nine-letter name
    // with size 8 copies seven letters and returns 7.
    int n = std::min(int(name.size()), size - 1);
    std::memcpy(face, name.data(), std::size_t(n));
    face[n] = '\0';
    return n;
}
