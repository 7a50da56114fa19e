// A window's text as a string, for the controls that paint it.
#pragma once

#include "platform/user/user.h"

#include <string>
#include <vector>

namespace user {

inline std::string windowTextOf(HWND hwnd) {
    const int length = GetWindowTextLength(hwnd);
    if (length <= 0) return {};
    std::vector<char> buffer(std::size_t(length) + 1, '\0');
    const int got = GetWindowText(hwnd, buffer.data(), length + 1);
    return std::string(buffer.data(), std::size_t(got > 0 ? got : 0));
}

} // namespace user
