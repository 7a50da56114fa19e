// Whether the dialog keyboard handling is running.
//
// A program window that is driven through IsDialogMessage gets DefDlgProc
// behaviour while IsDialogMessage dispatches to it: its window procedure asks
// inDialogMessage() and passes unhandled messages to DefDlgProc when it is
// true, to DefWindowProc otherwise. DispatchMessage called from a loop of its
// own (a message box's loop, for example) counts as outside, also when that
// loop runs inside a message that IsDialogMessage dispatched.
#pragma once

namespace user {

bool inDialogMessage();

} // namespace user
