#!/usr/bin/env bash
# The program on native Wayland under a headless sway, no X server: the main
# window maps with its title and the desktop entry's app id and is painted;
# typing and Enter search; Alt+D views the hit; Alt+K puts the hit line on
# the Wayland clipboard; Alt+B closes the viewer; the Info box is a toplevel
# whose parent is the main window (sway floats it above); Esc ends with exit
# code 0; text another program put on the clipboard is pasted into the
# search field. Writes wayland-main-window.png.
LIMIT=${QOR_E2E_LIMIT:-60}
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/wayland.bash"
SOURCE=$(realpath "$(dirname "$0")/..")

hit=$(printf '  PRINT "Gr\xfc\xdfe"')          # code page 1252 bytes in the listing
hit_utf8=$(printf '  PRINT "Gr\xc3\xbc\xc3\x9fe"') # what the clipboard must hold
write_listing "$WORK/tree/DEMO.LST" "REM Demo" "$hit" "END"
write_listing "$WORK/tree/OTHER.LST" "REM nothing here" "END"
start_sway
start_program_and_wait() {
    start_wayland_program
    wait_view main '^QOR-Suchmaschine 2\.0$'
}
start_program_and_wait
entry=$(basename "$SOURCE"/packaging/*.desktop .desktop)
check "the app id ($(field "$main" 4)) is the desktop entry's name ($entry)" \
    [ "$(field "$main" 4)" = "$entry" ]
check "the main window has the keyboard" view_focused "$(field "$main" 1)"

wtype_text "PRI"
alt q # no control has the mnemonic Q: nothing happens, nothing is typed
wtype_text "NT"
wkeys -k Return
alt d
wait_view viewer '^Suche von '
check "viewer title" [ "$(field "$viewer" 6)" = "Suche von PRINT in der Datei demo.lst" ]
check "the viewer has the keyboard" view_focused "$(field "$viewer" 1)"
alt k
check "Alt+K puts the hit line on the Wayland clipboard" \
    [ "$(wl_clipboard_hex)" = "$(hex_of "$hit_utf8")" ]
alt b
check "Alt+B closes the viewer" view_gone '^Suche von '
check "the keyboard is back in the main window" view_focused "$(field "$main" 1)"
wl_screenshot wayland-main-window.png
check "grim takes a picture of the output" [ -s "$ARTIFACTS/wayland-main-window.png" ]

alt i
box=$(floating_box)
check "the Info box is a child of the main window, kept above it" [ -n "$box" ]
wkeys -k Return
check "Enter closes the box" view_gone_id "$(field "$box" 1)"
wkeys -k Escape
wait_exit
check "Esc ends the program with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]

# Another program's text is pasted into the search field, which has the
# keyboard at the start: code page 1252 for the umlauts, up to the line break.
wl_copy "$(printf 'Gr\xc3\xbc\xc3\x9fe\nsecond line\n')" || fail "wl-copy cannot set the clipboard"
start_program_and_wait
wkeys -M ctrl -k v -m ctrl
wkeys -k Return
alt d
wait_view viewer '^Suche von '
check "the pasted text was the search string" \
    [ "$(field "$viewer" 6)" = "$(printf 'Suche von Gr\xc3\xbc\xc3\x9fe in der Datei demo.lst')" ]
alt b
check "and the viewer closes again" view_gone '^Suche von '
wkeys -k Escape
wait_exit
check "Esc ends the program again with exit code 0 (got $EXIT_CODE)" [ "$EXIT_CODE" = 0 ]
finish
