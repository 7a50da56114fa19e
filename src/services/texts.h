// Cutting texts to the lengths the window system and DOS are handed.
#pragma once

#include <cstddef>
#include <string>

// The text up to its first NUL, at most `limit` characters.
inline std::string cutText(const std::string& text, std::size_t limit) {
    std::string s(text.c_str());
    if (s.size() > limit) s.resize(limit);
    return s;
}
