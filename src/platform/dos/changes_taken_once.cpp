// Changes taken in once for a run of calls.
#include "platform/dos/dos.h"
#include "platform/dos/state.h"

namespace dos {

ChangesTakenOnce::ChangesTakenOnce() {
    state().cache.enter();
}

ChangesTakenOnce::~ChangesTakenOnce() {
    state().cache.leave();
}

} // namespace dos
