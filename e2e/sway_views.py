#!/usr/bin/env python3
"""The views of a sway tree (swaymsg -t get_tree on standard input), one a
line: id, tiled or floating, focused or -, app id, width x height, name."""
import json
import sys


def walk(node, floating):
    if node.get("type") in ("con", "floating_con") and node.get("pid"):
        print("\t".join([
            str(node["id"]),
            "floating" if floating else "tiled",
            "focused" if node.get("focused") else "-",
            node.get("app_id") or "",
            "%dx%d" % (node["window_rect"]["width"], node["window_rect"]["height"]),
            node.get("name") or "",
        ]))
    for child in node.get("nodes", []):
        walk(child, floating)
    for child in node.get("floating_nodes", []):
        walk(child, True)


walk(json.load(sys.stdin), False)
