#!/usr/bin/env bash
# An explicit QOR_SCALE that leaves less room than the main window and a
# viewer page need gives one warning line, and the program starts all the
# same; a factor that leaves room, and auto, give none.
source "$(dirname "$0")/lib.bash"

start_x 1280x720
# QOR_SCALE | the warning expected (empty: none)
cases=(
    "2|qor-suchmaschine: warning: QOR_SCALE=2 leaves a screen of 640x360 pixels, smaller than the 960x540 the main window and a viewer page need"
    "1|"
    "auto|"
)
for c in "${cases[@]}"; do
    scale=${c%%|*}
    expected=${c#*|}
    start_program QOR_SCALE="$scale"
    wait_window main '^QOR-Suchmaschine 2\.0$'
    has_focus "$main" || fail "the main window did not get the keyboard"
    keys Escape
    wait_exit
    check "QOR_SCALE=$scale: the program ran and ended with 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
    check "QOR_SCALE=$scale: the warning '$expected' (got '$(cat "$WORK/program.log")')" \
        [ "$(cat "$WORK/program.log")" = "$expected" ]
done
finish
