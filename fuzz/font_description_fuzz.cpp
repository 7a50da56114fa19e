// The font description reader, for any text:
// - the face is the text before the first comma (up to a NUL), cut at 31
//   characters and NUL-terminated;
// - the letters of the fields count without case;
// - the text ends at its first NUL.
#include "fuzz_check.h"

#include "services/font_description.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool sameFields(const LOGFONT& a, const LOGFONT& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string description(reinterpret_cast<const char*>(data), size);
    const LOGFONT lf = readFontDescription(description);

    const std::string text(description.c_str());
    const std::string face = text.substr(0, text.find(',')).substr(0, LF_FACESIZE - 1);
    FUZZ_CHECK(std::memchr(lf.lfFaceName, '\0', LF_FACESIZE) != nullptr);
    FUZZ_CHECK(face == lf.lfFaceName);

    FUZZ_CHECK(sameFields(readFontDescription(text), lf));
    if (const std::size_t comma = text.find(','); comma != std::string::npos) {
        std::string upper = text;
        for (std::size_t i = comma; i < upper.size(); ++i)
            upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
        FUZZ_CHECK(sameFields(readFontDescription(upper), lf));
    }
    return 0;
}
