// Reading profile files (*.INI) by the old rules: sections and keys without
// case, blanks around names and values trimmed, ';' comment lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

struct ProfileKey {
    std::string name;
    std::string value;
};

struct ProfileSection {
    std::string name;
    std::vector<ProfileKey> keys;
};

// The sections of a profile file's text (ANSI bytes, CR LF or LF lines).
std::vector<ProfileSection> parseProfile(std::string_view text);

// The host path of a profile file: a bare name is looked up in the Windows
// directory without case; a DOS path goes through the drive map.
std::optional<std::string> profileHostPath(const char* fileName);

} // namespace kernel
