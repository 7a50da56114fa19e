#!/usr/bin/env bash
# A paste from a clipboard owner that takes 0.8 s to answer: the text arrives
# and the program sleeps meanwhile instead of spinning a CPU (a spin costs the
# whole wait in CPU time; the bound here is less than half of it).
source "$(dirname "$0")/lib.bash"

DELAY=0.8
write_listing "$WORK/tree/DEMO.LST" "REM Demo" 'PRINT "Langsam"' "END"
start_x
start_program
wait_window main '^QOR-Suchmaschine 2\.0$'
check "the main window has the keyboard" has_focus "$main"
python3 "$(dirname "$0")/slow_clipboard_owner.py" Langsam "$DELAY" >"$WORK/owner.out" 2>&1 &
owner=$!
for _ in $(seq 1 50); do
    grep -qs owner "$WORK/owner.out" && break
    sleep 0.1
done
grep -q owner "$WORK/owner.out" || fail "the slow owner did not take the clipboard"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$APID/stat"; }
hz=$(getconf CLK_TCK)
before=$(cpu_ticks)
timeout 5 xdotool key ctrl+v
sleep 1.5
after=$(cpu_ticks)
used_ms=$(((after - before) * 1000 / hz))
check "the wait of the paste took $used_ms ms of CPU (a spin takes about 800)" [ "$used_ms" -lt 350 ]
wait "$owner" 2>/dev/null
keys Return
keys alt+d
wait_window viewer '^Suche von '
check "the slow owner's text was pasted and searched for ($(window_title "$viewer"))" \
    [ "$(window_title "$viewer")" = "Suche von Langsam in der Datei demo.lst" ]
keys alt+b
keys Escape
wait_exit
check "Esc ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
finish
