#!/usr/bin/env bash
# Esc during a tree search over a big tree ends the walk: the results found so
# far are listed (the last of them, in the list's order, lies before the end
# of the tree) and the program goes on. The close box during a tree search
# ends the walk and then the program, with exit code 0, long before the walk
# could have ended.
source "$(dirname "$0")/lib.bash"

DIRS=400
PER_DIR=150
# Every listing L###.LST a hit, so that each listing of the walk also fills
# the list; and in every directory, after them, a listing of 128 MB without
# one (sparse: it takes no room on disk), so that the walk takes seconds
# however fast the search is.
python3 - "$WORK/tree" "$DIRS" "$PER_DIR" <<'PY'
import os, sys
root, dirs, per = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
for d in range(dirs):
    path = os.path.join(root, "D%03d" % d)
    os.makedirs(path)
    for i in range(per):
        fd = os.open(os.path.join(path, "L%03d.LST" % i), os.O_WRONLY | os.O_CREAT, 0o644)
        os.write(fd, b"10 PRINT\r\n")
        os.close(fd)
    with open(os.path.join(path, "Z.LST"), "wb") as f:
        f.truncate(128 << 20)
PY
last_dir=$(printf 'D%03d' $((DIRS - 1)))
start_x
start_program QOR_LFN=0
wait_window main '^QOR-Suchmaschine 2\.0$'
has_focus "$main" || fail "the main window did not get the keyboard"
type_text "PRINT"
keys alt+u # "&Unterverzeichnisse einschließen"
now_ms() { echo $(($(date +%s%N) / 1000000)); }
search_started=$(now_ms)
keys Return
sleep 0.2
escape_at=$(($(now_ms) - search_started))
keys Escape
sleep 1
check "Esc ends the search, not the program" program_alive
# After a search with results the result list has the keyboard: End selects
# its last entry, Alt+D views it.
keys End
keys alt+d
wait_window viewer '^Suche von '
title=$(window_title "$viewer")
screenshot "$main" tree-search-interrupted.png
check "the last result is a listing of the tree ($title)" \
    grep -qE '^Suche von PRINT in der Datei \\D[0-9]{3}\\L[0-9]{3}\.LST$' <<<"$title"
reached=$(grep -oE 'D[0-9]{3}' <<<"$title")
check "the walk ended before the last directory ($title)" test "$reached" \< "$last_dir"
# How long the whole walk would take at the pace seen up to the Esc.
reached=$((10#${reached#D} + 1))
whole_walk=$((escape_at * DIRS / reached))
keys alt+b
check "the viewer closes" wait_gone '^Suche von '

# The same search again (Enter in the result list starts it), then the close
# box, well before the walk can have ended.
search_started=$(now_ms)
keys Return
sleep 0.2
closed_at=$(($(now_ms) - search_started))
check "the close box comes during the walk ($closed_at ms of about $whole_walk ms)" \
    [ $((closed_at * 2)) -lt "$whole_walk" ]
timeout 5 python3 "$(dirname "$0")/wm_close.py" "$main"
wait_exit
ended_at=$(($(now_ms) - search_started))
check "the close box during the search ends the program with exit code 0 (got $EXIT_CODE)" \
    [ "$EXIT_CODE" = 0 ]
check "it ended before the walk could have ($ended_at ms)" [ "$ended_at" -lt "$whole_walk" ]
finish
