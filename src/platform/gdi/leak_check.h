// Whether the process's end gives back what the graphics part holds.
#pragma once

namespace gdi {

// Built for a leak checker (the sanitizer builds): the fonts, their files and
// fontconfig's caches are given back at the process's end, so that whatever
// is left is a leak. Otherwise the host takes it all back at once, and a
// teardown would only cost the end of the program its time.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool leakCheckAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool leakCheckAtExit = true;
#else
inline constexpr bool leakCheckAtExit = false;
#endif
#else
inline constexpr bool leakCheckAtExit = false;
#endif

} // namespace gdi
