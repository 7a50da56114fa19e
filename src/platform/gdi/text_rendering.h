// How glyphs are rasterised: in one colour on the hinted outline, as the old
// screen drew its raster fonts, or smoothed with grey levels on request.
#pragma once

namespace gdi {

enum class TextRendering { Crisp, Smooth };

// QOR_SMOOTH_TEXT=1 asks for smoothed text; anything else (or nothing) is crisp.
TextRendering textRenderingWanted();

} // namespace gdi
