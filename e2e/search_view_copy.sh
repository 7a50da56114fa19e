#!/usr/bin/env bash
# The main window appears with its title and the keyboard in the search field;
# typing and Enter search (an Alt+letter in between types nothing, nor does a
# character that code page 1252 lacks); Alt+D views
# the first result; Alt+K copies the hit line to the X clipboard; Alt+B closes
# the viewer and the keyboard is back in the main window; Esc ends with exit
# code 0. Run in the long-name and in the short-name layout, which show the
# listing's name in lower and in upper case. No window manager runs.
source "$(dirname "$0")/lib.bash"

hit=$(printf '  PRINT "Gr\xfc\xdfe"')          # code page 1252 bytes in the listing
hit_utf8=$(printf '  PRINT "Gr\xc3\xbc\xc3\x9fe"') # what the X clipboard must hold
write_listing "$WORK/tree/DEMO.LST" "REM Demo" "$hit" "END"
write_listing "$WORK/tree/OTHER.LST" "REM nothing here" "END"
start_x

# mode, QOR_LFN value, name as the result list shows it
run_case() {
    local mode=$1 lfn=$2 shown=$3 main viewer
    start_program QOR_LFN="$lfn"
    wait_window main '^QOR-Suchmaschine 2\.0$'
    check "$mode: main window title" [ "$(window_title "$main")" = "QOR-Suchmaschine 2.0" ]
    check "$mode: the main window has the keyboard" has_focus "$main"

    type_text "PRI"
    keys alt+q # no control has the mnemonic Q: nothing happens, nothing is typed
    type_text "$(printf '\xce\xa9')" # an omega has no code page 1252 form: dropped
    type_text "NT"
    keys Return
    keys alt+d
    wait_window viewer '^Suche von '
    check "$mode: viewer title" [ "$(window_title "$viewer")" = "Suche von PRINT in der Datei $shown" ]
    check "$mode: the viewer has the keyboard" has_focus "$viewer"

    keys alt+k
    check "$mode: Alt+K puts the hit line on the X clipboard" \
        [ "$(clipboard_hex)" = "$(hex_of "$hit_utf8")" ]

    keys alt+b
    check "$mode: Alt+B closes the viewer" wait_gone '^Suche von '
    check "$mode: the keyboard is back in the main window" has_focus "$main"
    keys Escape
    wait_exit
    check "$mode: Esc ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
}

run_case long 1 demo.lst
run_case short 0 DEMO.LST
finish
