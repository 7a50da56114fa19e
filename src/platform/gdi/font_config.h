// fontconfig's configuration for the process.
#pragma once

#include <fontconfig/fontconfig.h>

namespace gdi {

// The configuration FcInit would load: the user's and the system's
// configuration files as they stand and the fonts of their directories. Null
// where FcInit's own fallbacks are needed (no readable configuration, no
// cache directory named). The caller owns the reference.
FcConfig* loadFontConfig();

// Makes that configuration the current one, or runs FcInit where it is null;
// false when fontconfig cannot start at all.
bool startFontconfig();

} // namespace gdi
