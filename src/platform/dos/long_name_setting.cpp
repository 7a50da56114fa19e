/*
 * Maps the setting's text to on, off or a refusal.
 */
#include "platform/dos/long_name_setting.h"

#include <string_view>

namespace dos {

std::optional<bool> readLongNameSetting(const char* value, std::string* why) {
    const std::string_view v = value ? value : "";
    if (v.empty() || v == "1") return true;
    if (v == "0") return false;
    // `why` may be null; the refusal is returned either way.
    if (why) *why = std::string("QOR_LFN=") + value + ": must be 0 or 1";
    return std::nullopt;
}

} // namespace dos
