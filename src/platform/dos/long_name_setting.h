// QOR_LFN: whether the long-file-name services answer. Reading it is kept
// apart from using it, as for the drive map: the program's entry refuses a
// value that means nothing, the services themselves never fail on one.
#pragma once

#include <optional>
#include <string>

namespace dos {

// True (on) for an unset or empty value and for "1", false for "0"; nothing,
// with the reason in `why`, for anything else.
std::optional<bool> readLongNameSetting(const char* value, std::string* why);

} // namespace dos
