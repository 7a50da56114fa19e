#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need.
# Idempotent: installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libfreetype-dev libfontconfig-dev libpng-dev libsdl2-dev libx11-dev
  fonts-liberation fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xclip x11-utils imagemagick util-linux openbox
  liburing-dev # files opened and read together (io_uring); without it plain system calls
  libwayland-dev libxkbcommon-dev sway wtype grim wl-clipboard weston # the Wayland e2e (headless sway, Weston) and keymaps of the tests
  python3 # helpers of the e2e scripts and the benchmark runner
  dpkg-dev file lintian desktop-file-utils appstream man-db groff-base binutils gzip strace
  ripgrep ugrep time # the search benchmark, bench/run_bench.py
  clang-14 libclang-rt-14-dev # the fuzz harnesses, scripts/fuzz-smoke.sh
  clang-format-14 # the formatting check, scripts/check-format.sh
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "install-deps: missing packages: ${missing[*]}" >&2
    echo "install-deps: run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
