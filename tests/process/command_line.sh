#!/usr/bin/env bash
# The command line: --help and --version answer on stdout before any window
# (no display is reachable here, so a start would fail), an unknown option is
# refused in one line with exit code 2, and one word names the directory to
# start in: one that lies on a drive starts the program, anything else is
# refused in one line with exit code 2.
source "$(dirname "$0")/../../e2e/lib.bash"

# run ARGS...: the program without any display; output into $WORK/out and $WORK/err.
run() {
    RC=0
    (cd "$WORK" && exec timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
        -u QOR_DISPLAY QOR_DRIVES="C=$WORK" QOR_WINDIR="$WORK" "$BIN" "$@") \
        >"$WORK/out" 2>"$WORK/err" </dev/null || RC=$?
}
lines() { wc -l <"$1" | tr -d ' '; }

run --help
check "--help: exit code 0 (got $RC)" [ "$RC" = 0 ]
check "--help: nothing on stderr" [ ! -s "$WORK/err" ]
check "--help: the usage line" grep -qx 'Usage: qor-suchmaschine \[--help | --version | DIRECTORY\]' "$WORK/out"
check "--help tells of the directory" grep -q '^  DIRECTORY  start in that directory' "$WORK/out"
for setting in QORBASIC.INI QOR_DRIVES QOR_LFN QOR_WINDIR QOR_DISPLAY QOR_SCALE QOR_SCREEN \
    QOR_SMOOTH_TEXT QOR_THREADS; do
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

# A directory on a drive starts the program (which then finds no display).
mkdir -p "$WORK/SUB/-dash" "$WORK/with blank"
ln -s "$WORK/SUB" "$WORK/link-in"
for args in "." "SUB" "$WORK/SUB/" "-- SUB/-dash" "link-in"; do
    # shellcheck disable=SC2086
    run $args
    check "$args: not refused, the start goes on to the display (got $RC)" \
        grep -q '^qor-suchmaschine: cannot open a display' "$WORK/err"
done
run "with blank"
check "'with blank': not refused" grep -q '^qor-suchmaschine: cannot open a display' "$WORK/err"

# Words that name no directory on a drive are refused: word(s) | the line.
: >"$WORK/A.LST"
mkdir -p "$WORK/outside"
ln -s "$WORK/outside" "$WORK/SUB/link-out"
P=qor-suchmaschine
words=(
    "LISTING.LST|$P: LISTING.LST: No such file or directory"
    "-|$P: -: No such file or directory"
    "-- --bogus|$P: --bogus: No such file or directory"
    "A.LST|$P: A.LST: not a directory"
    "SUB SUB|$P: only one directory can be given, not 2 words (try --help)"
    "C:\\A.LST -- -x|$P: only one directory can be given, not 2 words (try --help)"
)
for c in "${words[@]}"; do
    args=${c%%|*}
    # shellcheck disable=SC2086
    run $args
    check "$args: exit code 2 (got $RC)" [ "$RC" = 2 ]
    check "$args: the one line says why (got '$(cat "$WORK/err")')" [ "$(cat "$WORK/err")" = "${c#*|}" ]
done
# Outside every drive: the drive is $WORK/SUB here.
for dir in "$WORK/outside" "$WORK/SUB/link-out" ".."; do
    RC=0
    (cd "$WORK/SUB" && exec timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
        -u QOR_DISPLAY QOR_DRIVES="C=$WORK/SUB" QOR_WINDIR="$WORK" "$BIN" "$dir") \
        >"$WORK/out" 2>"$WORK/err" </dev/null || RC=$?
    check "$dir outside the drive: exit code 2 (got $RC)" [ "$RC" = 2 ]
    check "$dir outside the drive: the one line says why (got '$(cat "$WORK/err")')" \
        [ "$(cat "$WORK/err")" = "$P: $dir: lies outside every drive (QOR_DRIVES)" ]
done
finish
