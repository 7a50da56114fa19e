#!/usr/bin/env bash
# Esc during a tree search is heard wherever the walk is: in a tree of 90,000
# empty directories without a single listing, and inside one huge listing
# (sparse: it takes no room on disk). Each time the search ends at once and
# the program goes on: the Esc is never taken by the main window afterwards
# as its cancel key.
# Making and walking 90,000 directories takes a while on a loaded machine.
QOR_E2E_LIMIT=${QOR_E2E_LIMIT:-55}
source "$(dirname "$0")/lib.bash"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Visible windows titled as the main window; the Info box is the second.
titled_windows() {
    timeout 5 xdotool search --onlyvisible --name '^QOR-Suchmaschine 2\.0$' 2>/dev/null | wc -l
}

# Presses Alt+I until the Info box is open; keys that come while the search
# still runs are lost, the first after it opens the box. Prints the ms taken.
info_box_after() { # start ms
    for _ in $(seq 1 200); do
        if [ "$(titled_windows)" -ge 2 ]; then
            echo $(($(now_ms) - $1))
            return 0
        fi
        program_alive || return 1
        timeout 5 xdotool key alt+i
        sleep 0.05
    done
    return 1
}

# A tree search for PRINT, Esc `after` seconds into it; then how long the
# search took to end, and that the program lives on.
escape_during_search() { # what, seconds before Esc
    type_text "PRINT"
    keys alt+u # "&Unterverzeichnisse einschließen"
    timeout 5 xdotool key Return
    sleep "$2"
    local escape_at
    escape_at=$(now_ms)
    timeout 5 xdotool key Escape
    local took
    took=$(info_box_after "$escape_at") || took=""
    check "Esc in $1 ends the search, not the program" program_alive
    check "Esc in $1: the search ended ${took:-never} ms after it" [ "${took:-99999}" -lt 1000 ]
    keys Return # the Info box's OK
}

# 300 x 300 empty directories and not one listing.
python3 - "$WORK/tree" <<'PY'
import os, sys
root = sys.argv[1]
for a in range(300):
    for b in range(300):
        os.makedirs(os.path.join(root, "A%03d" % a, "B%03d" % b))
PY
start_x
start_program QOR_LFN=0
wait_window main '^QOR-Suchmaschine 2\.0$'
has_focus "$main" || fail "the main window did not get the keyboard"
escape_during_search "a walk of empty directories" 0.5
stop_program() { timeout 5 python3 "$(dirname "$0")/wm_close.py" "$main"; wait_exit; }
stop_program

# One listing of 100 GB without a hit, alone in the tree: the whole walk is
# the reading of it.
mv "$WORK/tree" "$WORK/empty-directories" # removed with $WORK at the end
mkdir -p "$WORK/tree"
truncate -s 100G "$WORK/tree/RIESIG.LST"
start_program QOR_LFN=0
wait_window main '^QOR-Suchmaschine 2\.0$'
has_focus "$main" || fail "the main window did not get the keyboard"
escape_during_search "a listing of 100 GB" 0.5
stop_program
check "the program ended by its close box with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
finish
