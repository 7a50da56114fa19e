#!/usr/bin/env bash
# Writes the seed corpora of the harnesses (fuzz/corpus/NAME/). The seeds are
# small and kept in the repository; run this only to make them afresh.
# Inputs found while fuzzing are added to a corpus by hand, next to these.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/corpus"

seed() { # seed NAME FILE: the bytes on stdin
    mkdir -p "$1"
    cat >"$1/$2"
}
byte() { printf "\\x$(printf %02x "$1")"; }
# A dos_tree argument: its length, then its bytes.
arg() {
    byte "${#1}"
    printf '%s' "$1"
}
# A dos_tree argument that starts with the path the services gave as the Nth
# in this run, followed by these bytes.
given_arg() {
    byte $((1 + ${#2}))
    printf '\xff'
    byte $((128 + $1))
    printf '%s' "$2"
}
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }

# codepage: bytes of any kind.
printf 'plain ASCII text 0123456789' | seed codepage ascii
printf '\x80\x81\x8d\x8f\x90\x9d\x9f\xa0\xff' | seed codepage ansi-edges
printf '\xc3\xa4rger \xe2\x82\xac \xf0\x9f\x98\x80' | seed codepage utf8
printf '\xed\xa0\x80 \xf4\x90\x80\x80 \xc0\xaf \xe2\x82' | seed codepage invalid-utf8
printf 'Stra\xdfe \xc4\xd6\xdc\xe4\xf6\xfc \xff\xb5' | seed codepage case

# font_description: "Face, height, fields".
printf 'MS Sans Serif, 8,f2' | seed font_description plain
printf 'X,1,W5,E6,O7,I1,U1,S1,C2,P258,Q3,F49' | seed font_description fields
printf 'Helv, -10, 7 w-3 e+4' | seed font_description weight
printf 'X,99999999999999999999,w-99999999999,P-1' | seed font_description huge
printf 'A face name longer than thirty-one characters,8' | seed font_description long-face
printf 'A\0B,1' | seed font_description nul

# drive_map: QOR_DRIVES texts.
printf 'C=/' | seed drive_map default
printf 'c=/tmp, D = /usr ,E=' | seed drive_map blanks
printf 'C=relative/dir,C=/other,d=./x/../y' | seed drive_map relative
printf '=,,==,Z=/,a=/,1=/,CC=/x, D=' | seed drive_map odd

# short_names: host names separated by '/'.
printf 'README.LST/readme.lst/ReadMe.Lst' | seed short_names case-twins
printf '\xe2\x82\xac.LST/\xe2\x82\xac~1.LST/_~1.LST/_.lst' | seed short_names euro
printf 'projekt datei.lst/PROJEK~1.LST/projekt notizen.lst' | seed short_names aliases
printf ' .lst/.../..x/a.b.c/trailing./verylongname.text/~' | seed short_names dots
printf '\xe4rger.lst/\xc3\xa4rger.lst/back\\slash.lst/back_slash.lst' | seed short_names latin1

# profile: what to ask, section, key and default each with a NUL, the text.
{ byte 0; printf 'QORBasic\0Interpreter\0none\0[QORBasic]\nInterpreter=C:\\TOOLS\\QBASIC.EXE\n'; } |
    seed profile value
{ byte 1; printf 'qorbasic\0\0\0[QORBasic]\r\nA=1\r\n  B = two  \r\n;C=3\r\n[other]\r\nD=4\r\n'; } |
    seed profile keys
{ byte 2; printf '\0\0\0[one]\n[ two ]\n[three\nk=v\n[]\n'; } | seed profile sections
{ byte 0; printf 'sec\0key\0a default value longer than some of the buffers\0[sec]\nother=1\n'; } |
    seed profile default
{ byte 16; printf 'SEC\0KEY\0\0[sec]\nkey='; repeat v 300; printf '\n'; } | seed profile long-value

# listing_scan: flags, failure offset (16 bits), search string and NUL, listing.
{ byte 1; byte 0; byte 0; printf 'PRINT\0'; printf '10 PRINT "HALLO"\r\n20 GOTO 10\r\n\x1a'; } |
    seed listing_scan match-case
{ byte 2; byte 0; byte 0; printf 'print\0'; printf '10 Print "\xc4rger"\n20 END'; } |
    seed listing_scan ignore-case
{ byte 5; byte 0; byte 8; printf 'X\0'; repeat a 2500; printf 'X\n'; } | seed listing_scan read-fails
{ byte 1; byte 0; byte 0; printf 'X\r\0'; repeat a 260; printf 'X\r'; repeat b 10; printf 'X\r\n'; } |
    seed listing_scan pieces
{ byte 3; byte 0; byte 0; printf '\xe4\0'; printf '\xc4rger\n\x1a\x1a'; } | seed listing_scan end-marks

# dos_tree: a mode byte (1: short names only), then operations:
# 0 open (flags), 1 find (flags, attributes), 2 change directory, 3 7160h
# (form), 4 select disk, 5 host path and back, 6 current directory.
find_op() { byte 1; byte 1; byte 55; arg "$1"; }
{ byte 0; find_op 'C:\*.*'; find_op 'C:\Sub Dir\*.*'; find_op 'C:\SUB\*.*'; find_op 'C:\sub\*.*'; } |
    seed dos_tree root
{
    byte 0
    byte 2; arg 'C:\deep\level 1 of a deep tree\level 2 of a deep tree'
    find_op '*.*'; find_op 'level 3 of a deep tree\*.*'
    byte 3; byte 2; arg 'level 3 of a deep tree\level 4 of a deep tree\level 5 of a deep tree'
    byte 6; byte 0
} | seed dos_tree deep
{ byte 1; find_op 'C:\*.*'; byte 0; byte 0; arg 'C:\README~1.LST'; byte 0; byte 128; arg 'readme.lst'; } |
    seed dos_tree short-names
{
    byte 0
    find_op 'C:\UP\*.*'; find_op 'C:\OUTREL\*.*'; find_op 'C:\CHAIN1\*.*'
    byte 2; arg 'C:\indir\back\chain1'
    byte 5; arg 'C:\up\second\D FILE.LST'
    byte 3; byte 1; arg 'C:\outfile.lst'
} | seed dos_tree links
{ byte 0; find_op 'C:\twins\*.*'; byte 3; byte 2; arg 'C:\twins\_.lst'; byte 5; arg 'C:\twins\_~1.LST'; } |
    seed dos_tree twins
{
    byte 0
    find_op 'C:\*.*'
    for n in 3 7 11 19 23 31 37 41; do
        byte 2; given_arg $n ''
        byte 1; byte 0; byte 55; given_arg $n '\*.*'
        byte 3; byte 2; given_arg $n ''
        byte 3; byte 1; given_arg $n ''
        byte 5; given_arg $n ''
    done
} | seed dos_tree given-paths
{ byte 0; byte 4; byte 3; find_op '*.*'; byte 2; arg 'sub'; byte 6; byte 4; byte 6; byte 0; byte 4; byte 30; } |
    seed dos_tree drives

# launch: an interpreter length byte, then host names separated by NUL.
printf '\x18\tother.lst\0-e x.lst\0A -e B.lst' | seed launch tabs-dashes
{ byte 99; repeat A 200; printf ' -e '; repeat B 32; printf '.lst'; } | seed launch long-name
printf '\x05; rm -rf x $(touch P) `id` "q" '"'"'s'"'"'.lst\0\xe4\xfc\xff\xfe name.lst' |
    seed launch shell-and-bytes
printf '\x00 lead blank.lst\0trail blank.lst \0--.lst' | seed launch blanks
