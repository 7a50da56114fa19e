# Shared steps of the end-to-end tests: a private X server, a fixture tree,
# the program started on the sdl backend, checks that are counted, and waits
# that all have a bound. Every script ends with the line "N passed, N failed".
set -uo pipefail

BIN=${1:?usage: $0 path/to/qor-suchmaschine}
BIN=$(realpath "$BIN") || exit 1
ARTIFACTS=${QOR_E2E_ARTIFACTS:-/tmp/qor-e2e-artifacts}
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d /tmp/qor-e2e.XXXXXX)
chmod 755 "$WORK"
NAME=$(basename "$0" .sh)
# For a sanitizer build of the program: libdbus (SDL's) keeps a buffer until
# the process ends; that is the library's, not ours.
printf 'leak:libdbus-1.so\n' >"$WORK/lsan.supp"
export LSAN_OPTIONS="suppressions=$WORK/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
LIMIT=${QOR_E2E_LIMIT:-40} # seconds a script may take in all
PASSED=0
FAILED=0
XPID=""
WMPID=""
APID=""
WATCHDOG=""

summary() { echo "$PASSED passed, $FAILED failed"; }

cleanup() {
    local rc=$?
    [ -n "$WATCHDOG" ] && kill "$WATCHDOG" 2>/dev/null
    [ -n "$APID" ] && kill -KILL "$APID" 2>/dev/null
    [ -n "$WMPID" ] && kill "$WMPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    [ -n "${QOR_E2E_KEEP:-}" ] || rm -rf "$WORK"
    summary
    exit "$rc"
}
trap cleanup EXIT

# What the program wrote, for the reader of a failure.
show_log() {
    [ -s "$WORK/program.log" ] || return 0
    echo "--- program output:" >&2
    tail -n 20 "$WORK/program.log" >&2
}

# A failure after which the script cannot go on.
fail() {
    echo "FAIL: $*" >&2
    FAILED=$((FAILED + 1))
    show_log
    exit 1
}

pass() {
    echo "ok: $*"
    PASSED=$((PASSED + 1))
}

# check DESCRIPTION COMMAND...: counts the check; the script goes on either way.
check() {
    local what=$1
    shift
    if "$@"; then
        pass "$what"
    else
        echo "FAIL: $what" >&2
        FAILED=$((FAILED + 1))
    fi
}

# Ends the script: status 0 only when every check passed; after a failed
# check the program's output is shown.
finish() {
    [ "$FAILED" -eq 0 ] || show_log
    [ "$FAILED" -eq 0 ]
    exit $?
}

# The whole script has a time limit, so that nothing can hang it. The watchdog
# takes its sleep along when it is stopped, and holds no output open.
trap 'fail "$NAME took longer than $LIMIT s"' ALRM
bash -c 'sleep "$1" & s=$!; trap "kill $s; exit 0" TERM; wait $s && kill -ALRM "$2"' \
    watchdog "$LIMIT" $$ >/dev/null 2>&1 &
WATCHDOG=$!

# Starts Xvfb on a display number it chooses itself (no race with other tests).
# -noreset: the server must not reset when the probing client disconnects, or
# the program, connecting right then, would find it gone for a moment.
start_x() { # [WIDTHxHEIGHT [more Xvfb options, e.g. -dpi 192]]
    local size=${1:-1024x768}
    shift $(($# > 0 ? 1 : 0))
    : >"$WORK/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -ac -noreset "$@" 3>"$WORK/display" \
        >"$WORK/xvfb.log" 2>&1 &
    XPID=$!
    local n=""
    for _ in $(seq 1 100); do
        n=$(tr -dc '0-9' <"$WORK/display")
        [ -n "$n" ] && break
        kill -0 "$XPID" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$n" ] || fail "no X server could be started: $(tail -n 3 "$WORK/xvfb.log")"
    export DISPLAY=":$n"
    unset WAYLAND_DISPLAY
    for _ in $(seq 1 50); do
        if timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1; then
            start_wm
            return 0
        fi
        sleep 0.1
    done
    fail "the X server on $DISPLAY does not answer"
}

# A display name with no X server behind it.
free_display() {
    local n
    for n in $(seq 600 700); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { echo ":$n"; return; }
    done
}

# Ends the X server (as a crash or a logout would).
stop_x() {
    [ -n "$XPID" ] || return 0
    kill "$XPID" 2>/dev/null
    wait "$XPID" 2>/dev/null
    XPID=""
}

# QOR_E2E_WM names a window manager to run on the test X server, with its
# options (e.g. "openbox --sm-disable"); by default none runs. Once it has
# taken the screen it names itself on the root window.
start_wm() {
    [ -n "${QOR_E2E_WM:-}" ] || return 0
    local wm
    read -ra wm <<<"$QOR_E2E_WM"
    command -v "${wm[0]}" >/dev/null || fail "no window manager ${wm[0]}"
    "${wm[@]}" >"$WORK/wm.log" 2>&1 &
    WMPID=$!
    for _ in $(seq 1 100); do
        timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$WMPID" 2>/dev/null || break
        sleep 0.1
    done
    fail "the window manager ${wm[0]} did not start: $(tail -n 3 "$WORK/wm.log")"
}

# A listing with CR LF line ends; the lines are taken as bytes (code page 1252).
write_listing() { # path, lines...
    local path=$1
    shift
    mkdir -p "$(dirname "$path")"
    : >"$path"
    for line in "$@"; do printf '%s\r\n' "$line" >>"$path"; done
}

# Starts the program in the fixture tree $WORK/tree (drive C:) on the sdl
# backend (QOR_DISPLAY=$PROGRAM_DISPLAY; empty: not set at all); leading words
# run before it (NAME=value ..., setpriv ...).
PROGRAM_DISPLAY=sdl
start_program() {
    mkdir -p "$WORK/windir" "$WORK/tree"
    local display=(-u QOR_DISPLAY)
    [ -n "$PROGRAM_DISPLAY" ] && display=(QOR_DISPLAY="$PROGRAM_DISPLAY")
    (cd "$WORK/tree" && exec env "${display[@]}" SDL_VIDEODRIVER=x11 QOR_DRIVES="C=$WORK/tree" \
        QOR_WINDIR="$WORK/windir" "$@" "$BIN") >"$WORK/program.log" 2>&1 &
    APID=$!
}

program_alive() { [ -n "$APID" ] && kill -0 "$APID" 2>/dev/null; }

# Waits for a visible window whose title matches and puts its id into the
# variable named first (no subshell, so that a failure ends the script).
wait_window() { # variable, regex
    local id
    for _ in $(seq 1 100); do
        id=$(timeout 5 xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            printf -v "$1" '%s' "$id"
            return 0
        fi
        program_alive || fail "the program ended before a window named '$2' appeared"
        sleep 0.1
    done
    fail "no window named '$2' appeared"
}

# True once no visible window has a matching title (within 10 s).
wait_gone() { # regex
    for _ in $(seq 1 100); do
        timeout 5 xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

window_title() { timeout 5 xdotool getwindowname "$1" 2>/dev/null; }

# True once the X input focus is on the window (within 5 s).
has_focus() { # window id
    for _ in $(seq 1 50); do
        [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

keys() { timeout 10 xdotool key --delay 60 "$@"; sleep 0.3; }
type_text() { timeout 10 xdotool type --delay 40 "$1"; sleep 0.3; }

# The X clipboard's content as hex bytes (empty when it holds nothing).
clipboard_hex() { timeout 5 xclip -o -selection clipboard 2>/dev/null | od -An -v -tx1 | tr -d ' \n'; }
hex_of() { printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n'; }

# Waits for the program to end (within 10 s) and puts its exit code into EXIT_CODE.
EXIT_CODE=""
wait_exit() {
    for _ in $(seq 1 100); do
        program_alive || break
        sleep 0.1
    done
    program_alive && fail "the program did not end"
    EXIT_CODE=0
    wait "$APID" || EXIT_CODE=$?
    APID=""
}

# A small PNG of one window (no metadata, best compression) into the artifacts.
screenshot() { # window id, file name
    if command -v import >/dev/null 2>&1; then
        timeout 10 import -window "$1" -strip -define png:compression-level=9 "$ARTIFACTS/$2" \
            2>/dev/null || echo "screenshot $2 failed" >&2
    fi
}
