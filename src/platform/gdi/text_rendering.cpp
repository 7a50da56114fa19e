/*
 * Chooses between crisp and smoothed glyphs from an environment variable, read afresh on each
 * call.
 */
#include "platform/gdi/text_rendering.h"

#include <cstdlib>
#include <string_view>

namespace gdi {

TextRendering textRenderingWanted() {
    const char* v = std::getenv("QOR_SMOOTH_TEXT");
    return v && std::string_view(v) == "1" ? TextRendering::Smooth : TextRendering::Crisp;
}

} // namespace gdi
