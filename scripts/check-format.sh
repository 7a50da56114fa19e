#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what the repository's
# .clang-format makes of it (clang-format 14, a dry run: nothing is changed).
# `clang-format-14 -i FILE` puts a file right.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
command -v "$format" >/dev/null 2>&1 || format=clang-format
find src tests bench fuzz packaging e2e -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  sort -z | xargs -0 "$format" --dry-run --Werror
echo "check-format: every C++ file is formatted"
