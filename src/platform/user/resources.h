// The stand-in for the program's resource table: the program registers its
// icon images under resource numbers, and LoadIcon finds them by number or "#n".
#pragma once

#include "platform/windef.h"

namespace user {

void registerIconResource(HINSTANCE instance, WORD id, HICON icon);

} // namespace user
