#!/usr/bin/env bash
# Never a crash or an invisible window on Wayland: under a headless Weston,
# which offers no seat, the program says so in one line and ends with exit
# code 2 before SDL could reach it (SDL's start-up would end with SIGSEGV),
# and so it does under sway where the seat's keyboard has gone (SDL would
# read modifiers without a keymap and crash);
# under sway, the windows are painted into buffers of the program's own: with
# SDL's texture framebuffer refused, the main window is still shown with its
# picture, and Esc ends the program.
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
wait_view main '^QOR-Suchmaschine 2\.0$'
sleep 0.5
wl_screenshot wayland-own-buffers.png "$(field "$main" 7)"
colours=$(convert "$ARTIFACTS/wayland-own-buffers.png" -format '%k' info:)
check "without SDL's texture framebuffer the window has its picture ($colours colours)" \
    [ "$colours" -gt 4 ]
wkeys -k Escape
wait_exit
check "without SDL's texture framebuffer Esc ends the program (exit code $EXIT_CODE)" \
    [ "$EXIT_CODE" = 0 ]
finish
