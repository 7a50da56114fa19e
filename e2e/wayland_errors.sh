#!/usr/bin/env bash
# Never a crash or an invisible window on Wayland: under a headless Weston,
# which offers no seat, the program says so in one line and ends with exit
# code 2 before SDL could reach it (SDL's start-up would end with SIGSEGV),
# and so it does under sway where the seat's keyboard has gone (SDL would
# read modifiers without a keymap and crash);
# under sway, a window that cannot be painted (SDL's window surface refused,
# as with no texture framebuffer) ends the program with exit code 2 and the
# reason instead of an idle with no window.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/wayland.bash"
write_listing "$WORK/tree/HALLO.LST" 'PRINT "Hallo"'

# One line on standard error that holds TEXT, and nothing else.
one_line_with() { [ "$(wc -l <"$WORK/program.log")" = 1 ] && grep -q "$1" "$WORK/program.log"; }

start_weston
APID=""
launch_wayland_program QOR_DISPLAY=sdl # the default choice of backend
wait_exit
check "no seat: exit code 2 (got $EXIT_CODE)" [ "$EXIT_CODE" = 2 ]
check "no seat: one line that says so" \
    one_line_with "the Wayland compositor wayland-weston offers no seat (wl_seat)"
stop_weston

start_sway
# A seat whose last keyboard in use has gone while another is still there:
# the program would get a keyboard without a keymap (SDL reads its modifiers
# all the same and crashes).
hold_keyboard
wkeys -k F24 # a keyboard of its own, the seat's while it types, gone when it ends
launch_wayland_program QOR_DISPLAY=sdl # the default choice of backend
wait_exit
check "a keyboard without a keymap: exit code 2 (got $EXIT_CODE)" [ "$EXIT_CODE" = 2 ]
check "a keyboard without a keymap: one line that says so" \
    one_line_with "offers a keyboard without a keymap"

start_wayland_program SDL_FRAMEBUFFER_ACCELERATION=0
wait_exit
check "a window that cannot be painted: exit code 2 (got $EXIT_CODE)" [ "$EXIT_CODE" = 2 ]
check "a window that cannot be painted: one line with the reason" \
    one_line_with "^qor-suchmaschine: cannot show a window: .*(video driver wayland)$"
finish
