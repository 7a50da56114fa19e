// Opening a listing so that nothing but a plain file is opened: where the
// host can refuse every other kind at the open itself (openat2's
// regular-only flag), the open needs no status after it; elsewhere the
// caller asks the status as before. A FIFO, a device, a directory or a link
// in a listing's place is then never opened at all.
#pragma once

#include <cstdint>

struct open_how;

namespace dos {

// Asks the host whether its opens can refuse other kinds: one open that
// must fail. The services keep the answer (regularOnlyOpens in state.h).
bool probeRegularOnlyOpens();

// The open of a listing beneath its directory for openat2 (and the ring's
// open of the same kind): preparedOpenFlags with the regular-only flag.
const open_how& regularOnlyHow();

// A descriptor of `name` beneath `directory`, opened only if it is a plain
// file; or -1 with errno: the host's reason, and for an entry of another
// kind ELOOP where it is a link now, EACCES otherwise.
int openRegularAt(int directory, const char* name);

// The reason a regular-only open gave (-errno, as the ring answers it),
// with the other kinds named as openRegularAt names them; any other answer
// is given back as it is.
int regularOpenAnswer(int directory, const char* name, int answer);

} // namespace dos
