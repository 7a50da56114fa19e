#!/usr/bin/env python3
"""The views of a sway tree (swaymsg -t get_tree on standard input), one a
line: id, tiled or floating, focused or -, app id, width x height, name,
and the place and size of its content for grim ("X,Y WxH", in the
compositor's logical pixels)."""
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
            "%d,%d %dx%d" % (node["rect"]["x"] + node["window_rect"]["x"],
                             node["rect"]["y"] + node["window_rect"]["y"],
                             node["window_rect"]["width"], node["window_rect"]["height"]),
        ]))
    for child in node.get("nodes", []):
        walk(child, floating)
    for child in node.get("floating_nodes", []):
        walk(child, True)


walk(json.load(sys.stdin), False)
