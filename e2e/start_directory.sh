#!/usr/bin/env bash
# A directory on the command line (as a file manager's "Open with" gives
# it): the process works in that directory, and the program finds its
# current drive and directory there, as if it had been started in it.
source "$(dirname "$0")/lib.bash"

write_listing "$WORK/tree/AAA.LST" "REM top" "  PRINT 0"
write_listing "$WORK/tree/SPIELE/RATEN.LST" "REM Raten" "  PRINT 1"
mkdir -p "$WORK/windir"
start_x

for given in SPIELE "$WORK/tree/SPIELE" "$WORK/tree/SPIELE/../SPIELE/"; do
    (cd "$WORK/tree" && exec env QOR_DISPLAY=sdl SDL_VIDEODRIVER=x11 QOR_LFN=0 \
        QOR_DRIVES="C=$WORK/tree" QOR_WINDIR="$WORK/windir" "$BIN" "$given") \
        >"$WORK/program.log" 2>&1 &
    APID=$!
    wait_window main '^QOR-Suchmaschine 2\.0$'
    check "$given: the process works in the directory" \
        [ "$(readlink "/proc/$APID/cwd")" = "$(realpath "$WORK/tree/SPIELE")" ]
    has_focus "$main" || fail "the main window did not get the keyboard"
    type_text "PRINT"
    keys Return
    keys alt+d
    wait_window viewer '^Suche von '
    check "$given: the search ran there (got '$(window_title "$viewer")')" \
        [ "$(window_title "$viewer")" = "Suche von PRINT in der Datei RATEN.LST" ]
    keys alt+b
    wait_gone '^Suche von ' || fail "the viewer did not close"
    keys Escape
    wait_exit
    check "$given: the program ends with 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
    check "$given: nothing on stderr" [ ! -s "$WORK/program.log" ]
done
finish
