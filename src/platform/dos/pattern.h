// DOS wildcard patterns (* and ?) matched on the padded 8.3 form of names.
#pragma once

#include "platform/dos/names.h"

#include <string_view>

namespace dos {

bool hasWildcards(std::string_view pattern);
// The padded pattern: '*' fills the rest of its part with '?'; letters are
// upper-cased (OEM). "*.*" matches every name, "*.LST" every name ending .LST,
// "*" only names without extension, as in DOS.
FcbName fcbPattern(std::string_view pattern);
bool matches(const FcbName& pattern, const FcbName& name);

} // namespace dos
