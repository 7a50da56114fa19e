// The dots per inch of the desktop the SDL backend opened, for the auto scale.
#pragma once

namespace display {

// 0 when no source tells. On X11 the desktop's own setting comes first
// (Xft.dpi, which desktops set when the user picks a scale), then the size
// of the first screen as the server reports it. On Wayland the compositor
// itself scales windows to its outputs, so the desktop counts as 96.
// Needs SDL's video started.
double desktopDpi();

} // namespace display
