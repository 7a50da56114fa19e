#!/usr/bin/env bash
# The samples launcher ends the program when it gets SIGTERM, SIGINT or
# SIGHUP itself (as a session's end or a terminal's Ctrl+C to it alone
# sends), ends with that signal's status, and still removes its copy of the
# samples. The installed program is replaced by a stand-in that runs until
# it is ended, so the launcher's part is seen alone.
#   samples_launcher.sh PROGRAM BUILD-DIRECTORY
source "$(dirname "$0")/../../e2e/lib.bash"

BUILD=${2:?usage: $0 PROGRAM BUILD-DIRECTORY}
P=$WORK/root/usr
cmake --install "$BUILD" --prefix "$P" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n 5 "$WORK/install.log")"

# The stand-in writes its pid and the drive map it was given, then waits.
cat >"$P/bin/qor-suchmaschine" <<'STUB'
#!/bin/sh
echo "$$ $QOR_DRIVES" >"$STUB_PID.new" && mv "$STUB_PID.new" "$STUB_PID"
exec sleep 60
STUB
chmod 755 "$P/bin/qor-suchmaschine"

# As an unprivileged user where the test runs as root: the launcher removes
# a tree, and root would remove one it may not.
as_user=()
if [ "$(id -u)" = 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
mkdir -p "$WORK/tmp" "$WORK/run"
[ "$(id -u)" = 0 ] && chown 65534:65534 "$WORK/tmp" "$WORK/run"

# signal | the launcher's exit status
for c in TERM:143 INT:130 HUP:129; do
    sig=${c%%:*}
    rm -f "$WORK/run/pid"
    (cd "$WORK" && exec env TMPDIR="$WORK/tmp" STUB_PID="$WORK/run/pid" "${as_user[@]}" \
        "$P/bin/qor-suchmaschine-samples") >"$WORK/out" 2>"$WORK/err" </dev/null &
    launcher=$!
    for _ in $(seq 1 100); do
        [ -s "$WORK/run/pid" ] && break
        sleep 0.1
    done
    [ -s "$WORK/run/pid" ] || fail "SIG$sig: the program was not started: $(cat "$WORK/err")"
    read -r program drives <"$WORK/run/pid"
    check "SIG$sig: the program got a copy of the samples as C:" \
        [ "${drives#C="$WORK"/tmp/qor-samples.}" != "$drives" ]
    kill -"$sig" "$launcher"
    for _ in $(seq 1 100); do
        kill -0 "$launcher" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$launcher" 2>/dev/null; then
        kill -KILL "$launcher" "$program" 2>/dev/null
        fail "SIG$sig: the launcher did not end"
    fi
    rc=0
    wait "$launcher" || rc=$?
    check "SIG$sig: the launcher ends with $((${c#*:})) (got $rc)" [ "$rc" = "${c#*:}" ]
    gone=1
    for _ in $(seq 1 50); do
        kill -0 "$program" 2>/dev/null || { gone=0; break; }
        sleep 0.1
    done
    [ "$gone" = 0 ] || kill -KILL "$program" 2>/dev/null
    check "SIG$sig: the program ended with it" [ "$gone" = 0 ]
    check "SIG$sig: the copy of the samples is removed" [ -z "$(ls -A "$WORK/tmp")" ]
    check "SIG$sig: nothing on stderr" [ ! -s "$WORK/err" ]
done
finish
