#!/usr/bin/env bash
# "&Lade in QOR-Basic" hands the interpreter the selected result as one
# argument, the listing's host path, also when its long name holds a blank:
# a flat search lists "Mein Listing.lst", a tree search the short path
# \BEISPI~1\W?RFEL~1.LST (8.3 names in code page 850) of "Würfel Spiel.lst".
# The interpreter is a script that writes its arguments, one a line.
source "$(dirname "$0")/lib.bash"

mkdir -p "$WORK/tree/INTERP" "$WORK/windir"
cat >"$WORK/tree/INTERP/RUN.SH" <<EOF
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a"; done >"$WORK/args.tmp" && mv "$WORK/args.tmp" "$WORK/args.txt"
EOF
chmod 755 "$WORK/tree/INTERP/RUN.SH"
printf '[QORBasic]\r\nInterpreter=C:\\INTERP\\RUN.SH\r\n' >"$WORK/windir/QORBASIC.INI"
write_listing "$WORK/tree/Mein Listing.lst" "PRINT 1"
wuerfel=$(printf 'Beispiele 1997/W\xc3\xbcrfel Spiel.lst')
write_listing "$WORK/tree/$wuerfel" "PRINT 2"

# The lines the interpreter got, once it has written them (within 5 s).
arguments() {
    for _ in $(seq 1 50); do
        [ -f "$WORK/args.txt" ] && break
        sleep 0.1
    done
    cat "$WORK/args.txt" 2>/dev/null
    rm -f "$WORK/args.txt"
}

start_x
start_program
wait_window main '^QOR-Suchmaschine 2\.0$'
check "the main window has the keyboard" has_focus "$main"

type_text "PRINT"
keys Return
keys alt+l
check "a flat result with a blank is one argument" \
    [ "$(arguments)" = "$WORK/tree/Mein Listing.lst" ]

keys alt+u # include subdirectories
keys alt+o # search again
keys alt+l
check "a tree result, a short path in code page 850, names the long file" \
    [ "$(arguments)" = "$WORK/tree/$wuerfel" ]

keys Escape
wait_exit
check "Esc ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
finish
