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
// Where the display knows no window groups (Wayland), a dialog above all is
// kept above the window it belongs to, the one `belongsTo` names: a
// toplevel's parent is one window, and it is set once the dialog is shown.
class DialogLinks {
  public:
    using WindowOf = std::function<SDL_Window*(SurfaceId)>;
    using BelongsTo = std::function<SurfaceId(SurfaceId)>;
    DialogLinks(WindowOf windowOf, BelongsTo belongsTo)
        : windowOf_(std::move(windowOf)), belongsTo_(std::move(belongsTo)) {}

    void set(SurfaceId dialog, SurfaceId over);
    // After a surface was shown: its link is made again where the display
    // takes it only for a shown window.
    void shown(SurfaceId id);
    // Before a surface goes: it is no dialog any more, and a dialog kept
    // above it is kept above all the program's windows instead.
    void forget(SurfaceId id);

  private:
    // The window `dialog` is kept above: its own, or where it is kept above
    // all and the display knows no groups, the one it belongs to.
    SDL_Window* aboveOf(SurfaceId dialog, SurfaceId over) const;

    WindowOf windowOf_;
    BelongsTo belongsTo_;
    std::map<SurfaceId, SurfaceId> over_;
};

} // namespace display
