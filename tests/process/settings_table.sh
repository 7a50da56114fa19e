#!/usr/bin/env bash
# One table of settings: every QOR_ variable the source reads is in --help
# (which is made from the table), in the manual page's ENVIRONMENT and in
# the README's list, and none of those names a variable the source does not
# read.
source "$(dirname "$0")/../../e2e/lib.bash"

SOURCE=$(realpath "$(dirname "$0")/../..")

# Every "QOR_NAME" string of the source is a variable it reads (messages
# carry the name with more text, e.g. "QOR_SCALE=").
grep -rhoE '"QOR_[A-Z0-9_]+"' "$SOURCE/src" | tr -d '"' | sort -u >"$WORK/read"
check "the source reads some QOR_ variables" [ "$(wc -l <"$WORK/read")" -gt 3 ]
# Nor may a variable be read by a name made at run time.
check "every getenv names its variable" [ -z "$(grep -rnE 'getenv\("QOR_"|"QOR_" *\+' "$SOURCE/src")" ]

"$BIN" --help | sed -n '/^Settings:$/,/^$/p' | grep -oE '^  QOR_[A-Z0-9_]+' | tr -d ' ' |
    sort -u >"$WORK/help"
sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$SOURCE/packaging/qor-suchmaschine.1" |
    grep -A1 -x '\.TP' | grep -oE '^\.B QOR_[A-Z0-9_]+$' | sed 's/^\.B //' | sort -u >"$WORK/man"
grep -oE '^\| `QOR_[A-Z0-9_]+` \|' "$SOURCE/README.md" | grep -oE 'QOR_[A-Z0-9_]+' |
    sort -u >"$WORK/readme"

for list in help man readme; do
    missing=$(comm -23 "$WORK/read" "$WORK/$list" | tr '\n' ' ')
    extra=$(comm -13 "$WORK/read" "$WORK/$list" | tr '\n' ' ')
    check "$list names every variable read (missing: ${missing:-none})" [ -z "$missing" ]
    check "$list names no variable that is not read (extra: ${extra:-none})" [ -z "$extra" ]
done
echo "    read: $(tr '\n' ' ' <"$WORK/read")"
finish
