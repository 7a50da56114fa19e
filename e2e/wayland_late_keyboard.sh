#!/usr/bin/env bash
# A seat without a keyboard when the program starts (a desktop without one,
# or before its first keyboard is plugged in): the keyboard that appears
# afterwards, with a key already held down as it joins the seat, must not
# end the program, and a search typed on it then works. Done five times,
# since whether the key is still down when the program's keyboard enters
# depends on timing.
LIMIT=${QOR_E2E_LIMIT:-60}
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/wayland.bash"

# True once keys reach the program: its Info box opens on Alt+I and closes
# on Enter. A keyboard that has just joined the seat is the program's a
# moment later; what is typed before that is not the program's to see.
keys_reach_program() {
    local box=""
    for _ in $(seq 1 10); do
        alt i
        for _ in $(seq 1 10); do
            box=$(views | awk -F'\t' '$2 == "floating"' | head -n 1)
            [ -n "$box" ] && break 2
            sleep 0.1
        done
    done
    [ -n "$box" ] || return 1
    wkeys -k Return
    view_gone_id "$(field "$box" 1)"
}

write_listing "$WORK/tree/DEMO.LST" "REM Demo" '  PRINT "x"' "END"
start_sway
for round in 1 2 3 4 5; do
    no_keyboard || fail "round $round: the seat still has a keyboard"
    launch_wayland_program
    wait_view main '^QOR-Suchmaschine 2\.0$'
    # The first keyboard of the seat, Shift held while it joins.
    as_tester wtype -P Shift_L -s 300 -p Shift_L
    no_keyboard || fail "round $round: the virtual keyboard did not leave"
    program_alive || {
        wait "$APID"
        fail "round $round: a keyboard that came late ended the program (exit code $?)"
    }
    hold_keyboard
    keys_reach_program || fail "round $round: keys of the late keyboard do not reach the program"
    wtype_text "PRINT"
    wkeys -k Return
    alt d
    wait_view viewer '^Suche von '
    check "round $round: the search typed on the late keyboard ran (viewer: $(field "$viewer" 6))" \
        [ "$(field "$viewer" 6)" = "Suche von PRINT in der Datei demo.lst" ]
    if [ "$round" -lt 5 ]; then # ended from outside, to keep the test short
        kill "$APID"
        wait "$APID" 2>/dev/null
        APID=""
        view_gone '^(QOR-Suchmaschine 2\.0|Suche von .*)$' || fail "round $round: the windows stay"
    else
        alt b
        view_gone '^Suche von ' || fail "Alt+B did not close the viewer"
        wkeys -k Escape
        wait_exit
        check "Esc ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
    fi
    release_keyboard || fail "round $round: the held keyboard did not leave"
done
finish
