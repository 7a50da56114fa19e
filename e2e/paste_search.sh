#!/usr/bin/env bash
# Text copied in another program is pasted into the search field with Ctrl+V:
# UTF-8 becomes code page 1252, a character without a 1252 form becomes '?',
# and the single-line field takes the text up to its first line break. Enter
# searches with it and the viewer's title shows the search string. The
# program runs without QOR_DISPLAY: with a display at hand it takes sdl.
source "$(dirname "$0")/lib.bash"

# The listing holds  PRINT "Grüße ?" in 1252; the clipboard gets an omega for the '?'.
write_listing "$WORK/tree/DEMO.LST" "REM Demo" "$(printf 'PRINT "Gr\xfc\xdfe ?"')" "END"
start_x
printf 'Gr\xc3\xbc\xc3\x9fe \xce\xa9\nsecond line\n' |
    timeout 5 xclip -selection clipboard -i >/dev/null 2>&1 || fail "xclip cannot set the clipboard"
PROGRAM_DISPLAY=""
start_program

wait_window main '^QOR-Suchmaschine 2\.0$'
check "the main window has the keyboard" has_focus "$main"
keys ctrl+v
keys Return
keys alt+d
wait_window viewer '^Suche von '
check "the pasted text was the search string" \
    [ "$(window_title "$viewer")" = "$(printf 'Suche von Gr\xc3\xbc\xc3\x9fe ? in der Datei demo.lst')" ]
keys alt+b
check "Alt+B closes the viewer" wait_gone '^Suche von '
check "the X clipboard still holds the other program's text" \
    [ "$(clipboard_hex)" = "$(printf 'Gr\xc3\xbc\xc3\x9fe \xce\xa9\nsecond line\n' | od -An -v -tx1 | tr -d ' \n')" ]
keys Escape
wait_exit
check "Esc ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
finish
