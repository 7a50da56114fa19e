#!/usr/bin/env python3
"""The tree-search benchmark: the program's search against grep, ripgrep and
a floor, on the four shapes of tree that make_corpus builds.

For each shape the runner makes the corpus, reads it into the page cache,
checks that every tool finds the same listings, then times interleaved rounds
(each round runs every tool once, in an order that rotates) and prints the
median wall time and CPU time (user + system of the child process) of each,
the ratios, the DOS stand-in's host calls per listing and the peak memory.
Warm rounds check the page cache before and after; cold rounds evict every
listing (posix_fadvise) before each single run and check with mincore that
none is left resident. Everything runs with LC_ALL=C. The tools run on one
thread each (ours with QOR_THREADS=1, rg -j1, ugrep -J1) and on every CPU
they may use (ours by default, rg and ugrep by default); --cpus pins all of
them to the same CPUs.

    bench/run_bench.py [--build build] [--factor 0.25] [--rounds 5]
                       [--shapes a,b,c,d] [--modes warm,cold] [--cpus 10-14]
                       [--big] [--strace] [--keep] [--window]

With --window each shape's corpus is also searched through the real window
(window_search.bash ... first: the program on the sdl backend under Xvfb
with its default threads, the wall time from Enter until it is idle again,
warm and cold, beside rg's whole run and the headless search's CPU).

The corpora go below --work (default /tmp/qor-bench) and are removed after
each shape unless --keep is given. Only the Python standard library is used.
"""

import argparse
import ctypes
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TEXT = "QorTreffer"
TIME = "/usr/bin/time"

# ---------------------------------------------------------------------------
# Adapter to the program's own benchmark binary. Only this part knows how
# bench/search_tree is asked for one search and what it prints; when that
# binary changes, this is the part to change.
#
#   search_tree --once DIR case|nocase [--names]    the search with the real
#       result list in the main window on the headless backend
#   search_tree --once DIR case|nocase --core       the search core alone
#       (optional: a binary that does not know it answers with exit code 2,
#       and the runner leaves the core column out)
#
# Both print one line
#   cpu=SECONDS wall=SECONDS walk=SECONDS hits=N stats=N accesses=N opens=N reads=N
#       dirreads=N [checks=N]
# (CPU time and wall time of the search alone, CPU time of the thread that
# walks the tree; host call counts of the DOS stand-in during the search; checks: looks for changes of watched directories, optional),
# with --names followed by "hit=HOST_PATH" lines.
# ---------------------------------------------------------------------------


def ours_command(build, corpus, match_case, core=False, names=False):
    command = [os.path.join(build, "bench", "search_tree"), "--once", corpus,
               "case" if match_case else "nocase"]
    if core:
        command.append("--core")
    if names:
        command.append("--names")
    return command


def parse_ours(stdout):
    result = {"names": set()}
    for line in stdout.splitlines():
        if line.startswith("hit="):
            result["names"].add(os.path.normpath(line[4:]))
        elif line.startswith("cpu="):
            for field in line.split():
                key, _, value = field.partition("=")
                result[key] = float(value) if key in ("cpu", "wall", "walk") else int(value)
    if "hits" not in result:
        raise RuntimeError("search_tree printed no result line: %r" % stdout[-300:])
    return result

# --------------------------- end of the adapter ----------------------------


def grep_command(corpus, match_case):
    # The program's tree search reads names ending in .LST in any case and
    # skips everything whose name starts with '.'; grep -r follows no links.
    return ["grep", "-r", "-l", "-F" if match_case else "-iF",
            "--include=*.[lL][sS][tT]", "--exclude=.*", "--exclude-dir=.*",
            TEXT if match_case else TEXT.lower(), corpus]


def rg_command(corpus, match_case, one_thread=True):
    # rg follows no links; --no-ignore keeps ignore files out of it, -a makes
    # it read every byte as text as the program does (no binary detection).
    # It skips hidden names by itself, but a glob that takes a name in wins
    # over that, so hidden names are globbed out again.
    return ["rg"] + (["-j1"] if one_thread else []) + [
        "-l", "-F" if match_case else "-iF", "--no-ignore", "-a",
        "--iglob=*.lst", "--iglob=!.*", TEXT if match_case else TEXT.lower(), corpus]


def ugrep_command(corpus, match_case, one_thread=True):
    # ugrep -r follows no links; -a reads every byte as text, -I would skip
    # binary files. Hidden names are excluded as for grep.
    return ["ugrep"] + (["-J1"] if one_thread else []) + [
        "-r", "-l", "-a", "-F" if match_case else "-iF",
        "--include=*.[lL][sS][tT]", "--exclude=.*", "--exclude-dir=.*",
        TEXT if match_case else TEXT.lower(), corpus]


def floor_command(build, corpus):
    return [os.path.join(build, "bench", "floor_scan"), corpus, TEXT]


def adopt_orphans():
    """Makes this process the one that adopts the orphans of the tools it
    runs (Linux), so that their CPU time counts: the program leaves the
    host's release of its directory watches to a helper that ends after it."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    except (OSError, AttributeError):
        pass


def adopted_cpu():
    """Waits for every orphan adopted from the last run; their CPU time."""
    total = 0.0
    while True:
        try:
            _, _, usage = os.wait4(-1, 0)
        except ChildProcessError:
            return total
        total += usage.ru_utime + usage.ru_stime


def run(command, env, memory=False, cpus=None):
    """Runs a command to its end; gives its stdout, the user and system time
    of the child from its wait and, with `memory`, its peak memory. A child of
    this process would report at least this process's own peak (it is forked
    from it), so the peak comes from /usr/bin/time, which is small."""
    peak_file = None
    if cpus:
        command = ["taskset", "-c", cpus] + command
    if memory and os.access(TIME, os.X_OK):
        peak_file = tempfile.NamedTemporaryFile(prefix="qor-bench-rss.", delete=False)
        peak_file.close()
        command = [TIME, "-f", "%M", "-o", peak_file.name, "--"] + command
    with tempfile.TemporaryFile() as errors:
        started = time.monotonic()
        child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=errors, env=env)
        stdout = child.stdout.read()
        child.stdout.close()
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.monotonic() - started
        cpu = usage.ru_utime + usage.ru_stime + adopted_cpu()
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode not in (0, 1):  # grep and rg give 1 for no hit
            errors.seek(0)
            raise RuntimeError("%s failed (%d): %s" % (
                " ".join(command), child.returncode,
                errors.read().decode(errors="replace")[-300:]))
    rss_kb = None
    if peak_file:
        with open(peak_file.name) as f:
            rss_kb = int(f.read().split()[-1])
        os.remove(peak_file.name)
    return {
        "stdout": stdout.decode("latin-1"),
        "cpu": cpu,
        "wall": wall,
        "rss_kb": rss_kb,
    }


def names_of(stdout):
    return {os.path.normpath(line) for line in stdout.splitlines() if line}


def page_cache(build, mode, corpus):
    out = subprocess.run([os.path.join(build, "bench", "page_cache"), mode, corpus],
                         check=True, capture_output=True, text=True).stdout
    fields = dict(f.split("=") for f in out.split())
    return int(fields["resident"]), int(fields["total"])


def make_corpus(build, shape, factor, corpus):
    if os.path.exists(corpus):
        shutil.rmtree(corpus)
    out = subprocess.run([os.path.join(build, "bench", "make_corpus"), "--shape", shape,
                          "--factor", str(factor), corpus],
                         check=True, capture_output=True, text=True).stdout
    last = out.strip().splitlines()[-1]
    return {k: int(v) for k, v in (f.split("=") for f in last.split())}


class Tool:
    def __init__(self, key, label, command, kind, match_case, env=None):
        self.key, self.label, self.command = key, label, command
        self.kind, self.match_case = kind, match_case
        self.env = env or {}  # added to the environment of its runs
        self.runs = []
        self.cold_runs = []
        self.rss_kb = None

    def environment(self, env):
        return dict(env, **self.env) if self.env else env

    def hits(self, result):
        if self.kind in ("ours", "core"):
            return parse_ours(result["stdout"])["hits"]
        if self.kind == "floor":
            return int(re.search(r"hits=(\d+)", result["stdout"]).group(1))
        return len(names_of(result["stdout"]))


ONE_THREAD = {"QOR_THREADS": "1"}


def tools_for(build, corpus, with_core, skip=()):
    """Keys: "ours", "rg", "ugrep" use every CPU they may; "ours1", "rg1",
    "ugrep1" one thread; grep and the floor have one anyway."""
    tools = []
    for match_case in (True, False):
        tag = "" if match_case else " -i"
        i = "" if match_case else "i"
        if with_core:
            tools.append(Tool("core" + tag, "core" + tag,
                              ours_command(build, corpus, match_case, core=True), "core",
                              match_case, ONE_THREAD))
        tools.append(Tool("ours" + tag, "ours" + tag, ours_command(build, corpus, match_case),
                          "ours", match_case))
        tools.append(Tool("ours1" + tag, "ours1" + tag, ours_command(build, corpus, match_case),
                          "ours", match_case, ONE_THREAD))
        tools.append(Tool("grep" + tag, "grep -rl%sF" % i,
                          grep_command(corpus, match_case), "grep", match_case))
        tools.append(Tool("rg1" + tag, "rg -j1 -l%sF" % i,
                          rg_command(corpus, match_case), "rg", match_case))
        tools.append(Tool("rg" + tag, "rg -l%sF" % i,
                          rg_command(corpus, match_case, one_thread=False), "rg", match_case))
        tools.append(Tool("ugrep1" + tag, "ugrep -J1 -rl%sF" % i,
                          ugrep_command(corpus, match_case), "ugrep", match_case))
        tools.append(Tool("ugrep" + tag, "ugrep -rl%sF" % i,
                          ugrep_command(corpus, match_case, one_thread=False), "ugrep",
                          match_case))
    tools.append(Tool("floor", "floor", floor_command(build, corpus), "floor", True))
    return [t for t in tools if t.kind not in skip]


def core_supported(build, corpus, env):
    probe = subprocess.run(ours_command(build, corpus, True, core=True),
                           env=dict(env, **ONE_THREAD), capture_output=True)
    return probe.returncode == 0


def check_agreement(tools, env, expected, report, cpus=None):
    """One untimed run of each tool that lists the names it finds and its
    peak memory; differences are printed with the files that differ. The
    core is compared by its count only."""
    ok = True
    for match_case in (True, False):
        want = expected["hits_case" if match_case else "hits_nocase"]
        mode = "case" if match_case else "no case"
        sets, counts = {}, {}
        for tool in (t for t in tools if t.match_case == match_case):
            names = tool.kind in ("ours", "floor")
            result = run(tool.command + (["--names"] if names else []),
                         tool.environment(env), memory=True, cpus=cpus)
            tool.rss_kb = result["rss_kb"]
            counts[tool.key] = tool.hits(result)
            if names:
                sets[tool.key] = {os.path.normpath(line[4:])
                                  for line in result["stdout"].splitlines()
                                  if line.startswith("hit=")}
            elif tool.kind != "core":
                sets[tool.key] = names_of(result["stdout"])
        report("  hits (%s): planted %d; %s" % (
            mode, want, ", ".join("%s %d" % item for item in counts.items())))
        for name, count in counts.items():
            if count != want:
                ok = False
                report("  DISAGREEMENT (%s): %s finds %d" % (mode, name, count))
        union = set().union(*sets.values())
        for name, found in sets.items():
            if found != union:
                ok = False
                report("  DISAGREEMENT (%s): %s misses %s" % (mode, name, sorted(union - found)[:20]))
    return ok


def selection_check(args, env, report):
    """Shows on a small tree that the tools read the same files as the
    program: hidden files and directories, names in any case, a directory
    named like a listing, other extensions, a NUL byte before the text. The
    program alone also reads a name whose extension starts with LST (its
    short name ends in .LST) and a link to a listing; the corpora have
    neither."""
    root = os.path.join(args.work, "selection")
    if os.path.exists(root):
        shutil.rmtree(root)
    files = ["A.LST", "b.lst", "sub/C.Lst", "sub/long name of a listing.lst", ".hidden/D.LST",
             ".E.LST", "F.TXT", "G.LSTX", "sub/.deep/H.LST", "dir.lst/I.LST"]
    for name in files:
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b"10 REM " + TEXT.encode() + b"\r\n")
    with open(os.path.join(root, "NUL.LST"), "wb") as f:
        f.write(b"\0\0" + TEXT.encode() + b"\r\n")
    os.symlink("A.LST", os.path.join(root, "LINK.LST"))
    os.symlink("sub", os.path.join(root, "linked"))
    want = {os.path.join(root, n) for n in
            ("A.LST", "b.lst", "sub/C.Lst", "sub/long name of a listing.lst", "dir.lst/I.LST",
             "NUL.LST")}
    program_only = {os.path.join(root, n) for n in ("G.LSTX", "LINK.LST")}
    ok = True
    for tool in tools_for(args.build, root, False):
        if not tool.match_case:
            continue
        names = tool.kind in ("ours", "floor")
        out = run(tool.command + (["--names"] if names else []), tool.environment(env))["stdout"]
        found = ({os.path.normpath(l[4:]) for l in out.splitlines() if l.startswith("hit=")}
                 if names else names_of(out))
        # ugrep -r, like the program, reads a link to a file (not one to a
        # directory); the corpora have no links.
        expected = (want | program_only if tool.kind == "ours" else
                    want | {os.path.join(root, "LINK.LST")} if tool.kind == "ugrep" else want)
        if found != expected:
            ok = False
            report("  SELECTION DIFFERS for %s: missing %s; extra %s" % (
                tool.label, sorted(expected - found), sorted(found - expected)))
    shutil.rmtree(root)
    report("file selection: %s" % ("the same in every tool" if ok else "differs (see above)"))
    return ok


def strace_counts(command, env, listings):
    """System calls per listing of one run, from strace -c -f."""
    out_file = "/tmp/qor-bench-strace.%d" % os.getpid()
    subprocess.run(["strace", "-f", "-c", "-o", out_file, "--"] + command, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    calls = {}
    with open(out_file) as f:
        for line in f:
            parts = line.split()
            # % time, seconds, usecs/call, calls, [errors,] name; "total" last
            if len(parts) >= 5 and parts[0][0].isdigit():
                calls[parts[-1]] = int(parts[3])
    os.remove(out_file)
    per = lambda *names: sum(calls.get(n, 0) for n in names) / listings
    return {
        "total": per("total"),
        "read": per("read", "pread64"),
        "stat": per("newfstatat", "fstat", "stat", "lstat", "statx"),
        "access": per("faccessat", "faccessat2", "access"),
        "open": per("openat", "open"),
    }


def median(values):
    return statistics.median(values) if values else float("nan")


WINDOW_LINE = re.compile(
    r"warm ([0-9.]+) / ([0-9.]+) s \([0-9.]+\), cold ([0-9.]+) / ([0-9.]+) s \([0-9.]+\); "
    r"CPU warm: window ([0-9.]+) s, headless ([0-9.]+) s")


def window_path(args, corpus, report):
    """The search through the real window, each search the first of a program
    started for it; None where the window path cannot run here (no Xvfb)."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window_search.bash")
    env = dict(os.environ)
    env.pop("QOR_THREADS", None)
    if args.cpus:
        env["QOR_BENCH_CPUS"] = args.cpus
    out = subprocess.run(["bash", script, args.build, corpus, str(args.rounds), "first"],
                         env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    text = out.stdout.decode(errors="replace")
    found = WINDOW_LINE.search(text)
    if out.returncode != 0 or not found:
        report("  window path not measured: %s" % (text.strip().splitlines() or [""])[-1])
        return None
    keys = ("wall", "rg_wall", "cold_wall", "rg_cold_wall", "cpu", "headless_cpu")
    result = dict(zip(keys, (float(x) for x in found.groups())))
    report("  window: warm %.4f s (rg %.4f), cold %.4f s (rg %.4f), CPU %.4f s (headless %.4f)" % (
        result["wall"], result["rg_wall"], result["cold_wall"], result["rg_cold_wall"],
        result["cpu"], result["headless_cpu"]))
    return result


def measure_shape(args, shape, env, report):
    corpus = os.path.join(args.work, shape)
    report("shape %s: making the corpus (factor %g) ..." % (shape, args.factor))
    expected = make_corpus(args.build, shape, args.factor, corpus)
    report("  %d listings, %d %s, %.2f GB" % (
        expected["listings"], expected["directories"],
        "directory" if expected["directories"] == 1 else "directories", expected["bytes"] / 1e9))
    page_cache(args.build, "warm", corpus)
    before = page_cache(args.build, "check", corpus)
    with_core = core_supported(args.build, corpus, env)
    # rg and ugrep read a sparse listing's zero bytes as one line and hold it.
    tools = tools_for(args.build, corpus, with_core,
                      skip=("rg", "ugrep") if shape == "big" else ())
    agree = check_agreement(tools, env, expected, report, args.cpus)
    rounds = args.big_rounds if shape.startswith("big") else args.rounds
    modes = args.modes if not shape.startswith("big") else ["warm"]
    result = {"shape": shape, "expected": expected, "agree": agree, "core": with_core,
              "modes": modes, "tools": {}}
    if "warm" in modes:
        page_cache(args.build, "warm", corpus)
        before = page_cache(args.build, "check", corpus)
        for r in range(rounds):
            order = tools[r % len(tools):] + tools[:r % len(tools)]
            for tool in order:
                tool.runs.append(run(tool.command, tool.environment(env), cpus=args.cpus))
        after = page_cache(args.build, "check", corpus)
        report("  page cache: %.1f %% resident before the warm rounds, %.1f %% after" % (
            100.0 * before[0] / max(1, before[1]), 100.0 * after[0] / max(1, after[1])))
        result["cache_before"], result["cache_after"] = before, after
    if "cold" in modes:
        # Every single run starts with none of the listings in the page cache.
        most_resident = 0.0
        for r in range(rounds):
            order = tools[r % len(tools):] + tools[:r % len(tools)]
            for tool in order:
                resident, total = page_cache(args.build, "evict", corpus)
                most_resident = max(most_resident, resident / max(1, total))
                tool.cold_runs.append(run(tool.command, tool.environment(env), cpus=args.cpus))
        report("  cold rounds: at most %.2f %% of the listings resident before a run" % (
            100.0 * most_resident))
        result["cold_most_resident"] = most_resident

    for tool in tools:
        all_runs = tool.runs + tool.cold_runs
        hits = {tool.hits(run_) for run_ in all_runs}
        entry = {
            "cpu": median([x["cpu"] for x in tool.runs]),
            "wall": median([x["wall"] for x in tool.runs]),
            "cold_cpu": median([x["cpu"] for x in tool.cold_runs]),
            "cold_wall": median([x["wall"] for x in tool.cold_runs]),
            "rss_kb": tool.rss_kb,
            "cpus": [round(x["cpu"], 4) for x in tool.runs],
            "walls": [round(x["wall"], 4) for x in tool.runs],
            "cold_walls": [round(x["wall"], 4) for x in tool.cold_runs],
            "hits": sorted(hits),
        }
        if tool.kind in ("ours", "core"):
            parsed = [parse_ours(x["stdout"]) for x in all_runs]
            # The search alone of the warm runs where there are any.
            timed = [parse_ours(x["stdout"]) for x in (tool.runs or tool.cold_runs)]
            entry["search_cpu"] = median([p["cpu"] for p in timed])
            last = parsed[-1]
            listings = max(1, expected["listings"])
            for key in ("stats", "accesses", "opens", "reads", "checks"):
                if key in last:
                    entry[key + "_per_listing"] = last[key] / listings
            entry["dirreads"] = last["dirreads"]
        if tool.kind == "floor":
            reads = int(re.search(r"reads=(\d+)", all_runs[-1]["stdout"]).group(1))
            entry["reads_per_listing"] = reads / max(1, expected["listings"])
        result["tools"][tool.key] = entry

    if args.window and not shape.startswith("big"):
        result["window"] = window_path(args, corpus, report)
    if args.strace:
        listings = max(1, expected["listings"])
        result["strace"] = {
            "ours": strace_counts(ours_command(args.build, corpus, True), env, listings),
            "grep": strace_counts(grep_command(corpus, True), env, listings),
            "rg": strace_counts(rg_command(corpus, True), env, listings),
        }
    if not args.keep:
        shutil.rmtree(corpus)
    return result


def ratio(a, b):
    return "%.2f" % (a / b) if b > 0 else "n/a"


def seconds(tools, key):
    return "%.3f s" % tools[key]["cpu"] if key in tools else "n/a"


def megabytes(tools, key):
    rss = tools.get(key, {}).get("rss_kb")
    return "%.1f" % (rss / 1024.0) if rss else "n/a"


def hit_counts(tools, keys):
    cells = []
    for key in keys:
        hits = tools[key]["hits"] if key in tools else ["n/a"]
        cells.append(str(hits[0]) if len(hits) == 1 else str(hits))
    return ", ".join(cells)


def row(cells):
    return "| " + " | ".join(cells) + " |"


TIMED = ("ours", "ours1", "grep", "rg1", "rg", "ugrep1", "ugrep", "floor")


def wall_cpu(tools, key, cold):
    if key not in tools:
        return "n/a"
    e = tools[key]
    wall, cpu = (e["cold_wall"], e["cold_cpu"]) if cold else (e["wall"], e["cpu"])
    if wall != wall:  # no runs in this mode
        return "n/a"
    return "%.3f / %.3f" % (wall, cpu)


def tables(results):
    lines = []
    for mode in ("warm", "cold"):
        rows = [r for r in results if mode in r.get("modes", ["warm"])]
        if not rows:
            continue
        cold = mode == "cold"
        head = ["shape", "case"] + ["%s wall / CPU" % k for k in TIMED] + [
            "CPU ours1/grep", "ours1/rg1", "wall ours/rg", "ours/ugrep"]
        lines += ["%s page cache (%s): median wall time / CPU time in seconds" % (
            mode, "every listing evicted before each run" if cold else "every listing resident"),
            "", row(head), row(["---"] * len(head))]
        for r in rows:
            t = r["tools"]
            for tag in ("", " -i"):
                def get(key, what):
                    e = t.get(key + tag) or t.get(key) or {}
                    return e.get(("cold_" if cold else "") + what, float("nan"))
                cells = [wall_cpu(t, k + tag if k != "floor" else k, cold) for k in TIMED]
                if tag:
                    cells[-1] = ""
                lines.append(row([r["shape"], "ignored" if tag else "matched"] + cells + [
                    ratio(get("ours1", "cpu"), get("grep", "cpu")),
                    ratio(get("ours1", "cpu"), get("rg1", "cpu")),
                    ratio(get("ours", "wall"), get("rg", "wall")),
                    ratio(get("ours", "wall"), get("ugrep", "wall"))]))
        lines.append("")

    head = ["shape", "search alone (one thread)", "-i", "stats", "access checks", "opens",
            "reads", "reads -i", "floor reads", "change checks", "directory reads",
            "peak MB ours / ours1 / grep / rg / ugrep / floor",
            "hits ours, ours1, grep, rg, ugrep, floor", "-i"]
    lines += ["Per listing (the program's own host calls during the search):", "",
              row(head), row(["---"] * len(head))]
    for r in results:
        t = r["tools"]
        o, oi = t["ours1"], t["ours1 -i"]
        lines.append(row([
            r["shape"], "%.3f s" % o["search_cpu"], "%.3f s" % oi["search_cpu"],
            "%.2f" % o["stats_per_listing"], "%.2f" % o["accesses_per_listing"],
            "%.2f" % o["opens_per_listing"], "%.2f" % o["reads_per_listing"],
            "%.2f" % oi["reads_per_listing"], "%.2f" % t["floor"]["reads_per_listing"],
            "%.2f" % o["checks_per_listing"] if "checks_per_listing" in o else "n/a",
            str(o["dirreads"]),
            " / ".join(megabytes(t, k) for k in ("ours", "ours1", "grep", "rg", "ugrep", "floor")),
            hit_counts(t, ("ours", "ours1", "grep", "rg", "ugrep", "floor")),
            hit_counts(t, ("ours -i", "ours1 -i", "grep -i", "rg -i", "ugrep -i"))]))

    windows = [r for r in results if r.get("window")]
    if windows:
        head = ["shape", "warm: window / rg", "ratio", "cold: window / rg", "ratio",
                "CPU window / headless", "ratio"]
        lines += ["", "Through the real window, every core: median wall time from Enter until "
                  "the program is idle (each search the first of its program) against rg's "
                  "whole run; the window's CPU against the same search headless:", "",
                  row(head), row(["---"] * len(head))]
        for r in windows:
            w = r["window"]
            lines.append(row([r["shape"],
                              "%.4f / %.4f s" % (w["wall"], w["rg_wall"]),
                              ratio(w["wall"], w["rg_wall"]),
                              "%.4f / %.4f s" % (w["cold_wall"], w["rg_cold_wall"]),
                              ratio(w["cold_wall"], w["rg_cold_wall"]),
                              "%.4f / %.4f s" % (w["cpu"], w["headless_cpu"]),
                              ratio(w["cpu"], w["headless_cpu"])]))

    if any("strace" in r for r in results):
        head = ["shape", "tool", "system calls", "reads", "stats", "access checks", "opens"]
        lines += ["", "System calls per listing, whole process (strace -c -f, case matched):",
                  "", row(head), row(["---"] * len(head))]
        for r in results:
            for tool, c in r.get("strace", {}).items():
                lines.append(row([r["shape"], tool] + ["%.2f" % c[k] for k in (
                    "total", "read", "stat", "access", "open")]))
    return "\n".join(lines)


def big_table(r, what):
    t = r["tools"]
    size = r["expected"]["bytes"]
    head = ["one %s listing of %.2f GB" % (what, size / 1e9), "CPU", "wall", "GB/s (CPU)",
            "peak MB", "hits"]
    lines = [row(head), row(["---"] * len(head))]
    for key in ("core", "core -i", "ours", "ours -i", "ours1", "ours1 -i", "grep", "grep -i",
                "rg1", "rg1 -i", "rg", "rg -i", "ugrep1", "ugrep1 -i", "ugrep", "ugrep -i",
                "floor"):
        if key not in t:
            continue
        e = t[key]
        lines.append(row([key, "%.2f s" % e["cpu"], "%.2f s" % e["wall"],
                          "%.2f" % (size / 1e9 / e["cpu"]) if e["cpu"] > 0 else "n/a",
                          megabytes(t, key), hit_counts(t, (key,))]))
    return "\n".join(lines)


def machine():
    model = ""
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return "%s, %d CPUs (nproc), %s" % (model or platform.processor(), os.cpu_count(),
                                         platform.release())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="the build directory (default build)")
    parser.add_argument("--work", default="/tmp/qor-bench", help="where the corpora go")
    parser.add_argument("--factor", type=float, default=0.25, help="size factor (1: full size)")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--shapes", default="a,b,c,d")
    parser.add_argument("--big", action="store_true",
                        help="also one listing of 4 GiB, sparse and as text")
    parser.add_argument("--big-rounds", type=int, default=3)
    parser.add_argument("--strace", action="store_true",
                        help="also count system calls per listing with strace -c -f")
    parser.add_argument("--keep", action="store_true", help="keep the corpora")
    parser.add_argument("--modes", default="warm",
                        help="warm, cold or warm,cold: listings in the page cache, or evicted "
                             "before each run")
    parser.add_argument("--cpus", help="run every tool pinned to these CPUs (taskset -c LIST)")
    parser.add_argument("--json", help="write all figures to this file")
    parser.add_argument("--window", action="store_true",
                        help="also search each corpus through the real window (Xvfb, xdotool)")
    args = parser.parse_args()
    adopt_orphans()
    args.build = os.path.abspath(args.build)
    args.work = os.path.abspath(args.work)
    args.modes = [m for m in args.modes.split(",") if m]
    if not args.modes or any(m not in ("warm", "cold") for m in args.modes):
        parser.error("--modes takes warm, cold or warm,cold")

    env = dict(os.environ, LC_ALL="C", QOR_DISPLAY="headless")
    env.pop("LANG", None)
    env.pop("LANGUAGE", None)
    os.makedirs(args.work, exist_ok=True)

    def report(line):
        print(line, flush=True)

    report("%s; %s" % (time.strftime("%Y-%m-%d"), machine()))
    selection_ok = selection_check(args, env, report)
    results = []
    for shape in [s for s in args.shapes.split(",") if s]:
        results.append(measure_shape(args, shape, env, report))
    bigs = []
    if args.big:
        strace, args.strace = args.strace, False
        bigs = [measure_shape(args, shape, env, report) for shape in ("big", "bigtext")]
        args.strace = strace
    if not args.keep and os.path.isdir(args.work) and not os.listdir(args.work):
        os.rmdir(args.work)

    report("")
    report("Medians of %d interleaved rounds, factor %g%s:" % (
        args.rounds, args.factor, ", pinned to CPUs %s" % args.cpus if args.cpus else ""))
    report("")
    if results:
        report(tables(results))
    for big, what in zip(bigs, ("sparse", "text")):
        report("")
        report(big_table(big, what))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"machine": machine(), "factor": args.factor, "rounds": args.rounds,
                       "cpus": args.cpus, "modes": args.modes,
                       "shapes": results, "big": bigs}, f, indent=1)
    agree = selection_ok and all(r["agree"] for r in results + bigs)
    return 0 if agree else 1


if __name__ == "__main__":
    sys.exit(main())
