// What the window manager is told of a dialog box: its type, its frame
// without minimise and maximise, and the windows it stays above.
#pragma once

#include "platform/display/display.h"

#include <functional>
#include <map>

struct SDL_Window;

namespace display {

// Marks a hidden window as a dialog box: the window manager's dialog type and
// a frame with only a title, a window menu and a close box. Before the window
// is first shown: a window manager reads the type when it maps it.
void markDialog(SDL_Window* dialog);
// Keeps `dialog` above `over` (transient for it); with a null `over`, above
// every window of the program (on X11 transient for the program's window
// group, which SDL gives all its windows). No input is held back from the
// others: this is no modal state.
void keepDialogAbove(SDL_Window* dialog, SDL_Window* over);

// The backend's dialog surfaces and the surface each is kept above (0: all).
class DialogLinks {
  public:
    using WindowOf = std::function<SDL_Window*(SurfaceId)>;
    explicit DialogLinks(WindowOf windowOf) : windowOf_(std::move(windowOf)) {}

    void set(SurfaceId dialog, SurfaceId over);
    // Before a surface goes: it is no dialog any more, and a dialog kept
    // above it is kept above all the program's windows instead.
    void forget(SurfaceId id);

  private:
    WindowOf windowOf_;
    std::map<SurfaceId, SurfaceId> over_;
};

} // namespace display
