#!/usr/bin/env bash
# The mouse: a double click on a directory in the directory list enters it
# (the stand-in tells a double click from two clicks by its own timing), and
# two clicks far apart in time do not. Checked through the flat search that
# follows, which finds only the listings of the current directory.
source "$(dirname "$0")/lib.bash"

write_listing "$WORK/tree/TOP.LST" "PRINT 1"
write_listing "$WORK/tree/SUB/INNER.LST" "PRINT 2"
start_x
start_program
wait_window main '^QOR-Suchmaschine 2\.0$'
has_focus "$main" || fail "the main window did not get the keyboard"

# The first item of the directory list ("[sub]"): the list stands at 137, 25
# dialog units, about 240, 41 pixels, and its first line is 13 pixels high.
first_directory=(280 48)
click_at() { # x, y, count, delay in ms between the clicks
    timeout 10 xdotool mousemove --window "$main" "$1" "$2" click --repeat "$3" --delay "$4" 1
    sleep 0.4
}
search_and_view() { # expected name in the viewer's title
    keys alt+o # the search button "&OK"
    keys alt+d
    local viewer
    wait_window viewer '^Suche von '
    check "the search found $1" [ "$(window_title "$viewer")" = "Suche von PRINT in der Datei $1" ]
    keys alt+b
    wait_gone '^Suche von ' || fail "the viewer did not close"
}

type_text "PRINT"
click_at "${first_directory[@]}" 2 900 # two single clicks: the selection only
search_and_view top.lst
click_at "${first_directory[@]}" 2 80 # a double click: into the directory
search_and_view inner.lst
keys Escape
wait_exit
check "Esc ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
finish
