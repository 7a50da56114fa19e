#!/usr/bin/env bash
# The window's buffers on Wayland hold the frame the program drew: after a
# tree search over the sample listings (the result list filled, the count
# set, the buttons enabled again, each drawn in parts into the buffers in
# turn) and a step of the keyboard, the main window's picture under a
# headless sway is the one under Xvfb, pixel for pixel. Writes
# frames-x11.png and frames-wayland.png.
LIMIT=${QOR_E2E_LIMIT:-60}
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/wayland.bash"
for tool in import convert compare; do
    command -v "$tool" >/dev/null || fail "$tool (ImageMagick) is needed"
done
SAMPLES=$(realpath "$(dirname "$0")/../assets/listings")
[ -d "$SAMPLES" ] || fail "no sample listings in $SAMPLES"
cp -r "$SAMPLES" "$WORK/tree"

# Under X11: the search, then Tab twice (the keyboard leaves the search
# field, so no caret blinks in the picture).
start_x
start_program
wait_window main '^QOR-Suchmaschine 2\.0$'
type_text "PRINT"
keys alt+u
keys Return
keys Tab Tab
sleep 0.6
screenshot "$main" frames-x11.png
keys Escape
wait_exit
check "under X11 Esc ends the program (exit code $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
stop_x

# The same keys under sway, the window floating without a border.
start_sway 'for_window [app_id=".*"] floating enable, border none'
start_wayland_program
wait_view main '^QOR-Suchmaschine 2\.0$'
view_focused "$(field "$main" 1)" || fail "the main window did not get the keyboard"
wtype_text "PRINT"
alt u
wkeys -k Return
wkeys -k Tab -k Tab
sleep 0.6
wl_screenshot frames-wayland.png "$(field "$main" 7)"
wkeys -k Escape
wait_exit
check "under Wayland Esc ends the program (exit code $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]

x11_size=$(convert "$ARTIFACTS/frames-x11.png" -format '%wx%h' info:)
wl_size=$(convert "$ARTIFACTS/frames-wayland.png" -format '%wx%h' info:)
check "both pictures have the window's size ($x11_size, $wl_size)" [ "$x11_size" = "$wl_size" ]
differing=$(compare -metric AE "$ARTIFACTS/frames-x11.png" "$ARTIFACTS/frames-wayland.png" null: 2>&1)
check "the Wayland window shows every pixel of the frame ($differing differ)" [ "$differing" = 0 ]
finish
