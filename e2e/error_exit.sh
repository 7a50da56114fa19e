#!/usr/bin/env bash
# A listing that cannot be read, met by a tree search, is passed over: one
# line on standard error names it, no box, and the program goes on. A listing
# that cannot be read when the viewer opens it shows the error box (caption
# "Fehler") and ends the program with exit code 254 once it is confirmed
# with Enter.
source "$(dirname "$0")/lib.bash"

command -v setpriv >/dev/null || fail "setpriv is needed"
write_listing "$WORK/tree/A.LST" "PRINT 1"
write_listing "$WORK/tree/SUB/LOCKED.LST" "PRINT 2"
chmod -R a+rX "$WORK/tree"
chmod 000 "$WORK/tree/SUB/LOCKED.LST"
start_x
# As root every file is readable: the program runs as an unprivileged user.
start_program setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$WORK"

wait_window main '^QOR-Suchmaschine 2\.0$'
check "the main window has the keyboard" has_focus "$main"
type_text "PRINT"
keys alt+u # include subdirectories
keys Return
sleep 0.5
check "the unreadable listing is named on standard error" \
    grep -qxF 'qor-suchmaschine: C:\SUB\LOCKED.LST: Permission denied' "$WORK/program.log"
check "no box is shown for it" \
    test -z "$(timeout 5 xdotool search --onlyvisible --name '^Fehler$' 2>/dev/null)"
check "the program goes on" program_alive

# The one result, \A.LST, is selected: made unreadable, the viewer cannot open it.
chmod 000 "$WORK/tree/A.LST"
keys alt+d
wait_window box '^Fehler$'
check "the error box has the keyboard" has_focus "$box"
screenshot "$box" error-box.png
check "the program waits for the box" program_alive
keys Return
wait_exit
check "exit code 254 after the error box (got $EXIT_CODE)" [ "$EXIT_CODE" = 254 ]
finish
