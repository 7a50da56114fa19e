#!/usr/bin/env bash
# The main window appears with its title and the focus in the search field;
# typing and Enter search; Alt+D views the first result; Alt+K copies the hit
# line to the X clipboard; Alt+B closes the viewer; Esc ends with exit code 0.
source "$(dirname "$0")/lib.bash"

hit=$(printf '  PRINT "Gr\xfc\xdfe"')
write_listing "$WORK/tree/DEMO.LST" "REM Demo" "$hit" "END"
write_listing "$WORK/tree/OTHER.LST" "REM nothing here" "END"
start_x
start_program

main=$(wait_window '^QOR-Suchmaschine 2\.0$')
[ "$(xdotool getwindowname "$main")" = "QOR-Suchmaschine 2.0" ] || fail "main window title"
focus "$main"
screenshot "$main" main-window.png

# The focus is in the search field: typed text goes there and Enter searches.
type_text "PRINT"
keys Return
keys alt+d
viewer=$(wait_window '^Suche von PRINT in der Datei ')
title=$(xdotool getwindowname "$viewer")
[ "$title" = "Suche von PRINT in der Datei DEMO.LST" ] || fail "viewer title: $title"
focus "$viewer"
screenshot "$viewer" viewer.png

keys alt+k
clip=$(xclip -o -selection clipboard 2>/dev/null || true)
expected=$(printf '  PRINT "Gr\xc3\xbc\xc3\x9fe"')
[ "$clip" = "$expected" ] || fail "clipboard: '$clip' (expected '$expected')"

keys alt+b
wait_gone '^Suche von PRINT'
focus "$main"
keys Escape
rc=$(wait_exit)
[ "$rc" = 0 ] || fail "exit code $rc"
echo "1 passed, 0 failed"
