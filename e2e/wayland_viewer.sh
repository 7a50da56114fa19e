#!/usr/bin/env bash
# The viewer and the close boxes under a headless sway: a search through the
# subdirectories (Alt+U) finds the listing below; in the viewer, find next
# (Alt+W) with no further hit opens "Suchbegriff konnte nicht gefunden
# werden" as a toplevel whose parent is the viewer (sway floats it above)
# and which has the keyboard; Enter closes it and the viewer stays. The close
# box, as the compositor asks for it (swaymsg kill), closes the viewer, and
# on the main window ends the program with exit code 0.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/wayland.bash"
write_listing "$WORK/tree/SUB/INNER.LST" "REM Demo" "  PRINT 2" "END"
start_sway
start_wayland_program
wait_view main '^QOR-Suchmaschine 2\.0$'
view_focused "$(field "$main" 1)" || fail "the main window did not get the keyboard"

close_view() { as_tester swaymsg "[con_id=$1]" kill >/dev/null; }

wtype_text "PRINT"
alt u # "&Unterverzeichnisse einschließen"
alt o # the search button "&OK"
alt d
wait_view viewer '^Suche von '
check "the search through the subdirectories found the listing below" \
    [ "$(field "$viewer" 6)" = 'Suche von PRINT in der Datei \SUB\INNER.LST' ]
check "the viewer has the keyboard" view_focused "$(field "$viewer" 1)"

alt w # the only hit is on the page already: there is no further one
box=$(floating_box)
check "find next without a further hit opens a box kept above the viewer" [ -n "$box" ]
check "the box has the keyboard" view_focused "$(field "$box" 1)"
wkeys -k Return
check "Enter closes the box" view_gone_id "$(field "$box" 1)"
check "the viewer stays" [ -n "$(views | awk -F'\t' '$6 ~ /^Suche von /')" ]

close_view "$(field "$viewer" 1)"
check "the viewer's close box closes the viewer" view_gone '^Suche von '
check "the program goes on" program_alive
close_view "$(field "$main" 1)"
wait_exit
check "the main window's close box ends the program with exit code 0 (got $EXIT_CODE)" \
    [ "$EXIT_CODE" = 0 ]
finish
