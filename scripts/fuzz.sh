#!/usr/bin/env bash
# Fuzzes one harness: scripts/fuzz.sh NAME SECONDS [libFuzzer options...]
#   e.g. scripts/fuzz.sh dos_tree 600 -workers=4 -jobs=4
# NAME is a directory of fuzz/corpus. Builds the fuzz preset (clang, in
# build-fuzz/) first unless QOR_FUZZ_NO_BUILD=1. New inputs collect in
# $QOR_FUZZ_WORK/NAME/corpus (default build-fuzz/work), next to the seeds,
# which stay as they are; a finding is written there as findings/NAME-crash-...
# and ends the run with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ $# -lt 2 ]; then
    echo "usage: $0 NAME SECONDS [libFuzzer options...]" >&2
    exit 2
fi
name=$1
seconds=$2
shift 2
if [ ! -d "fuzz/corpus/$name" ]; then
    echo "fuzz: no harness $name (harnesses: $(ls fuzz/corpus | tr '\n' ' '))" >&2
    exit 2
fi

if [ "${QOR_FUZZ_NO_BUILD:-0}" != 1 ]; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "${QOR_BUILD_JOBS:-8}" --target "fuzz_$name" >/dev/null
fi

work=$(realpath -m "${QOR_FUZZ_WORK:-build-fuzz/work}")/$name
mkdir -p "$work/corpus" "$work/findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
# libFuzzer writes the logs of its jobs into the working directory. As root
# the harness runs as nobody, which owns the work directory: it builds trees
# with links in them, and nothing it does may reach beyond them.
cd "$work"
as_user=()
if [ "$(id -u)" = 0 ]; then
    chown -R 65534:65534 "$work"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work")
fi
exec "${as_user[@]}" "$root/build-fuzz/fuzz/fuzz_$name" "$work/corpus" "$root/fuzz/corpus/$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/findings/$name-" "$@"
