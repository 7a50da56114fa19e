#!/usr/bin/env bash
# The command line: --help and --version answer on stdout before any window
# (no display is reachable here, so a start would fail), an unknown option is
# refused in one line with exit code 2, and other words start the program.
source "$(dirname "$0")/../../e2e/lib.bash"

# run ARGS...: the program without any display; output into $WORK/out and $WORK/err.
run() {
    RC=0
    (cd "$WORK" && exec timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
        -u QOR_DISPLAY QOR_DRIVES="C=$WORK" QOR_WINDIR="$WORK" "$BIN" "$@") \
        >"$WORK/out" 2>"$WORK/err" </dev/null || RC=$?
}
lines() { wc -l <"$1" | tr -d ' '; }

run --help
check "--help: exit code 0 (got $RC)" [ "$RC" = 0 ]
check "--help: nothing on stderr" [ ! -s "$WORK/err" ]
check "--help: the usage line" grep -qx 'Usage: qor-suchmaschine \[--help | --version\]' "$WORK/out"
for setting in QORBASIC.INI QOR_DRIVES QOR_LFN QOR_WINDIR QOR_DISPLAY QOR_SCALE QOR_SCREEN QOR_THREADS; do
    check "--help names $setting" grep -q "^  $setting " "$WORK/out"
done
check "--help: the exit codes" grep -q '^Exit status: 0 ' "$WORK/out"
help=$(cat "$WORK/out")

run --version
check "--version: exit code 0 (got $RC)" [ "$RC" = 0 ]
check "--version: name and version first" [ "$(head -n 1 "$WORK/out")" = "QOR-Suchmaschine 2.0" ]
check "--version: the licence" grep -qx 'License: MIT' "$WORK/out"
check "--version: nothing on stderr" [ ! -s "$WORK/err" ]

# The first option decides; words before it do not count.
run --help --bogus
check "--help --bogus: the help (got $RC)" [ "$RC" = 0 -a "$(cat "$WORK/out")" = "$help" ]
run LISTING.LST --version
check "a word, then --version: the version (got $RC)" [ "$RC" = 0 ] && grep -q '^QOR-Suchmaschine' "$WORK/out"

# option, the word named in the refusal
refused=(
    "--bogus|--bogus"
    "-h|-h"
    "--HELP|--HELP"
    "--help=all|--help=all"
    "--versio|--versio"
    "-x --help|-x"
    "word --bogus --help|--bogus"
)
for c in "${refused[@]}"; do
    args=${c%%|*}
    word=${c#*|}
    # shellcheck disable=SC2086 # the case's words
    run $args
    check "$args: exit code 2 (got $RC)" [ "$RC" = 2 ]
    check "$args: nothing on stdout" [ ! -s "$WORK/out" ]
    check "$args: one line on stderr" [ "$(lines "$WORK/err")" = 1 ]
    check "$args: it names the option" grep -qxF "qor-suchmaschine: unknown option $word (try --help)" "$WORK/err"
done

# Words that are not options start the program (which then finds no display).
for args in "LISTING.LST" "-" "-- --bogus" "C:\\A.LST -- -x"; do
    # shellcheck disable=SC2086
    run $args
    check "$args: not refused, the start goes on to the display (got $RC)" \
        grep -q '^qor-suchmaschine: cannot open a display' "$WORK/err"
done
finish
