// The keyboard focus the backend has asked the X server for, where no window
// manager gives it: reports of focus that the server made before it reached
// the latest request are out of date.
//
// A window shown and then covered at once by a message box gets the focus
// first and loses it to the box. Both reports arrive later, in order; taken
// as they come, the first would activate the covered window again, which
// would take the focus back from the box.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace display {

class FocusRequests {
  public:
    // The backend has asked for the focus to go to `w`.
    void asked(SDL_Window* w, std::uint32_t nowMs);
    // A report that `w` has gained the focus: false when it is out of date
    // (another window was asked for since, and the server has yet to report
    // it). A report for the window asked for ends the wait; after a while
    // the request counts as answered anyway (the user or another program
    // may have moved the focus meanwhile).
    bool current(SDL_Window* w, std::uint32_t eventMs);
    // `w` goes: a request for it will not be answered.
    void forget(SDL_Window* w);

  private:
    static constexpr std::uint32_t answerWithinMs = 500;
    SDL_Window* asked_ = nullptr;
    std::uint32_t askedAtMs_ = 0;
};

} // namespace display
