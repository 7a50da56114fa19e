#!/usr/bin/env bash
# Builds QOR-Suchmaschine 2.0 and starts it on the sample listings.
#
#   scripts/run.sh [--interpreter PROGRAM]
#
# Drive C: is a fresh copy of assets/listings, so the program starts in its
# root. With --interpreter, a QORBASIC.INI in a temporary Windows directory
# names PROGRAM as the QOR-Basic interpreter (the launch button appears).
# Settings of the environment (QOR_DRIVES, QOR_WINDIR, QOR_DISPLAY, QOR_LFN,
# QOR_SCREEN) given by the caller are kept, except that QOR_DRIVES is set.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QOR_BUILD_DIR:-$root/build}"
interpreter=""
while [ $# -gt 0 ]; do
  case "$1" in
    --interpreter) interpreter="${2:?--interpreter needs a program}"; shift 2 ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "run.sh: unknown argument: $1" >&2; exit 2 ;;
  esac
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_BUILD_TESTS=OFF \
  -DQOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target qor-suchmaschine

work="$(mktemp -d "${TMPDIR:-/tmp}/qor-run.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c" "$work/windows"
cp -a "$root/assets/listings/." "$work/c/"

if [ -n "$interpreter" ]; then
  interpreter="$(type -P "$interpreter" || echo "$interpreter")"
  interpreter="$(cd "$(dirname "$interpreter")" && pwd)/$(basename "$interpreter")"
  # The interpreter is named through drive I:, its own directory.
  export QOR_DRIVES="C=$work/c,I=$(dirname "$interpreter")"
  printf '[QORBasic]\r\nInterpreter=I:\\%s\r\n' "$(basename "$interpreter")" \
    >"$work/windows/QORBASIC.INI"
  export QOR_WINDIR="$work/windows"
else
  export QOR_DRIVES="C=$work/c"
fi

cd "$work/c"
"$build/src/qor-suchmaschine"
