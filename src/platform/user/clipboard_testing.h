// Hooks of the clipboard for tests and for the window core's reset.
#pragma once

namespace user {

// While true, OpenClipboard fails: another program holds the clipboard open.
void clipboardHeldByOther(bool held);
// Frees the clipboard's data and forgets its owner and its open state.
void resetClipboard();

} // namespace user
