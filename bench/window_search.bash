#!/usr/bin/env bash
# The tree search through the real window: the program on the sdl backend
# under Xvfb, the search string typed, the subdirectories box checked, Enter
# pressed; the CPU time of the program (all its threads) from Enter until it
# is idle again, and the wall time until its last busy moment. Beside it the
# same search headless in the real main window (`search_tree --once`), so that
# the ratio shows what the window adds, and grep -rlF and rg -j1 on the same
# tree in the same rounds (one thread each, LC_ALL=C, the commands of
# run_bench.py). Prints one line per round and the medians; checks nothing.
#
#   bash bench/window_search.bash BUILD_DIR CORPUS_DIR [rounds]
#
# CORPUS_DIR is a tree made by make_corpus (kept outside the project). The
# search matches case (the box is checked at start) for "QorTreffer", as
# search_tree's case mode does; the hits of both are printed.
# QOR_BENCH_CPUS (default 8) pins the program, QOR_E2E_WM runs a window
# manager (e.g. "openbox --sm-disable"). QOR_BENCH_DISPLAY=wayland runs it
# in a headless sway instead (no X server; the program as an unprivileged
# user on the Wayland driver, keys through wtype), as the Wayland
# end-to-end tests do; the corpus must be readable for that user.
#
#   bash bench/window_search.bash BUILD_DIR CORPUS_DIR [rounds] wall|first
#
# measures instead what a user waits for with every core: the program with
# its default threads, the wall time from Enter until it is idle again with
# the count on screen (enter_to_idle.py, polling the program's CPU clock),
# with the listings in the page cache and evicted before each run, beside rg
# with its default threads (its whole run) under the same conditions. The
# searches of `wall` follow each other in one program, as a user's do; with
# `first` each is the first search of a program started for it.
set -uo pipefail

USAGE="usage: $0 BUILD_DIR CORPUS_DIR [rounds] [cpu|wall|first]"
BUILD=$(realpath "${1:?$USAGE}") || exit 1
CORPUS=$(realpath "${2:?$USAGE}") || exit 1
ROUNDS=${3:-5}
MODE=${4:-cpu}
case "$MODE" in cpu | wall | first) ;; *) echo "$USAGE" >&2 && exit 2 ;; esac
CPUS=${QOR_BENCH_CPUS:-8}
export QOR_E2E_LIMIT=$((120 + ROUNDS * 60))
# wall and first keep the default threads unless QOR_THREADS is given.
if [ "$MODE" = cpu ]; then export QOR_THREADS=1; fi
source "$(dirname "$0")/../e2e/lib.bash" "$BUILD/src/qor-suchmaschine"
DISPLAY_KIND=${QOR_BENCH_DISPLAY:-x11}
case "$DISPLAY_KIND" in x11 | wayland) ;; *) fail "QOR_BENCH_DISPLAY is x11 or wayland" ;; esac
if [ "$DISPLAY_KIND" = wayland ]; then
    source "$(dirname "$0")/../e2e/wayland.bash"
    VIEWS="$(dirname "$0")/../e2e/sway_views.py" # the helper beside the tests
fi

# CPU of the program in nanoseconds: every thread it has now.
cpu_ns() {
    local sum=0 t v
    for t in /proc/"$APID"/task/*/schedstat; do
        read -r v _ <"$t" 2>/dev/null && sum=$((sum + v))
    done
    echo "$sum"
}
now_ns() { date +%s%N; }

# Waits until the program has used less than 2 ms of CPU in 300 ms; prints
# "CPU_NS WALL_NS" counted from the given start to its last busy sample.
until_idle() { # start cpu, start wall
    local last_cpu=$1 last_wall=$2 quiet=0 c
    last_busy_cpu=$1
    last_busy_wall=$2
    while [ "$quiet" -lt 6 ]; do
        sleep 0.05
        c=$(cpu_ns)
        if [ $((c - last_cpu)) -gt 333333 ]; then
            quiet=0
            last_busy_cpu=$c
            last_busy_wall=$(now_ns)
        else
            quiet=$((quiet + 1))
        fi
        last_cpu=$c
        program_alive || fail "the program ended"
    done
    echo "$((last_busy_cpu - $1)) $((last_busy_wall - $2))"
}

# CPU seconds (user + system) of one run of a peer, pinned as the program.
# The peer's own usage from its wait: the interpreter's children total would
# also hold whatever ran before it in its process (a python3 launcher that
# is a shell script, as pyenv's, runs commands first and then execs).
peer_cpu() {
    LC_ALL=C taskset -c "$CPUS" python3 -c '
import os, subprocess, sys
child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, _, r = os.wait4(child.pid, 0)
print("%.4f" % (r.ru_utime + r.ru_stime))' "$@"
}
grep_peer() {
    peer_cpu grep -r -l -F "--include=*.[lL][sS][tT]" "--exclude=.*" "--exclude-dir=.*" QorTreffer "$CORPUS"
}
# rg's search as run_bench.py runs it: the listings (*.lst in any case), no
# hidden names, every byte read as text, no ignore files.
RG_SEARCH=(-l -F --no-ignore -a "--iglob=*.lst" "--iglob=!.*" QorTreffer "$CORPUS")
rg_peer() { peer_cpu rg -j1 "${RG_SEARCH[@]}"; }

# Wall seconds of one whole run of rg with its default threads, pinned as the
# program.
rg_wall() {
    LC_ALL=C python3 -c '
import subprocess, sys, time
t = time.monotonic()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print("%.4f" % (time.monotonic() - t))' taskset -c "$CPUS" rg "${RG_SEARCH[@]}"
}

# Another CPU than the program's for the poller: the highest one not in $CPUS.
poller_cpu() {
    python3 -c '
import os, sys
def cpus_in(cpu_list):  # "10-14,16": taskset -c form
    cpus = set()
    for item in cpu_list.split(","):
        first, _, last = item.partition("-")
        cpus |= set(range(int(first), int(last or first) + 1))
    return cpus
free = sorted(os.sched_getaffinity(0) - cpus_in(sys.argv[1]))
print(free[-1] if free else min(os.sched_getaffinity(0)))' "$CPUS"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The program in the corpus (drive C:), the string typed, the subdirectories
# box checked and the keyboard on it (no caret blinks while it is measured).
open_program() {
    if [ "$DISPLAY_KIND" = wayland ]; then
        hold_keyboard
        (cd "$CORPUS" && exec taskset -c "$CPUS" setpriv --reuid="$TESTER" --regid="$TESTER" \
            --clear-groups env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$RUNTIME" \
            WAYLAND_DISPLAY="$WAYLAND_DISPLAY" ${QOR_THREADS:+QOR_THREADS="$QOR_THREADS"} \
            QOR_DISPLAY=wayland QOR_DRIVES="C=$CORPUS" QOR_WINDIR="$WORK/windir" "$BIN") \
            >"$WORK/program.log" 2>&1 &
        APID=$!
        wait_view main '^QOR-Suchmaschine 2\.0$'
        view_focused "$(field "$main" 1)" || fail "the main window did not get the keyboard"
        wtype_text "QorTreffer"
        alt u
        sleep 1
        return
    fi
    (cd "$CORPUS" && exec env QOR_DISPLAY=sdl SDL_VIDEODRIVER=x11 QOR_DRIVES="C=$CORPUS" \
        QOR_WINDIR="$WORK/windir" taskset -c "$CPUS" "$BIN") >"$WORK/program.log" 2>&1 &
    APID=$!
    wait_window main '^QOR-Suchmaschine 2\.0$'
    has_focus "$main" || fail "the main window did not get the keyboard"
    type_text "QorTreffer"
    keys alt+u
    sleep 1
}

# Return, Escape and a picture of the window on the display in use.
press_return_command() {
    if [ "$DISPLAY_KIND" = wayland ]; then
        # Return 0.4 s after the virtual keyboard's keymap, which is not
        # counted (enter_to_idle.py --settle).
        tester_command wtype -s 400 -k Return
        RETURN_COMMAND=("${TESTER_COMMAND[@]}")
        SETTLE=(--settle 250)
    else
        RETURN_COMMAND=(xdotool key Return)
        SETTLE=()
    fi
}
press_escape() { if [ "$DISPLAY_KIND" = wayland ]; then wkeys -k Escape; else keys Escape; fi; }
picture() { if [ "$DISPLAY_KIND" = wayland ]; then wl_screenshot window-search.png; else screenshot "$main" window-search.png; fi; }

# One search through the window in wall mode, its seconds into WALL; `first`
# runs it in a program started for it, after the cache step given (warm or
# evict), so that the program's directory cache is as empty as at a start.
window_wall() { # warm|evict
    [ "$MODE" = first ] && open_program
    "$BUILD/bench/page_cache" "$1" "$CORPUS" >/dev/null
    press_return_command
    read -r WALL CPU < <(taskset -c "$POLLER" python3 "$(dirname "$0")/enter_to_idle.py" "$APID" \
        "${SETTLE[@]}" -- "${RETURN_COMMAND[@]}" | sed -n 's/^wall=\([0-9.]*\) cpu=\([0-9.]*\)$/\1 \2/p')
    [ -n "$WALL" ] || fail "no time measured"
    if [ "$MODE" = first ]; then
        picture
        press_escape
        wait_exit
    fi
}

if [ "$DISPLAY_KIND" = wayland ]; then
    [ "$MODE" != cpu ] || fail "the cpu mode runs on X11 only"
    start_sway
else
    start_x 1024x768
fi
mkdir -p "$WORK/windir"
[ "$MODE" = first ] || open_program

if [ "$MODE" != cpu ]; then
    POLLER=$(poller_cpu)
    CACHE="$BUILD/bench/page_cache"
    for f in warm cold rgwarm rgcold cpu headless; do : >"$WORK/$f"; done
    for round in $(seq 0 "$ROUNDS"); do
        window_wall warm && w=$WALL && c=$CPU
        h=$(taskset -c "$CPUS" "$BUILD/bench/search_tree" --once "$CORPUS" case |
            sed -n 's/^cpu=\([0-9.]*\) .*/\1/p')
        r=$(rg_wall)
        window_wall evict && wc=$WALL
        "$CACHE" evict "$CORPUS" >/dev/null
        rc=$(rg_wall)
        [ "$round" = 0 ] && continue # the warm-up
        echo "round $round: window warm $w s ($c s CPU, headless $h s CPU), rg $r s; cold: window $wc s, rg $rc s"
        echo "$c" >>"$WORK/cpu" && echo "$h" >>"$WORK/headless"
        echo "$w" >>"$WORK/warm" && echo "$r" >>"$WORK/rgwarm"
        echo "$wc" >>"$WORK/cold" && echo "$rc" >>"$WORK/rgcold"
    done
    hits=$(LC_ALL=C rg "${RG_SEARCH[@]}" | wc -l)
    awk -v w="$(median <"$WORK/warm")" -v r="$(median <"$WORK/rgwarm")" \
        -v wc="$(median <"$WORK/cold")" -v rc="$(median <"$WORK/rgcold")" -v d="$CORPUS" -v n="$hits" \
        -v c="$(median <"$WORK/cpu")" -v h="$(median <"$WORK/headless")" -v t="${QOR_THREADS:-default}" 'BEGIN {
        printf "%s (%d listings with a hit): median wall, threads %s, '"$DISPLAY_KIND"', Enter to idle ('"$MODE"') / rg: warm %.4f / %.4f s (%.2f), cold %.4f / %.4f s (%.2f); CPU warm: window %.4f s, headless %.4f s (%.2f)\n",
               d, n, t, w, r, w / r, wc, rc, wc / rc, c, h, c / h }'
    if [ "$MODE" = wall ]; then
        picture
        press_escape
        wait_exit
    fi
    pass "measured"
    finish
fi

: >"$WORK/window" && : >"$WORK/headless" && : >"$WORK/grep" && : >"$WORK/rg"
for round in $(seq 0 "$ROUNDS"); do
    c0=$(cpu_ns)
    w0=$(now_ns)
    timeout 10 xdotool key Return
    read -r cpu wall < <(until_idle "$c0" "$w0")
    h=$(taskset -c "$CPUS" "$BUILD/bench/search_tree" --once "$CORPUS" case |
        sed -n 's/^cpu=\([0-9.]*\) .*hits=\([0-9]*\).*/\1 \2/p')
    g=$(grep_peer)
    r=$(rg_peer)
    [ "$round" = 0 ] && continue # the warm-up: the corpus into the page cache
    read -r hcpu hits <<<"$h"
    awk -v r="$round" -v c="$cpu" -v w="$wall" -v h="$hcpu" -v n="$hits" -v g="$g" -v rg="$r" 'BEGIN {
        printf "round %d: window %.3f s CPU (%.3f s wall), headless %.3f s CPU, ratio %.2f, %d hits; grep %.3f, rg -j1 %.3f\n",
               r, c / 1e9, w / 1e9, h, c / 1e9 / h, n, g, rg }'
    echo "$cpu" >>"$WORK/window"
    echo "$hcpu" >>"$WORK/headless"
    echo "$g" >>"$WORK/grep"
    echo "$r" >>"$WORK/rg"
done
screenshot "$main" window-search.png
mw=$(median <"$WORK/window")
mh=$(median <"$WORK/headless")
mg=$(median <"$WORK/grep")
mr=$(median <"$WORK/rg")
awk -v c="$mw" -v h="$mh" -v g="$mg" -v r="$mr" -v d="$CORPUS" 'BEGIN {
    printf "%s: median window %.3f s CPU, headless %.3f s CPU, window/headless %.2f; grep %.3f, rg -j1 %.3f; window/grep %.2f, window/rg %.2f\n",
           d, c / 1e9, h, c / 1e9 / h, g, r, c / 1e9 / g, c / 1e9 / r }'
keys Escape
wait_exit
pass "measured"
finish
