#!/usr/bin/env bash
# The X server goes away under the running program (a crash, a logout): the
# program ends at once with a non-zero exit code and Xlib's line saying why,
# instead of waiting or spinning on the dead connection. The server goes at
# several moments, since where the program stands then varies.
source "$(dirname "$0")/lib.bash"

write_listing "$WORK/tree/DEMO.LST" "PRINT 1"
# Xlib's line for a lost connection: which of the two it writes depends on
# how the last read or write failed (EPIPE, or a reset or an end of file
# seen as another error), which varies with the moment the server went.
LOST_LINE='^X connection to .* broken|^XIO: +fatal IO error'
for delay in 0.2 0.7 1.3 2.1; do
    start_x
    start_program
    wait_window main '^QOR-Suchmaschine 2\.0$'
    sleep "$delay"
    stop_x
    wait_exit
    check "after $delay s: a non-zero exit code (got $EXIT_CODE)" [ "$EXIT_CODE" != 0 ]
    check "after $delay s: it says why" grep -qE "$LOST_LINE" "$WORK/program.log"
    grep -qE "$LOST_LINE" "$WORK/program.log" || show_log # the line it wrote instead
done
finish
