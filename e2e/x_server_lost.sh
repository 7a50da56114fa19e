#!/usr/bin/env bash
# The X server goes away under the running program (a crash, a logout): the
# program ends at once with a non-zero exit code and Xlib's line saying why,
# instead of waiting or spinning on the dead connection. The server goes at
# several moments, since where the program stands then varies.
source "$(dirname "$0")/lib.bash"

write_listing "$WORK/tree/DEMO.LST" "PRINT 1"
for delay in 0.2 0.7 1.3 2.1; do
    start_x
    start_program
    wait_window main '^QOR-Suchmaschine 2\.0$'
    sleep "$delay"
    stop_x
    wait_exit
    check "after $delay s: a non-zero exit code (got $EXIT_CODE)" [ "$EXIT_CODE" != 0 ]
    check "after $delay s: it says why" grep -q 'X connection' "$WORK/program.log"
done
finish
