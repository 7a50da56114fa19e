#!/usr/bin/env bash
# A listing that cannot be read, met by a tree search, shows the error box and
# ends the program with exit code 254.
source "$(dirname "$0")/lib.bash"

command -v setpriv >/dev/null || fail "setpriv is needed"
write_listing "$WORK/tree/A.LST" "PRINT 1"
write_listing "$WORK/tree/SUB/LOCKED.LST" "PRINT 2"
chmod -R a+rX "$WORK/tree"
chmod 000 "$WORK/tree/SUB/LOCKED.LST"
start_x
# As root every file is readable: run the program as an unprivileged user.
start_program setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$WORK"

main=$(wait_window '^QOR-Suchmaschine 2\.0$')
focus "$main"
type_text "PRINT"
keys alt+u    # include subdirectories
keys Return
box=$(wait_window '^Fehler$')
focus "$box"
screenshot "$box" error-box.png
keys Return
rc=$(wait_exit)
[ "$rc" = 254 ] || fail "exit code $rc (expected 254)"
echo "1 passed, 0 failed"
