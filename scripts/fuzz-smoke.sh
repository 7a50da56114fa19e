#!/usr/bin/env bash
# Fuzzes every harness for a short while (QOR_FUZZ_SECONDS, default 20), a
# few at once (QOR_FUZZ_PARALLEL, default 4), starting from the seed corpora.
# Fails when any harness finds something; its log and the input stay in
# build-fuzz/smoke/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${QOR_FUZZ_SECONDS:-20}
parallel=${QOR_FUZZ_PARALLEL:-4}
smoke=build-fuzz/smoke

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${QOR_BUILD_JOBS:-$(nproc)}" >/dev/null
rm -rf "$smoke"
mkdir -p "$smoke"

names=$(ls fuzz/corpus)
start=$(date +%s)
printf '%s\n' $names | xargs -P "$parallel" -I{} sh -c \
    'QOR_FUZZ_NO_BUILD=1 QOR_FUZZ_WORK="$1" scripts/fuzz.sh "$2" "$3" >"$1/$2.log" 2>&1 \
     || echo failed >"$1/$2.failed"' _ "$smoke" {} "$seconds" || true

status=0
for name in $names; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$smoke/$name.log" | tail -1)
    if [ -e "$smoke/$name.failed" ]; then
        status=1
        echo "fuzz-smoke: $name FAILED after ${runs:-?} runs; log $smoke/$name.log:" >&2
        tail -n 40 "$smoke/$name.log" >&2
        ls "$smoke/$name/findings" >&2 || true
    else
        echo "fuzz-smoke: $name ok, $runs runs"
    fi
done
echo "fuzz-smoke: $(($(date +%s) - start)) s"
exit $status
