#!/usr/bin/env bash
# A long flat search takes no events, yet the window shows at once that it
# runs: the status line says "Bitte warten, durchsuche Dateien..." and the
# buttons are greyed while the listings are read. The listings are sparse
# files of 256 MB (no disk used), made in the test's own directory.
QOR_E2E_LIMIT=55
source "$(dirname "$0")/lib.bash"

command -v import >/dev/null || fail "import (ImageMagick) is needed for screenshots"
mkdir -p "$WORK/tree"
for i in $(seq -w 1 24); do truncate -s 256M "$WORK/tree/LEER$i.LST"; done

# Pixels of a part of the window darker than mid grey, from one screenshot.
dark_pixels() { # file, WxH+X+Y
    convert "$1" -crop "$2" +repage txt:- 2>/dev/null |
        awk -F'[(),]' 'NR > 1 && $2 + 0 < 64 && $3 + 0 < 64 && $4 + 0 < 64 { n++ } END { print n + 0 }'
}
# The right part of the status line, where the wait text reaches and
# "Gefunden: 0" does not; the inside of the "&OK" button, where its text is
# black when it is enabled and grey when it is not.
STATUS_TAIL=110x24+690+257
OK_TEXT=54x14+696+43

start_x
start_program
wait_window main '^QOR-Suchmaschine 2\.0$'
check "the main window has the keyboard" has_focus "$main"
type_text "PRINT"
screenshot "$main" flat-before.png
check "before the search the status line is empty" \
    [ "$(dark_pixels "$ARTIFACTS/flat-before.png" "$STATUS_TAIL")" = 0 ]
check "before the search the OK button's text is black" \
    [ "$(dark_pixels "$ARTIFACTS/flat-before.png" "$OK_TEXT")" -gt 10 ]

timeout 10 xdotool key Return
seen=""
for _ in $(seq 1 20); do
    screenshot "$main" flat-during.png
    if [ "$(dark_pixels "$ARTIFACTS/flat-during.png" "$STATUS_TAIL")" -gt 20 ]; then
        seen=yes
        break
    fi
    sleep 0.2
done
check "during the search the status line shows the wait text" [ -n "$seen" ]
check "during the search the OK button is greyed" \
    [ "$(dark_pixels "$ARTIFACTS/flat-during.png" "$OK_TEXT")" = 0 ]

# Esc waits in the queue until the search is over, then ends the program.
timeout 10 xdotool key Escape
for _ in $(seq 1 400); do
    program_alive || break
    sleep 0.1
done
wait_exit
check "Esc after the search ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
finish
