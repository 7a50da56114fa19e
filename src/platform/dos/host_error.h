// Why a call of the DOS services failed, in the host's terms: the host error
// number (errno) of the host call that failed is noted on the way out, and a
// failure with nothing noted gets the host's usual reason for its DOS code.
// What the last failed find, open or read had is kept for lastErrorText().
#pragma once

#include "platform/dos/dos.h"

namespace dos {

// Notes the host's reason for the failure that is about to be reported.
void noteHostError(int hostError);
// Forgets a reason noted by an earlier call; at the start of a call.
void clearNotedHostError();
// The failure of a find, open or read with this DOS error code (carry set),
// its host reason kept as the last one.
Regs failedCall(std::uint16_t code);

} // namespace dos
