// Blanks around the items of settings text (drive maps, profile lines).
#pragma once

#include <string_view>

namespace text {

// `s` without the spaces and tabs at its start and end.
inline std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace text
