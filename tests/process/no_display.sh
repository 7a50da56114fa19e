#!/usr/bin/env bash
# Where the desktop backend is wanted (no QOR_DISPLAY, or QOR_DISPLAY=sdl) and
# no display can be opened: one line on stderr that names the video drivers
# tried and the values of DISPLAY and WAYLAND_DISPLAY, nothing on stdout, exit
# code 2, without waiting for a display to come (a start that waited would
# run into the time limit). The headless backend runs only when asked for.
# Nothing here depends on how fast the machine is: under load a sanitizer
# build takes seconds to start, so the time a case takes is shown, not judged.
source "$(dirname "$0")/../../e2e/lib.bash"

NOWHERE=$(free_display)
mkdir -p "$WORK/runtime"
chmod 700 "$WORK/runtime"

# name | drivers tried | DISPLAY as shown | WAYLAND_DISPLAY as shown | env arguments
cases=(
    "no DISPLAY|none|DISPLAY not set|WAYLAND_DISPLAY not set|"
    "DISPLAY without a server|x11|DISPLAY=$NOWHERE|WAYLAND_DISPLAY not set|DISPLAY=$NOWHERE"
    "Wayland socket missing|wayland|DISPLAY not set|WAYLAND_DISPLAY=wayland-qor-none|WAYLAND_DISPLAY=wayland-qor-none XDG_RUNTIME_DIR=$WORK/runtime"
    "Wayland without XDG_RUNTIME_DIR|wayland|DISPLAY not set|WAYLAND_DISPLAY=wayland-0|WAYLAND_DISPLAY=wayland-0"
    "X11 and Wayland both missing|x11, wayland|DISPLAY=$NOWHERE|WAYLAND_DISPLAY=wayland-qor-none|DISPLAY=$NOWHERE WAYLAND_DISPLAY=wayland-qor-none XDG_RUNTIME_DIR=$WORK/runtime"
    "SDL_VIDEODRIVER unknown|nonesuch|DISPLAY=$NOWHERE|WAYLAND_DISPLAY not set|DISPLAY=$NOWHERE SDL_VIDEODRIVER=nonesuch"
    "SDL_VIDEODRIVER=x11 without DISPLAY|x11|DISPLAY not set|WAYLAND_DISPLAY not set|SDL_VIDEODRIVER=x11"
    "SDL_VIDEODRIVER=wayland without a socket|wayland|DISPLAY not set|WAYLAND_DISPLAY not set|SDL_VIDEODRIVER=wayland XDG_RUNTIME_DIR=$WORK/runtime"
    "SDL_VIDEODRIVER=wayland without XDG_RUNTIME_DIR|wayland|DISPLAY=$NOWHERE|WAYLAND_DISPLAY not set|SDL_VIDEODRIVER=wayland DISPLAY=$NOWHERE"
)

for choice in "" sdl; do
    for c in "${cases[@]}"; do
        IFS='|' read -r name tried shownX shownW vars <<<"$c"
        display=(-u QOR_DISPLAY)
        prefix="qor-suchmaschine: cannot open a display: "
        if [ -n "$choice" ]; then
            display=(QOR_DISPLAY="$choice")
            prefix="qor-suchmaschine: QOR_DISPLAY=sdl: cannot open a display: "
            name="$name, QOR_DISPLAY=sdl"
        fi
        rc=0
        start=$(date +%s%N)
        # shellcheck disable=SC2086 # the case's variables
        (cd "$WORK" && exec timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
            -u XDG_RUNTIME_DIR "${display[@]}" $vars QOR_DRIVES="C=$WORK" QOR_WINDIR="$WORK" \
            "$BIN") >"$WORK/out" 2>"$WORK/err" </dev/null || rc=$?
        ms=$((($(date +%s%N) - start) / 1000000))
        line=$(cat "$WORK/err")
        check "$name: exit code 2 (got $rc)" [ "$rc" = 2 ]
        check "$name: nothing on stdout" [ ! -s "$WORK/out" ]
        check "$name: one line on stderr" [ "$(wc -l <"$WORK/err")" = 1 ]
        check "$name: it says it cannot open a display" [ "${line#"$prefix"}" != "$line" ]
        check "$name: it names the drivers tried" grep -qF "(video drivers tried: $tried; " "$WORK/err"
        check "$name: it shows DISPLAY" grep -qF "; $shownX, " "$WORK/err"
        check "$name: it shows WAYLAND_DISPLAY" grep -qF ", $shownW" "$WORK/err"
        echo "    $line (${ms} ms)"
    done
done

# Headless only when asked for: it starts, waits once, is closed and ends.
rc=0
(cd "$WORK" && exec timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY QOR_DISPLAY=headless \
    QOR_DRIVES="C=$WORK" QOR_WINDIR="$WORK" "$BIN") >"$WORK/out" 2>"$WORK/err" </dev/null || rc=$?
check "QOR_DISPLAY=headless without a display runs and ends with 0 (got $rc)" [ "$rc" = 0 ]
check "QOR_DISPLAY=headless: no output" [ ! -s "$WORK/out" -a ! -s "$WORK/err" ]
finish
