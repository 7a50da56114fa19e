#!/usr/bin/env bash
# cmake --install: every file in its place under the prefix, the desktop
# entry and the metainfo pass their validators, the manual page renders
# without warnings, the icon is there at each size, the launcher starts the
# program on a copy of the samples, and an install keeps or strips the
# program's symbols as the build type promises.
#   install_tree.sh PROGRAM BUILD-DIRECTORY BUILD-TYPE
source "$(dirname "$0")/../../e2e/lib.bash"

BUILD=${2:?usage: $0 PROGRAM BUILD-DIRECTORY BUILD-TYPE}
BUILD_TYPE=${3?usage: $0 PROGRAM BUILD-DIRECTORY BUILD-TYPE}
SOURCE=$(realpath "$(dirname "$0")/../..")
ID=org.qor_suchmaschine.qor_suchmaschine
ROOT=$WORK/root
P=$ROOT/usr

cmake --install "$BUILD" --prefix "$P" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n 5 "$WORK/install.log")"

for f in bin/qor-suchmaschine bin/qor-suchmaschine-samples \
    share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
    share/man/man1/qor-suchmaschine.1.gz share/man/man1/qor-suchmaschine-samples.1.gz \
    share/doc/qor-suchmaschine/copyright share/doc/qor-suchmaschine/changelog.gz; do
    check "$f is installed" [ -s "$P/$f" ]
done
check "the program is executable" [ -x "$P/bin/qor-suchmaschine" ]
check "the launcher is executable" [ -x "$P/bin/qor-suchmaschine-samples" ]
check "the launcher's manual page is the program's" \
    [ "$(readlink "$P/share/man/man1/qor-suchmaschine-samples.1.gz")" = qor-suchmaschine.1.gz ]
check "the sample listings, all of them" diff -r "$SOURCE/assets/listings" "$P/share/qor-suchmaschine/listings"
check "the licence names MIT (Expat) and its holder" \
    grep -qx 'Copyright: 2026 The QOR-Suchmaschine developers' "$P/share/doc/qor-suchmaschine/copyright"

for size in 16 32 48 64 128 256; do
    icon=$P/share/icons/hicolor/${size}x$size/apps/qor-suchmaschine.png
    check "the icon at $size px" grep -q "PNG image data, $size x $size, 8-bit/color RGBA" \
        <(file -b "$icon")
done

desktop=$P/share/applications/$ID.desktop
check "desktop-file-validate passes" desktop-file-validate "$desktop"
check "the desktop entry starts the program on a directory" grep -qx 'Exec=qor-suchmaschine %f' "$desktop"
check "the desktop entry takes directories" grep -qx 'MimeType=inode/directory;' "$desktop"
check "the desktop entry's icon is the theme's" grep -qx 'Icon=qor-suchmaschine' "$desktop"
check "the window class is the program's file name" grep -qx 'StartupWMClass=qor-suchmaschine' "$desktop"
check "German name and comment" grep -q '^Comment\[de\]=' "$desktop"
check "Categories=Development;" grep -qx 'Categories=Development;' "$desktop"
check "appstreamcli validate passes" appstreamcli validate --no-net "$P/share/metainfo/$ID.metainfo.xml"
check "appstreamcli validate-tree passes (entry, metainfo and icon together)" \
    appstreamcli validate-tree --no-net "$ROOT"
check "the metainfo names the licence" grep -q '<project_license>MIT</project_license>' \
    "$P/share/metainfo/$ID.metainfo.xml"

page=$P/share/man/man1/qor-suchmaschine.1.gz
MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" >"$WORK/man.txt" 2>"$WORK/man.err"
check "man --warnings renders it without a word on stderr" [ ! -s "$WORK/man.err" ]
zcat "$page" | groff -man -ww -z 2>"$WORK/groff.err"
check "groff -ww finds nothing to warn of" [ ! -s "$WORK/groff.err" ]
cat "$WORK/man.err" "$WORK/groff.err" >&2
for section in SYNOPSIS OPTIONS SETTINGS ENVIRONMENT FILES "EXIT STATUS" LIMITS; do
    check "the manual page has $section" grep -qx "$section" "$WORK/man.txt"
done
for name in QOR_DRIVES QOR_LFN QOR_WINDIR QOR_DISPLAY QOR_SCALE QOR_SCREEN QORBASIC.INI 5001; do
    check "the manual page tells of $name" grep -q "$name" "$WORK/man.txt"
done

# The launcher: a fresh copy of the samples as C:, removed again; the
# arguments and the exit code go through.
mkdir -p "$WORK/tmp"
rc=0
(cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY QOR_DISPLAY=headless TMPDIR="$WORK/tmp" \
    timeout 60 "$P/bin/qor-suchmaschine-samples") >"$WORK/out" 2>"$WORK/err" || rc=$?
check "the launcher runs the program and ends with 0 (got $rc)" [ "$rc" = 0 ]
check "drive C: was there (no warning)" [ ! -s "$WORK/err" ]
check "the copy is removed" [ -z "$(ls -A "$WORK/tmp")" ]
cat "$WORK/err" >&2
check "the launcher passes --version on" grep -qx 'QOR-Suchmaschine 2.0' \
    <("$P/bin/qor-suchmaschine-samples" --version)
rc=0
TMPDIR="$WORK/tmp" "$P/bin/qor-suchmaschine-samples" --bogus 2>/dev/null || rc=$?
check "and the program's exit code back (got $rc)" [ "$rc" = 2 ]

# A plain install of a Release build is stripped; of any other build type it
# keeps what the build made (a symbol table at least, with -g the debug
# information too).
symbols() { readelf -S --wide "$1" | grep -c -e '\.symtab' -e '\.debug_info'; }
if [ "$BUILD_TYPE" = Release ]; then
    check "a plain install of a Release build is stripped" [ "$(symbols "$P/bin/qor-suchmaschine")" = 0 ]
else
    check "a plain install of a ${BUILD_TYPE:-plain} build keeps the build's symbols" \
        [ "$(symbols "$P/bin/qor-suchmaschine")" -gt 0 ]
fi
cmake --install "$BUILD" --config Release --prefix "$WORK/release" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install --config Release failed: $(tail -n 5 "$WORK/install.log")"
check "a Release install is stripped" [ "$(symbols "$WORK/release/bin/qor-suchmaschine")" = 0 ]
finish
