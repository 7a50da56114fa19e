/*
 * Carries a host error number through the shared DOS state from the call that noted it to
 * failedCall, which keeps it, or one derived from the DOS code, until lastErrorText puts it into
 * words.
 */
#include "platform/dos/host_error.h"

#include "platform/dos/state.h"

#include <cerrno>
#include <cstring>

namespace dos {
namespace {

// The host's reason for a DOS error code that came without one.
int usualHostError(std::uint16_t code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_NO_MORE_FILES: return ENOENT;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_INVALID_DRIVE: return ENODEV;
    default: return EIO;
    }
}

} // namespace

void noteHostError(int hostError) {
    state().notedHostError = hostError;
}

void clearNotedHostError() {
    state().notedHostError = 0;
}

Regs failedCall(std::uint16_t code) {
    DosState& s = state();
    s.lastHostError = s.notedHostError != 0 ? s.notedHostError : usualHostError(code);
    // The note is used up here, so that a later failure without one falls back to its own code's
    // usual reason.
    s.notedHostError = 0;
    return Regs{code, 0, 0, 0, true};
}

std::string lastErrorText() {
    const int error = state().lastHostError;
    return error != 0 ? std::strerror(error) : std::string();
}

std::string nameTooLongText() {
    return std::strerror(ENAMETOOLONG);
}

} // namespace dos
