#!/usr/bin/env bash
# QOR_DISPLAY=sdl where no display can be opened: one clear line on stderr,
# nothing else, and a non-zero exit code, at once. Cases: no DISPLAY at all,
# and a DISPLAY with no X server behind it.
source "$(dirname "$0")/lib.bash"

# case name, then env arguments (options -u NAME first, then NAME=value)
run_case() {
    local name=$1 rc=0
    shift
    (cd "$WORK" && exec timeout 10 env -u WAYLAND_DISPLAY "$@" QOR_DISPLAY=sdl QOR_DRIVES="C=$WORK" \
        QOR_WINDIR="$WORK" "$BIN") >"$WORK/out" 2>"$WORK/err" </dev/null || rc=$?
    # 124 and above: stopped by the time limit, or the program did not start.
    check "$name: the program's own non-zero exit code (got $rc)" test "$rc" -ge 1 -a "$rc" -lt 124
    check "$name: nothing on stdout" [ ! -s "$WORK/out" ]
    check "$name: one line on stderr" [ "$(wc -l <"$WORK/err")" = 1 ]
    check "$name: the line names QOR_DISPLAY=sdl" grep -q 'QOR_DISPLAY=sdl' "$WORK/err"
    sed 's/^/    /' "$WORK/err"
}

run_case "no DISPLAY" -u DISPLAY -u SDL_VIDEODRIVER
run_case "DISPLAY without a server" -u SDL_VIDEODRIVER DISPLAY="$(free_display)"
run_case "DISPLAY without a server, X11 asked for" DISPLAY="$(free_display)" SDL_VIDEODRIVER=x11
finish
