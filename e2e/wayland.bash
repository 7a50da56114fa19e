# Shared steps of the end-to-end tests under Wayland, sourced after lib.bash:
# a headless sway (the pixman renderer, no X server) run as an unprivileged
# user with a runtime directory of its own, the program started as that user
# on the Wayland driver, input through wtype, pictures through grim, the
# windows through sway's tree and the clipboard through wl-clipboard.
for tool in sway swaymsg wtype grim wl-copy wl-paste setpriv python3; do
    command -v "$tool" >/dev/null || fail "$tool is needed for the Wayland tests"
done
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
TESTER=65534 # nobody: sway refuses to run as root
RUNTIME="$WORK/runtime"
mkdir -p "$RUNTIME" "$WORK/home" "$WORK/windir" "$WORK/tree"
chown "$TESTER:$TESTER" "$RUNTIME" "$WORK/home" "$WORK/windir"
chmod 700 "$RUNTIME"
SWAYPID=""
HOLDPID=""
WESTONPID=""
COPYPID=""
VIEWS="$(dirname "$0")/sway_views.py"

wayland_cleanup() {
    local rc=$?
    [ -n "$POINTERPID" ] && kill "$POINTERPID" 2>/dev/null
    [ -n "$COPYPID" ] && kill "$COPYPID" 2>/dev/null
    [ -n "$HOLDPID" ] && kill "$HOLDPID" 2>/dev/null
    [ -n "$SWAYPID" ] && kill "$SWAYPID" 2>/dev/null
    [ -n "$WESTONPID" ] && kill "$WESTONPID" 2>/dev/null
    (exit "$rc")
    cleanup
}
trap wayland_cleanup EXIT

# Puts into TESTER_COMMAND the command line that runs a command as the
# tester in the Wayland session. Started in the background from that array,
# the process's id is the command's own (setpriv and env exec it), so it can
# be ended by that id.
tester_command() {
    TESTER_COMMAND=(setpriv --reuid="$TESTER" --regid="$TESTER" --clear-groups
        env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$RUNTIME"
        ${WAYLAND_DISPLAY:+WAYLAND_DISPLAY="$WAYLAND_DISPLAY"} ${SWAYSOCK:+SWAYSOCK="$SWAYSOCK"}
        LSAN_OPTIONS="$LSAN_OPTIONS" "$@")
}

# Runs a command as the tester in the Wayland session, in the foreground.
as_tester() {
    tester_command "$@"
    "${TESTER_COMMAND[@]}"
}

# Puts TEXT on the Wayland clipboard, held by a wl-copy of the test's own
# until the test ends, and waits until the clipboard holds it.
wl_copy() { # text
    printf '%s' "$1" >"$WORK/copied"
    [ -n "$COPYPID" ] && kill "$COPYPID" 2>/dev/null
    tester_command wl-copy --foreground
    "${TESTER_COMMAND[@]}" <"$WORK/copied" >/dev/null 2>&1 &
    COPYPID=$!
    for _ in $(seq 1 50); do
        [ "$(wl_clipboard_hex)" = "$(od -An -v -tx1 <"$WORK/copied" | tr -d ' \n')" ] && return 0
        sleep 0.1
    done
    return 1
}

# Starts sway on one headless output; extra lines go into its configuration
# (e.g. "output HEADLESS-1 scale 2").
start_sway() { # [configuration lines...]
    {
        echo "xwayland disable"
        echo "output HEADLESS-1 resolution ${SWAY_SIZE:-1280x800}"
        printf '%s\n' "$@"
    } >"$WORK/sway.config"
    chmod 644 "$WORK/sway.config"
    tester_command env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$WORK/sway.config"
    "${TESTER_COMMAND[@]}" >"$WORK/sway.log" 2>&1 &
    SWAYPID=$!
    local socket=""
    for _ in $(seq 1 100); do
        socket=$(find "$RUNTIME" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
        [ -n "$socket" ] && [ -n "$(find "$RUNTIME" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -print -quit)" ] && break
        kill -0 "$SWAYPID" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$socket" ] || fail "sway did not start: $(tail -n 3 "$WORK/sway.log")"
    SWAYSOCK=$socket
    WAYLAND_DISPLAY=$(basename "$(find "$RUNTIME" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -print -quit)")
    for _ in $(seq 1 50); do
        as_tester swaymsg -t get_outputs >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "sway does not answer on $SWAYSOCK"
}

# Ends sway (and the program's session with it).
stop_sway() {
    [ -n "$COPYPID" ] && kill "$COPYPID" 2>/dev/null
    [ -n "$HOLDPID" ] && kill "$HOLDPID" 2>/dev/null
    [ -n "$SWAYPID" ] && kill "$SWAYPID" 2>/dev/null
    wait "$SWAYPID" 2>/dev/null
    SWAYPID="" HOLDPID="" COPYPID="" SWAYSOCK="" WAYLAND_DISPLAY=""
    rm -f "$RUNTIME"/wayland-* "$RUNTIME"/sway-ipc.*
}

# A virtual keyboard that is the seat's keyboard when the program binds, as
# a desktop has one: SDL takes the keymap for granted.
hold_keyboard() {
    [ -n "$HOLDPID" ] && kill "$HOLDPID" 2>/dev/null
    tester_command wtype -s 3600000 x
    "${TESTER_COMMAND[@]}" >/dev/null 2>&1 &
    HOLDPID=$!
    for _ in $(seq 1 50); do
        as_tester swaymsg -t get_inputs 2>/dev/null | grep -q '"type": "keyboard"' && return 0
        sleep 0.1
    done
    fail "no virtual keyboard"
}

# True once the seat has no keyboard (within 5 s).
no_keyboard() {
    for _ in $(seq 1 50); do
        as_tester swaymsg -t get_inputs 2>/dev/null | grep -q '"type": "keyboard"' || return 0
        sleep 0.1
    done
    return 1
}

# Ends the held virtual keyboard; true once the seat has none.
release_keyboard() {
    [ -n "$HOLDPID" ] && kill "$HOLDPID" 2>/dev/null && wait "$HOLDPID" 2>/dev/null
    HOLDPID=""
    no_keyboard
}

# Starts the program as the tester in the fixture tree $WORK/tree (drive C:)
# on the Wayland driver, with a keyboard on the seat as a desktop has one;
# leading words run before it (NAME=value ...).
start_wayland_program() {
    hold_keyboard
    launch_wayland_program "$@"
}

# The same, whatever the seat holds.
launch_wayland_program() {
    (cd "$WORK/tree" && exec setpriv --reuid="$TESTER" --regid="$TESTER" --clear-groups \
        env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$RUNTIME" \
        WAYLAND_DISPLAY="$WAYLAND_DISPLAY" LSAN_OPTIONS="$LSAN_OPTIONS" \
        QOR_DISPLAY=wayland QOR_DRIVES="C=$WORK/tree" QOR_WINDIR="$WORK/windir" "$@" "$BIN") \
        >"$WORK/program.log" 2>&1 &
    APID=$!
}

views() { as_tester swaymsg -t get_tree 2>/dev/null | python3 "$VIEWS"; }

# Waits up to 5 s for a floating view of the program (a message box) and
# prints its line of `views`; nothing when none came.
floating_box() {
    local box=""
    for _ in $(seq 1 50); do
        box=$(views | awk -F'\t' '$2 == "floating" && $6 == "QOR-Suchmaschine 2.0"' | head -n 1)
        [ -n "$box" ] && break
        sleep 0.1
    done
    printf '%s' "$box"
}

# Waits for a view whose name matches and puts its line of `views` into the
# variable named first.
wait_view() { # variable, regex
    local line
    for _ in $(seq 1 100); do
        line=$(views | awk -F'\t' -v re="$2" '$6 ~ re' | head -n 1)
        if [ -n "$line" ]; then
            printf -v "$1" '%s' "$line"
            return 0
        fi
        program_alive || fail "the program ended before a window named '$2' appeared"
        sleep 0.1
    done
    fail "no window named '$2' appeared"
}

# True once no view's name matches (within 10 s).
view_gone() { # regex
    for _ in $(seq 1 100); do
        views | awk -F'\t' -v re="$1" '$6 ~ re {found=1} END {exit !found}' || return 0
        sleep 0.1
    done
    return 1
}

# True once the view with this id has the keyboard (within 5 s).
view_focused() { # view id
    for _ in $(seq 1 50); do
        views | awk -F'\t' -v id="$1" '$1 == id && $3 == "focused" {f=1} END {exit !f}' && return 0
        sleep 0.1
    done
    return 1
}

field() { printf '%s' "$1" | cut -f "$2"; } # a field of a `views` line

wkeys() { as_tester wtype -d 30 "$@"; sleep 0.3; }
wtype_text() { as_tester wtype -d 30 -- "$1"; sleep 0.3; }
alt() { wkeys -M alt -k "$1" -m alt; }

# The Wayland clipboard as hex bytes (empty when it holds nothing).
wl_clipboard_hex() { as_tester timeout 5 wl-paste -n 2>/dev/null | od -An -v -tx1 | tr -d ' \n'; }

# A PNG of the whole output, or of a region ("X,Y WxH"), into the artifacts.
wl_screenshot() { # file name [region]
    as_tester grim ${2:+-g "$2"} "$RUNTIME/shot.png" && cp "$RUNTIME/shot.png" "$ARTIFACTS/$1"
}

# True once no view has this id (within 5 s).
view_gone_id() { # view id
    [ -n "$1" ] || return 1
    for _ in $(seq 1 50); do
        views | awk -F'\t' -v id="$1" '$1 == id {f=1} END {exit !f}' || return 0
        sleep 0.1
    done
    return 1
}

# Starts a headless Weston on a socket of its own: it offers no seat.
start_weston() {
    command -v weston >/dev/null || fail "weston is needed for this test"
    tester_command weston --backend=headless-backend.so --socket=wayland-weston --idle-time=0
    "${TESTER_COMMAND[@]}" >"$WORK/weston.log" 2>&1 &
    WESTONPID=$!
    for _ in $(seq 1 100); do
        [ -S "$RUNTIME/wayland-weston" ] && { WAYLAND_DISPLAY=wayland-weston; return 0; }
        kill -0 "$WESTONPID" 2>/dev/null || break
        sleep 0.1
    done
    fail "weston did not start: $(tail -n 3 "$WORK/weston.log")"
}
stop_weston() {
    [ -n "$WESTONPID" ] && kill "$WESTONPID" 2>/dev/null && wait "$WESTONPID" 2>/dev/null
    WESTONPID="" WAYLAND_DISPLAY=""
}

# The mouse: a virtual pointer of the compositor's, started before the
# program binds (as a desktop has one) and driven through a pipe.
POINTERPID=""
POINTER_DONE=0
start_pointer() {
    local tool=${QOR_E2E_POINTER:-}
    [ -x "$tool" ] || fail "the virtual pointer tool is needed (QOR_E2E_POINTER, built with the tests)"
    mkfifo -m 666 "$WORK/pointer.in"
    tester_command "$tool"
    "${TESTER_COMMAND[@]}" <"$WORK/pointer.in" >"$WORK/pointer.out" 2>&1 &
    POINTERPID=$!
    exec 7>"$WORK/pointer.in"
    for _ in $(seq 1 50); do
        grep -q '^ready$' "$WORK/pointer.out" && return 0
        kill -0 "$POINTERPID" 2>/dev/null || break
        sleep 0.1
    done
    fail "no virtual pointer: $(tail -n 2 "$WORK/pointer.out")"
}

# pointer COMMAND...: one command (move X Y, click, press, release, sleep MS),
# done once the compositor has it.
pointer() {
    echo "$*" >&7
    POINTER_DONE=$((POINTER_DONE + 1))
    for _ in $(seq 1 50); do
        [ "$(grep -c '^ok$' "$WORK/pointer.out")" -ge "$POINTER_DONE" ] && return 0
        sleep 0.05
    done
    fail "the virtual pointer did not take '$*'"
}
