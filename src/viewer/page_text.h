// Building the page text that the text box shows: lines of the table, each
// followed by CR LF.
#pragma once

namespace viewer {

// Appends line i of the table (empty beyond the line count) and CR LF to the
// page text, a NUL byte of the line as a blank. A line that would make the page longer than
// textLimit is not appended (false): a very tall screen with long lines shows fewer lines rather
// than a text the text box cannot hold.
bool appendPageLine(int i);

} // namespace viewer
