#!/usr/bin/env python3
"""Several builds of search_tree against each other, grep and rg -j1, in
interleaved rounds on corpora that make_corpus made before (and kept).

Each round runs every build and tool once per shape and case, in an order
that rotates from round to round; the figure is the median CPU time (user +
system of the child) over the rounds. The corpora are read into the page
cache first and checked to be resident before and after (page_cache). The
commands are those of run_bench.py.

    bench/compare_builds.py --builds before=OLD/search_tree,after=build/bench/search_tree \\
        --corpora a=/work/corpus/a,b=/work/corpus/b [--rounds 7] [--json FILE] [--build build]
"""

import argparse
import json
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_bench  # noqa: E402


def pairs(text):
    return [item.split("=", 1) for item in text.split(",") if item]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--builds", required=True, help="label=search_tree binary,...")
    parser.add_argument("--corpora", required=True, help="shape=corpus directory,...")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--build", default="build", help="where page_cache is (default build)")
    parser.add_argument("--json", help="write all figures to this file")
    args = parser.parse_args()
    run_bench.adopt_orphans()
    env = dict(os.environ, LC_ALL="C", QOR_DISPLAY="headless")
    builds = pairs(args.builds)
    corpora = pairs(args.corpora)
    for _, corpus in corpora:
        run_bench.page_cache(args.build, "warm", corpus)
    results = {}
    for shape, corpus in corpora:
        resident, total = run_bench.page_cache(args.build, "check", corpus)
        if resident < total:
            print("%s: only %d of %d bytes resident before the rounds" % (shape, resident, total))
        for match_case in (True, False):
            tools = [(label, [binary, "--once", corpus, "case" if match_case else "nocase"])
                     for label, binary in builds]
            tools += [("grep", run_bench.grep_command(corpus, match_case)),
                      ("rg", run_bench.rg_command(corpus, match_case))]
            times = {label: [] for label, _ in tools}
            hits = {}
            for r in range(args.rounds):
                shift = r % len(tools)
                for label, command in tools[shift:] + tools[:shift]:
                    result = run_bench.run(command, env)
                    times[label].append(result["cpu"])
                    if label in dict(builds):
                        ours = run_bench.parse_ours(result["stdout"])
                        hits[label] = ours["hits"]
                    else:
                        hits[label] = len(run_bench.names_of(result["stdout"]))
            medians = {label: statistics.median(values) for label, values in times.items()}
            key = "%s %s" % (shape, "case" if match_case else "nocase")
            results[key] = {"median": medians, "hits": hits}
            line = key + ": " + "  ".join("%s %.3f" % (l, medians[l]) for l, _ in tools)
            line += "  | /grep " + " ".join(
                "%s %.2f" % (l, medians[l] / medians["grep"]) for l, _ in builds)
            line += "  | /rg " + " ".join(
                "%s %.2f" % (l, medians[l] / medians["rg"]) for l, _ in builds)
            line += "  | hits " + " ".join("%s=%s" % (l, hits[l]) for l, _ in tools)
            print(line, flush=True)
        resident, total = run_bench.page_cache(args.build, "check", corpus)
        if resident < total:
            print("%s: only %d of %d bytes resident after the rounds" % (shape, resident, total))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
