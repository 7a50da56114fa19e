#!/usr/bin/env bash
# Measures the CPU time an idle program takes under Xvfb: ten seconds with the
# main window waiting (the caret blinking in the search field), then ten with
# the viewer open. Prints the figures; checks nothing (not a CTest test).
#   bash e2e/measure_idle_cpu.bash build/src/qor-suchmaschine
QOR_E2E_LIMIT=60
source "$(dirname "$0")/lib.bash"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$APID/stat"; }

measure() { # label
    sleep 1 # let start-up and the last paint settle
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks)
    sleep 10
    after=$(cpu_ticks)
    awk -v l="$1" -v t=$((after - before)) -v hz="$hz" \
        'BEGIN { printf "%s: %d ticks = %.0f ms CPU in 10 s (%.2f %% of one core)\n", l, t, t * 1000 / hz, t * 10 / hz }'
}

write_listing "$WORK/tree/DEMO.LST" "REM Demo" "  PRINT 1" "END"
start_x
start_program
wait_window main '^QOR-Suchmaschine 2\.0$'
has_focus "$main" || fail "the main window did not get the keyboard"
measure "main window idle"
type_text "PRINT"
keys Return
keys alt+d
wait_window viewer '^Suche von '
measure "viewer idle"
keys alt+b
keys Escape
wait_exit
pass "measured"
finish
