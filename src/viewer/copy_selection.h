// Copying the text box's selection to the clipboard.
#pragma once

namespace viewer {

// Empties the clipboard, then has the text box copy its selection.
void copySelection();

} // namespace viewer
