#!/usr/bin/env python3
# What a user of the window waits for after Enter: presses Return (xdotool)
# in the focused window of a running program and follows the program's CPU
# clock (every thread it had, ended ones included) closely, from the first
# moment it runs after the key to the last moment of that busy run, i.e.
# when the last of its painting has been handed to the screen and it waits
# for input again. Prints "wall=SECONDS cpu=SECONDS".
#
#   enter_to_idle.py PID [quiet_ms] [--settle MS] [-- KEY_COMMAND...]
#
# The busy run ends where the program has used no CPU at all for quiet_ms
# (default 200). KEY_COMMAND presses Return (default: xdotool key Return; on
# Wayland e.g. wtype -s 400 -k Return as the session's user). --settle: what
# the program does in the first MS after the key command starts is not
# counted; wtype brings a virtual keyboard with a keymap of its own, which
# the program compiles at once (about 6 ms of CPU) and a user's keyboard
# does not bring with each key, and with -s it presses Return only after
# that. Run it on a CPU the program is not pinned to: it polls.
import os
import subprocess
import sys
import time

args = sys.argv[1:]
key_command = ["xdotool", "key", "Return"]
if "--" in args:
    key_command = args[args.index("--") + 1:]
    args = args[:args.index("--")]
settle = 0.0
if "--settle" in args:
    at = args.index("--settle")
    settle = float(args[at + 1]) / 1000.0
    del args[at:at + 2]
pid = int(args[0])
quiet = (float(args[1]) if len(args) > 1 else 200.0) / 1000.0
clock = ((~pid) << 3) | 2  # the process's CPU clock (CPUCLOCK_SCHED of the whole group)


def cpu():
    return time.clock_gettime_ns(clock)


key = subprocess.Popen(key_command)
time.sleep(settle)
idle_cpu = cpu()
launched = time.monotonic()
start = None
start_cpu = None
last_change = None
last_cpu = idle_cpu
before = launched
while True:
    now = time.monotonic()
    c = cpu()
    if c != last_cpu:
        if start is None:
            # The program woke between the last sample and this one; the
            # key command's own start is not the program's.
            start, start_cpu = before, last_cpu
        last_change, last_cpu = now, c
    elif start is not None and now - last_change >= quiet:
        break
    if now - launched > 60:
        sys.exit("the program did not become idle within 60 s")
    before = now
    time.sleep(0.0001)
key.wait()
print("wall=%.6f cpu=%.6f" % (last_change - start, (last_cpu - start_cpu) / 1e9))
