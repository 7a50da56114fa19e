#!/usr/bin/env bash
# QOR_SCALE under Xvfb at 2560 x 1440, 192 DPI: auto shows every pixel of the
# program as 2 x 2 (the picture is the one at scale 1, enlarged without
# smoothing), the window's size and place are doubled, and a click lands on
# the control under it in the program's own pixels. auto follows Xft.dpi, and
# never takes a factor at which the main window would not fit. The window's
# class is the one the desktop entry names. Writes scale-2x-main-window.png.
LIMIT=${QOR_E2E_LIMIT:-60}
source "$(dirname "$0")/lib.bash"
unset QOR_SCALE

command -v import >/dev/null || fail "import (ImageMagick) is needed for screenshots"
SOURCE=$(realpath "$(dirname "$0")/..")
write_listing "$WORK/tree/HALLO.LST" 'PRINT "Hallo"'

# Starts the program with QOR_SCALE as given ("" for unset), waits for its
# main window and puts its size and place into W H X Y.
open_main() {
    if [ -n "$1" ]; then start_program QOR_SCALE="$1"; else start_program; fi
    wait_window main '^QOR-Suchmaschine 2\.0$'
    has_focus "$main" || fail "the main window did not get the keyboard"
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$main" | sed -n 's/^\(WIDTH\|HEIGHT\|X\|Y\)=/\1=/p')"
    W=$WIDTH H=$HEIGHT
    # Under a window manager the window sits inside its frame: the place the
    # program asked for is the frame's, which is the window's less the
    # frame's left and top edges.
    local extents
    extents=$(timeout 5 xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^.* = //p')
    if [ -n "$extents" ]; then
        IFS=', ' read -r left _ top _ <<<"$extents"
        X=$((X - left)) Y=$((Y - top))
    fi
}
close_main() {
    keys Escape
    wait_exit
    check "Esc ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
}
# The picture of the main window once the keyboard is on a button (no caret
# blinks in it then).
picture() { # file name
    keys Tab
    sleep 0.5
    screenshot "$main" "$1"
    [ -s "$ARTIFACTS/$1" ] || fail "no screenshot $1"
}

start_x 2560x1440 -dpi 192
open_main 1
W1=$W H1=$H X1=$X Y1=$Y
pass "at scale 1 the main window is ${W1}x$H1 at $X1,$Y1"
picture scale-1x-main-window.png
close_main

open_main ""
check "auto at 192 DPI doubles the width (${W} for ${W1})" [ "$W" = $((2 * W1)) ]
check "and the height (${H} for ${H1})" [ "$H" = $((2 * H1)) ]
check "and the place (${X},${Y} for ${X1},${Y1})" [ "$X,$Y" = "$((2 * X1)),$((2 * Y1))" ]
class=$(timeout 5 xprop -id "$main" WM_CLASS | sed 's/^WM_CLASS(STRING) = //')
wanted=$(sed -n 's/^StartupWMClass=//p' "$SOURCE"/packaging/*.desktop)
check "the window's class ($class) is the desktop entry's ($wanted)" \
    [ "$class" = "\"$wanted\", \"$wanted\"" ]
picture scale-2x-main-window.png
convert "$ARTIFACTS/scale-1x-main-window.png" -sample 200% "$WORK/enlarged.png"
differing=$(compare -metric AE "$WORK/enlarged.png" "$ARTIFACTS/scale-2x-main-window.png" null: 2>&1)
check "every pixel is the scale-1 pixel as a 2 x 2 square ($differing differ)" [ "$differing" = 0 ]

# "&Beenden" stands at 328, 182 dialog units, 55 x 14; the client is 500 x 205.
bx=$(((3555 * W) / 5000)) by=$(((189 * H) / 205))
click() { timeout 10 xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 0.8; }
# Where a backend that forgot to divide the mouse would see the button.
click $((bx / 2)) $((by / 2))
check "a click at half the place (on the listing list) leaves the program running" program_alive
click "$bx" "$by"
wait_exit
check "a click on the button's middle, in desktop pixels, presses \"&Beenden\" (exit $EXIT_CODE)" \
    [ "$EXIT_CODE" = 0 ]

# The desktop's own DPI setting counts first.
timeout 5 xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t96\n' ||
    fail "cannot set Xft.dpi"
open_main ""
check "Xft.dpi 96 on a 192 DPI screen: scale 1 (${W}x$H)" [ "$W,$H" = "$W1,$H1" ]
close_main
stop_x

# A factor at which the main window would not fit is not taken.
start_x 1024x768 -dpi 192
open_main ""
check "1024 x 768 at 192 DPI: scale 1, the window fits (${W}x$H)" [ "$W,$H" = "$W1,$H1" ]
close_main
open_main 2
check "unless asked for: QOR_SCALE=2 doubles it there too (${W}x$H)" [ "$W,$H" = "$((2 * W1)),$((2 * H1))" ]
close_main
finish
