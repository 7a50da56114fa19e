#!/usr/bin/env bash
# Under a stacking window manager (openbox) a message box stays above the
# program's windows: the viewer, full screen at a listing with no further
# hit, opens "Suchbegriff konnte nicht gefunden werden"; the box is a dialog
# for the window manager, transient for the program's window group; a click
# on the viewer, and the main window brought to the front, leave it on top
# (the last window of the root's stacking list) while they still take the
# click and the focus; a click on its OK closes it and the viewer stays.
source "$(dirname "$0")/lib.bash"

command -v openbox >/dev/null || fail "openbox is needed for this test"
export QOR_E2E_WM="openbox --sm-disable"
export XDG_CONFIG_HOME="$WORK/xdg" # openbox's own defaults, not the user's
write_listing "$WORK/tree/DEMO.LST" "REM Demo" "  PRINT 1" "END"
start_x
start_program

prop() { timeout 5 xprop "$@" 2>/dev/null; }
# The X windows from the bottom of the stack to the top, as decimal ids.
stacking() {
    local w
    for w in $(prop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g'); do
        printf '%d ' "$w"
    done
}
top_window() { local s; s=$(stacking); s=${s% }; echo "${s##* }"; }
active_window() { printf '%d' "$(prop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//')"; }
group_of() { prop -id "$1" WM_HINTS | sed -n 's/.*group leader: //p'; }
box_shown() {
    timeout 5 xdotool search --onlyvisible --name '^QOR-Suchmaschine 2\.0$' 2>/dev/null |
        grep -qx "$box"
}
# True once the box has gone (within 5 s).
box_closed() {
    for _ in $(seq 1 50); do
        box_shown || return 0
        sleep 0.1
    done
    return 1
}
# True once the window is the active one (within 5 s).
becomes_active() {
    for _ in $(seq 1 50); do
        [ "$(active_window)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

wait_window main '^QOR-Suchmaschine 2\.0$'
check "the main window has the keyboard" has_focus "$main"
type_text "PRINT"
keys Return
keys alt+d
wait_window viewer '^Suche von '
check "the viewer has the keyboard" has_focus "$viewer"
keys alt+w # the only hit is on the page already: there is no further one

box=""
for _ in $(seq 1 100); do
    box=$(timeout 5 xdotool search --onlyvisible --name '^QOR-Suchmaschine 2\.0$' 2>/dev/null |
        grep -vx "$main" | head -n 1)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no message box appeared"
check "the box becomes the active window" becomes_active "$box"
root_id=$(xwininfo -root 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
echo "box $box, viewer $viewer, main $main; stacking before the click: $(stacking)"

check "the box has the dialog window type" \
    bash -c "xprop -id $box _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG$'"
check "the box is transient for the program's group (WM_TRANSIENT_FOR the root window)" \
    [ "$(prop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')" = "$root_id" ]
check "the box, the viewer and the main window are one window group" \
    [ -n "$(group_of "$box")" -a "$(group_of "$box")" = "$(group_of "$viewer")" -a \
        "$(group_of "$box")" = "$(group_of "$main")" ]
check "the box asks for a frame with title, menu and close box only (Motif hints)" \
    [ "$(prop -id "$box" _MOTIF_WM_HINTS | sed 's/.*= //')" = "0x3, 0x24, 0x1a, 0x0, 0x0" ]
check "the window manager offers no maximising of the box" \
    bash -c "! xprop -id $box _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
check "the box is no modal state" bash -c "! xprop -id $box _NET_WM_STATE | grep -q MODAL"
check "the box is on top before the click" [ "$(top_window)" = "$box" ]

timeout 5 xdotool mousemove --window "$viewer" 400 500 click 1
sleep 0.5
check "a click on the viewer makes it the active window" becomes_active "$viewer"
echo "stacking after the click on the viewer: $(stacking)"
check "the box stays on top after the click on the viewer" [ "$(top_window)" = "$box" ]
check "the box is still open" box_shown

timeout 5 xdotool windowactivate "$main" 2>/dev/null
sleep 0.5
check "the main window can be brought to the front" becomes_active "$main"
echo "stacking after activating the main window: $(stacking)"
check "the box stays on top of the main window too" [ "$(top_window)" = "$box" ]
screenshot root message-box-above.png

eval "$(timeout 5 xdotool getwindowgeometry --shell "$box")"
timeout 5 xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 20)) click 1
check "a click on OK closes the box" box_closed
check "the viewer is still open" [ -n "$(timeout 5 xdotool search --onlyvisible --name '^Suche von ')" ]

# The close boxes, as the window manager reports them, end the viewer and then the program.
close_box() { timeout 5 python3 "$(dirname "$0")/wm_close.py" "$1"; sleep 0.3; }
close_box "$viewer"
check "the viewer's close box closes the viewer" wait_gone '^Suche von '
close_box "$main"
wait_exit
check "the main window's close box ends the program with exit code 0 (got $EXIT_CODE)" \
    [ "$EXIT_CODE" = 0 ]
finish
