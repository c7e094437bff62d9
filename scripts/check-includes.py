#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks what may include what, from the #include lines of the sources.

- engine/ includes nothing of game/, tools/ or tests/;
- the game and the monkey include only the engine headers listed in
  engine/public-headers.txt (the engine's surface; the rest are its insides);
- no include cycle among the engine's modules, nor among the game's folders.
  The scene graph and its clock (scene, director, input, scheduler, actions)
  are one unit by nature and count as one module.

Usage: check-includes.py [SOURCE_DIR]. Prints each fault; exit status 1 if any.
"""
import os
import re
import sys

SCENE_GRAPH = {"scene", "director", "input", "scheduler", "actions"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources(root, top):
    for folder, _, files in os.walk(os.path.join(root, top)):
        for name in files:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield os.path.relpath(path, root), INCLUDE.findall(f.read())


def module(path):
    parts = path.split("/")
    if len(parts) < 3 or parts[0] not in ("engine", "game"):
        return None
    if parts[0] == "engine":
        return "engine/scene graph" if parts[1] in SCENE_GRAPH else "engine/" + parts[1]
    return "game/" + parts[1]


def cycles(edges):
    """The strongly connected parts of more than one module (Tarjan)."""
    index, low, stack, on, found, counter = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in edges.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    with open(os.path.join(root, "engine", "public-headers.txt"), encoding="utf-8") as f:
        public = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    faults = []
    edges, why = {}, {}
    for top in ("engine", "game", "tools/monkey"):
        for path, includes in sources(root, top):
            here = module(path)
            for header in includes:
                if top == "engine" and header.split("/")[0] in ("game", "tools", "tests"):
                    faults.append(f"{path}: the engine includes {header}")
                if top != "engine" and header.startswith("engine/") and header not in public:
                    faults.append(f"{path}: {header} is inside the engine (not in engine/public-headers.txt; "
                                  "add it there if it is meant for the game)")
                there = module(header)
                if here and there and here != there and here.split("/")[0] == there.split("/")[0]:
                    edges.setdefault(here, set()).add(there)
                    why.setdefault((here, there), f"{path} -> {header}")
    for part in cycles(edges):
        faults.append("include cycle among " + ", ".join(part) + ":")
        for a in part:
            for b in sorted(edges.get(a, ())):
                if b in part:
                    faults.append("    " + why[(a, b)])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
