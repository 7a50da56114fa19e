#!/usr/bin/env bash
# Pictures of the main window after a tree search over the sample listings and
# of the viewer on the first result, written to the artifacts directory as
# main-window.png and viewer.png. With QOR_E2E_UPDATE_DOCS=1 they are also
# copied to docs/screenshots/ for the README.
source "$(dirname "$0")/lib.bash"

SAMPLES=$(realpath "$(dirname "$0")/../assets/listings")
[ -d "$SAMPLES" ] || fail "no sample listings in $SAMPLES"
command -v import >/dev/null || fail "import (ImageMagick) is needed for screenshots"
cp -r "$SAMPLES" "$WORK/tree"
start_x
start_program

wait_window main '^QOR-Suchmaschine 2\.0$'
check "the main window has the keyboard" has_focus "$main"
type_text "PRINT"
keys alt+u # include subdirectories
keys Return
screenshot "$main" main-window.png
keys alt+d
wait_window viewer '^Suche von PRINT in der Datei '
screenshot "$viewer" viewer.png
keys alt+b
check "Alt+B closes the viewer" wait_gone '^Suche von '
keys Escape
wait_exit
check "Esc ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]

for picture in main-window.png viewer.png; do
    check "$picture written" [ -s "$ARTIFACTS/$picture" ]
done
if [ "${QOR_E2E_UPDATE_DOCS:-0}" = 1 ]; then
    docs=$(realpath "$(dirname "$0")/..")/docs/screenshots
    mkdir -p "$docs"
    for picture in main-window.png viewer.png; do cp "$ARTIFACTS/$picture" "$docs/$picture"; done
    pass "copied to $docs"
fi
finish
