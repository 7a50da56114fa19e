#!/usr/bin/env bash
# The mouse under a headless sway (a virtual pointer), its windows floating
# at their own size: a double click on a
# directory in the directory list enters it, and two clicks far apart in time
# do not; a click on "&Beenden" ends the program with exit code 0. Checked
# through the flat search that follows, which finds only the listings of the
# current directory.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/wayland.bash"
write_listing "$WORK/tree/TOP.LST" "PRINT 1"
write_listing "$WORK/tree/SUB/INNER.LST" "PRINT 2"
start_sway 'for_window [app_id=".*"] floating enable, border none' # windows at their own size
start_pointer
start_wayland_program
wait_view main '^QOR-Suchmaschine 2\.0$'
view_focused "$(field "$main" 1)" || fail "the main window did not get the keyboard"
origin=$(field "$main" 7)
ox=${origin%%,*} oy=${origin#*,} oy=${oy%% *}

# Clicks at X, Y of the main window's client area, DELAY ms apart.
click_at() { # x, y, count, delay
    pointer move $((ox + $1)) $((oy + $2))
    local i
    for ((i = 0; i < $3; i++)); do
        [ "$i" -gt 0 ] && pointer sleep "$4"
        pointer click
    done
    sleep 0.4
}
search_and_view() { # expected name in the viewer's title
    alt o # the search button "&OK"
    alt d
    local viewer
    wait_view viewer '^Suche von '
    check "the search found $1" [ "$(field "$viewer" 6)" = "Suche von PRINT in der Datei $1" ]
    alt b
    view_gone '^Suche von ' || fail "the viewer did not close"
}

# The first item of the directory list ("[sub]") and the button "&Beenden",
# as in the X11 test.
first_directory=(280 48)
wtype_text "PRINT"
click_at "${first_directory[@]}" 2 900 # two single clicks: the selection only
search_and_view top.lst
click_at "${first_directory[@]}" 2 80 # a double click: into the directory
search_and_view inner.lst
size=$(field "$main" 5)
click_at $(((3555 * ${size%x*}) / 5000)) $(((189 * ${size#*x}) / 205)) 1 0
wait_exit
check "a click on \"&Beenden\" ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
finish
