#!/usr/bin/env bash
# Settings read before the program starts: a drive map, number of search
# threads, long-name, scale, screen or display setting that cannot be read
# stops the start in one line with exit code 2; a
# drive whose directory is missing gets one warning and the start goes on.
source "$(dirname "$0")/../../e2e/lib.bash"

mkdir -p "$WORK/tree" "$WORK/other"
# run NAME=value...: the program headless in $WORK/tree; output into $WORK/out and $WORK/err.
run() {
    RC=0
    (cd "$WORK/tree" && exec timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QOR_SCALE -u QOR_LFN -u QOR_SCREEN \
        QOR_DISPLAY=headless QOR_DRIVES="C=$WORK/tree" QOR_WINDIR="$WORK" "$@" "$BIN") \
        >"$WORK/out" 2>"$WORK/err" </dev/null || RC=$?
}
refused() { # description, expected line, NAME=value...
    local what=$1 expected=$2
    shift 2
    run "$@"
    check "$what: exit code 2 (got $RC)" [ "$RC" = 2 ]
    check "$what: nothing on stdout" [ ! -s "$WORK/out" ]
    check "$what: the one line says why" [ "$(cat "$WORK/err")" = "$expected" ]
}

T=$WORK/tree
P="qor-suchmaschine: QOR_DRIVES: "
refused "no '='" "$P\"D\" has no '=' (items are LETTER=DIRECTORY, e.g. C=/,D=/mnt/data)" \
    QOR_DRIVES="C=$T,D"
refused "a digit for a letter" "$P\"1=$T\": the drive letter must be one of A to Z" QOR_DRIVES="1=$T"
refused "two letters" "$P\"CD=$T\": the drive letter must be one of A to Z" QOR_DRIVES="CD=$T"
refused "an umlaut for a letter" "$P\"Ä=$T\": the drive letter must be one of A to Z" QOR_DRIVES="Ä=$T"
refused "an empty host path" "$P\"D=\": no host directory after '='" QOR_DRIVES="C=$T,D="
refused "a letter twice" "$P\"c=$WORK/other\": drive C: is given twice" QOR_DRIVES="C=$T,c=$WORK/other"
refused "a line break in the map" "$P\"D\\x0AC=$T\": the drive letter must be one of A to Z" \
    QOR_DRIVES="D"$'\n'"C=$T"
for value in 0 5 x 2x " 1"; do
    refused "QOR_SCALE='$value'" "qor-suchmaschine: QOR_SCALE=$value: must be 1, 2, 3, 4 or auto" \
        QOR_SCALE="$value"
done
for value in 0 65 x 4x " 2" -1; do
    refused "QOR_THREADS='$value'" \
        "qor-suchmaschine: QOR_THREADS=$value: must be a whole number from 1 to 64" \
        QOR_THREADS="$value"
done
refused "QOR_DISPLAY=X11" "qor-suchmaschine: QOR_DISPLAY=X11: must be sdl, x11, wayland or headless" \
    QOR_DISPLAY=X11
for value in 2 yes on " 0" "00" "1 "; do
    refused "QOR_LFN='$value'" "qor-suchmaschine: QOR_LFN=$value: must be 0 or 1" QOR_LFN="$value"
done
for value in abc 640 640x x480 63x480 640x8193 640x480x "640x480 " " 640x480" -640x480 640x+480 \
    00640x480; do
    refused "QOR_SCREEN='$value'" \
        "qor-suchmaschine: QOR_SCREEN=$value: must be WIDTHxHEIGHT, each 64 to 8192, e.g. 640x480" \
        QOR_SCREEN="$value"
done

# Maps that can be read start the program: empty items are no items.
for map in "C=$T," ",C=$T,,D=$WORK/other" " c = $T "; do
    run QOR_DRIVES="$map"
    check "'$map': it runs and ends with 0 (got $RC)" [ "$RC" = 0 ]
    check "'$map': nothing on stderr" [ ! -s "$WORK/err" ]
done
for value in 1 4 auto ""; do
    run QOR_SCALE="$value"
    check "QOR_SCALE='$value' is taken (got $RC)" [ "$RC" = 0 -a ! -s "$WORK/err" ]
done
for setting in QOR_LFN=0 QOR_LFN=1 QOR_LFN= QOR_SCREEN=640x480 QOR_SCREEN=64x64 \
    QOR_SCREEN=8192X8192 QOR_SCREEN=1920x1080 QOR_SCREEN=; do
    run "$setting"
    check "$setting is taken (got $RC)" [ "$RC" = 0 -a ! -s "$WORK/err" ]
done
for value in 1 64 ""; do
    run QOR_THREADS="$value"
    check "QOR_THREADS='$value' is taken (got $RC)" [ "$RC" = 0 -a ! -s "$WORK/err" ]
done

# A drive whose directory does not exist (or is a file) is not ready.
: >"$WORK/a-file"
run QOR_DRIVES="C=$T,D=$WORK/gone,E=$WORK/a-file"
check "missing drive directories: the program runs and ends with 0 (got $RC)" [ "$RC" = 0 ]
check "one warning line for each" [ "$(wc -l <"$WORK/err")" = 2 ]
check "the warning for D:" grep -qxF \
    "qor-suchmaschine: warning: QOR_DRIVES: drive D: is not ready, there is no directory $WORK/gone" "$WORK/err"
check "the warning for E:" grep -qxF \
    "qor-suchmaschine: warning: QOR_DRIVES: drive E: is not ready, there is no directory $WORK/a-file" "$WORK/err"
sed 's/^/    /' "$WORK/err"
finish
