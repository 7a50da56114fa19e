#!/usr/bin/env bash
# The close box (as a window manager reports it): on the viewer it closes the
# viewer; on the main window while the viewer is open it closes only the
# viewer, as every close request ends the viewer's loop; on the main window
# alone it ends the program with exit code 0.
source "$(dirname "$0")/lib.bash"

close_box() { timeout 5 python3 "$(dirname "$0")/wm_close.py" "$1"; sleep 0.3; }

write_listing "$WORK/tree/DEMO.LST" "REM Demo" "  PRINT 1" "END"
start_x
start_program
wait_window main '^QOR-Suchmaschine 2\.0$'
has_focus "$main" || fail "the main window did not get the keyboard"
type_text "PRINT"
keys Return

keys alt+d
wait_window viewer '^Suche von '
close_box "$viewer"
check "the viewer's close box closes the viewer" wait_gone '^Suche von '
check "the program goes on" program_alive

keys alt+d
wait_window viewer '^Suche von '
close_box "$main"
check "the main window's close box closes the open viewer" wait_gone '^Suche von '
check "the main window stays" [ -n "$(timeout 5 xdotool search --onlyvisible --name '^QOR-Suchmaschine 2\.0$')" ]

close_box "$main"
wait_exit
check "the main window's close box ends the program with exit code 0 (got $EXIT_CODE)" \
    [ "$EXIT_CODE" = 0 ]
finish
