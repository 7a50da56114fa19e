// Window procedures as window words. GetWindowLong(GWL_WNDPROC) cannot hold a
// function pointer in 32 bits, so the core hands out small numbers for
// procedures and takes them back in SetWindowLong(GWL_WNDPROC).
#pragma once

#include "platform/user/user.h"

namespace user {

LONG procToLong(WNDPROC proc);
WNDPROC longToProc(LONG value); // null for a number never handed out

} // namespace user
