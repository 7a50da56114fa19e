# Shared steps of the end-to-end tests: a private X server, a fixture tree,
# the program started on the sdl backend, and waiting with bounds.
set -euo pipefail

BIN=${1:?usage: $0 path/to/qor-suchmaschine}
ARTIFACTS=${QOR_E2E_ARTIFACTS:-/tmp/qor-e2e-artifacts}
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d /tmp/qor-e2e.XXXXXX)
chmod 755 "$WORK"
XPID=""
APID=""

cleanup() {
    [ -n "$APID" ] && kill "$APID" 2>/dev/null || true
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a free display number.
start_x() {
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -ac >"$WORK/xvfb.log" 2>&1 &
        XPID=$!
        export DISPLAY=":$n"
        for _ in $(seq 1 100); do
            xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
            kill -0 "$XPID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$XPID" 2>/dev/null || true
        XPID=""
    done
    fail "no X server could be started"
}

# A listing with CR LF line ends and code page 1252 bytes.
write_listing() { # path, lines...
    local path=$1
    shift
    mkdir -p "$(dirname "$path")"
    : >"$path"
    for line in "$@"; do printf '%s\r\n' "$line" >>"$path"; done
}

# Starts the program in the fixture tree; extra words run before it (e.g. setpriv ...).
start_program() {
    mkdir -p "$WORK/windir"
    (cd "$WORK/tree" && exec env QOR_DISPLAY=sdl QOR_DRIVES="C=$WORK/tree" QOR_WINDIR="$WORK/windir" \
        "$@" "$BIN") >"$WORK/program.log" 2>&1 &
    APID=$!
}

# Waits for a window whose title matches; prints its id.
wait_window() { # regex
    local id
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window named '$1' appeared"
}

wait_gone() { # regex
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window '$1' did not close"
}

focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; sleep 0.2; }
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.3; }

# Waits for the program to end; prints its exit code.
wait_exit() {
    for _ in $(seq 1 100); do
        kill -0 "$APID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$APID" 2>/dev/null && fail "the program did not end"
    local rc=0
    wait "$APID" || rc=$?
    APID=""
    echo "$rc"
}

screenshot() { # window id, file name
    if command -v import >/dev/null 2>&1; then
        import -window "$1" "$ARTIFACTS/$2" 2>/dev/null || echo "screenshot $2 failed" >&2
    fi
}
