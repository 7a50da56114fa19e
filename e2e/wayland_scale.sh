#!/usr/bin/env bash
# QOR_SCALE on Wayland under a headless sway whose windows float: on an
# output of scale 2, auto keeps the window's logical size and shows every
# pixel of the program as 2 x 2 device pixels (the picture is the one on an
# output of scale 1, enlarged without smoothing); an explicit QOR_SCALE=2 on
# an output of scale 1 doubles the window. Writes wayland-scale-1x.png and
# wayland-scale-2x.png.
LIMIT=${QOR_E2E_LIMIT:-60}
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/wayland.bash"
unset QOR_SCALE
command -v convert >/dev/null || fail "convert (ImageMagick) is needed"
write_listing "$WORK/tree/HALLO.LST" 'PRINT "Hallo"'

# Starts the program, puts its main window's line of `views` into `main`,
# and takes the keyboard to a button (no caret blinks there then).
open_main() { # [NAME=value ...]
    start_wayland_program "$@"
    wait_view main '^QOR-Suchmaschine 2\.0$'
    view_focused "$(field "$main" 1)" || fail "the main window did not get the keyboard"
    wkeys -k Tab
    sleep 0.5
}
close_main() {
    wkeys -k Escape
    wait_exit
    check "Esc ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
}

SWAY_SIZE=1024x768 start_sway 'for_window [app_id=".*"] floating enable, border none'
open_main
size1=$(field "$main" 5)
wl_screenshot wayland-scale-1x.png "$(field "$main" 7)"
pass "on an output of scale 1 the main window is $size1"
close_main
open_main QOR_SCALE=2
w1=${size1%x*} h1=${size1#*x}
check "QOR_SCALE=2 on an output of scale 1 doubles the window ($(field "$main" 5))" \
    [ "$(field "$main" 5)" = "$((2 * w1))x$((2 * h1))" ]
close_main
stop_sway

SWAY_SIZE=2048x1536 start_sway 'for_window [app_id=".*"] floating enable, border none' \
    'output HEADLESS-1 scale 2'
open_main
check "auto on an output of scale 2 keeps the logical size ($(field "$main" 5))" \
    [ "$(field "$main" 5)" = "$size1" ]
wl_screenshot wayland-scale-2x.png "$(field "$main" 7)"
check "the picture has the device pixels of scale 2" [ "$(convert "$ARTIFACTS/wayland-scale-2x.png" \
    -format '%wx%h' info:)" = "$((2 * w1))x$((2 * h1))" ]
convert "$ARTIFACTS/wayland-scale-1x.png" -sample 200% "$WORK/enlarged.png"
differing=$(compare -metric AE "$WORK/enlarged.png" "$ARTIFACTS/wayland-scale-2x.png" null: 2>&1)
check "every pixel is the scale-1 pixel as a 2 x 2 square ($differing differ)" [ "$differing" = 0 ]
close_main
finish
