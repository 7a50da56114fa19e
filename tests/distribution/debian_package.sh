#!/usr/bin/env bash
# cpack -G DEB: the package is built, lintian finds no error in it, its
# dependencies come from the binary and name the fonts, it holds the
# installed tree, and the program unpacked from it starts headless on the
# unpacked sample listings.
#   debian_package.sh PROGRAM BUILD-DIRECTORY
source "$(dirname "$0")/../../e2e/lib.bash"

BUILD=${2:?usage: $0 PROGRAM BUILD-DIRECTORY}
ID=org.qor_suchmaschine.qor_suchmaschine

(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/package") \
    >"$WORK/cpack.log" 2>&1 || fail "cpack failed: $(tail -n 5 "$WORK/cpack.log")"
DEB=$(ls "$WORK"/package/qor-suchmaschine_*.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || fail "no package was made: $(tail -n 5 "$WORK/cpack.log")"
pass "cpack made $(basename "$DEB"), $(stat -c %s "$DEB") bytes"

depends=$(dpkg-deb -f "$DEB" Depends)
echo "    Depends: $depends"
check "it depends on the fonts" grep -q 'fonts-liberation | fonts-dejavu-core' <<<"$depends"
for lib in libc6 libsdl2-2.0-0 libfreetype6 libfontconfig1 libstdc++6 liburing2; do
    check "dpkg-shlibdeps found $lib" grep -q "\b$lib (>=" <<<"$depends"
done
check "the package is named qor-suchmaschine" [ "$(dpkg-deb -f "$DEB" Package)" = qor-suchmaschine ]

lintian --allow-root --display-info --tag-display-limit 0 "$DEB" >"$WORK/lintian.txt" 2>&1
sed 's/^/    lintian: /' "$WORK/lintian.txt"
check "lintian finds no error" [ "$(grep -c '^E: ' "$WORK/lintian.txt")" = 0 ]

dpkg-deb -c "$DEB" | awk '{print $6}' >"$WORK/contents"
for f in ./usr/bin/qor-suchmaschine ./usr/bin/qor-suchmaschine-samples \
    ./usr/share/applications/$ID.desktop ./usr/share/metainfo/$ID.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/qor-suchmaschine.png \
    ./usr/share/man/man1/qor-suchmaschine.1.gz ./usr/share/doc/qor-suchmaschine/copyright \
    ./usr/share/qor-suchmaschine/listings/HALLO.LST; do
    check "the package holds $f" grep -qxF "$f" "$WORK/contents"
done

ROOT=$WORK/root
dpkg-deb -x "$DEB" "$ROOT" || fail "dpkg-deb -x failed"
UNPACKED=$ROOT/usr/bin/qor-suchmaschine
SAMPLES=$ROOT/usr/share/qor-suchmaschine/listings
check "the unpacked program is stripped" [ "$(readelf -S --wide "$UNPACKED" | grep -c '\.symtab')" = 0 ]
check "the unpacked program answers --version" grep -qx 'QOR-Suchmaschine 2.0' <("$UNPACKED" --version)

# Headless on the unpacked samples: it starts, fills its lists from drive C:,
# waits once, is closed and ends with 0. Where strace can watch, it shows that
# the samples' directory was read.
trace=()
strace -f -o /dev/null true 2>/dev/null && trace=(strace -f -e trace=openat -o "$WORK/trace")
rc=0
(cd "$SAMPLES" && exec timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY QOR_DISPLAY=headless \
    QOR_DRIVES="C=$SAMPLES" QOR_WINDIR="$WORK" "${trace[@]}" "$UNPACKED") \
    >"$WORK/out" 2>"$WORK/err" </dev/null || rc=$?
check "the unpacked program runs headless on the samples and ends with 0 (got $rc)" [ "$rc" = 0 ]
check "without a word on stdout or stderr" [ ! -s "$WORK/out" -a ! -s "$WORK/err" ]
if [ ${#trace[@]} -gt 0 ]; then
    check "it read the samples' directory" grep -qF "\"$SAMPLES\"" "$WORK/trace"
else
    echo "    (strace cannot watch here; the read of the samples is not checked)"
fi
rc=0
(cd "$WORK" && exec timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY QOR_DISPLAY=headless \
    TMPDIR="$WORK" "$ROOT/usr/bin/qor-suchmaschine-samples") >"$WORK/out" 2>"$WORK/err" || rc=$?
check "the unpacked launcher finds the unpacked samples and ends with 0 (got $rc)" \
    [ "$rc" = 0 -a ! -s "$WORK/err" ]
finish
