// Errors of the X server that are no fault of the program's.
#pragma once

namespace display {

// From now on an X error that names a window already destroyed by the time
// the server reached the request is passed over; every other error goes to
// the handler that was there before (by default Xlib's, which ends the
// process). SDL wakes a waiting event loop by sending an event to one of the
// program's windows over a second connection to the server; when the program
// destroys that window meanwhile, the server may take the destroy first and
// answer the send with BadWindow. Nothing where X11 is not in use.
void passOverVanishedWindowErrors();

} // namespace display
