/*
 * Holds at most one unanswered focus request and judges focus reports against it: a newer request
 * replaces the older, and with none pending every report is current.
 */
#include "platform/display/sdl/focus_requests.h"

namespace display {

void FocusRequests::asked(SDL_Window* w, std::uint32_t nowMs) {
    asked_ = w;
    askedAtMs_ = nowMs;
}

bool FocusRequests::current(SDL_Window* w, std::uint32_t eventMs) {
    if (!asked_) return true;
    // A report for another window exactly 500 ms after the request is still out of date; at 501 ms
    // it is accepted and ends the wait.
    if (w == asked_ || eventMs - askedAtMs_ > answerWithinMs) {
        asked_ = nullptr;
        return true;
    }
    return false;
}

void FocusRequests::forget(SDL_Window* w) {
    if (asked_ == w) asked_ = nullptr;
}

} // namespace display
