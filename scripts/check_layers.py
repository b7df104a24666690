#!/usr/bin/env python3
"""Checks the layering of src/ from the code's own #include lines.

Every folder of src/ belongs to a layer: platform, then business (the text files), then books (the
record files' tables and the money rules), then input, cli (the command line) and formats (number
and line formats), then shell (the interactive program's state), then screens (the screens the
program and set-up share), then the subsystems and batch commands, then app (the main menu and
start-up) and main.cpp. A file may include headers of its own folder
and of lower layers only; subsystems may include one another as long as no two folders depend on
each other, directly or round a longer cycle. platform/values.h, the leaf header of plain value
types, includes no header of the program.

Usage: check_layers.py [SRC_DIR]   (default: the src/ folder beside this script's folder)
Prints each fault and exits with 1 when there is one.
"""

import pathlib
import re
import sys

# business: the business's text files (CLASS, BANK, SCREEN, company), over platform only.
# books: the record files' tables and codecs and the money rules, over business and platform.
LAYERS = {"platform": 0, "business": 1, "books": 2, "input": 3, "cli": 3, "formats": 3, "shell": 4, "screens": 5,
          "app": 7, "": 8}  # "" is main.cpp
SUBSYSTEM_LAYER = 6  # every other folder: register, checks, contractors, carlog, export, log, ...
LEAF_HEADER = "platform/values.h"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(relative):
    parts = pathlib.PurePosixPath(relative).parts
    return parts[0] if len(parts) > 1 else ""


def layer_of(folder):
    return LAYERS.get(folder, SUBSYSTEM_LAYER)


def find_cycle(edges):
    """A list of folders forming a cycle in the folder graph, or None."""
    state = {}  # folder -> 1 while on the path, 2 when done
    for start in sorted(edges):
        if state.get(start):
            continue
        path = [start]
        iterators = [iter(sorted(edges.get(start, ())))]
        state[start] = 1
        while iterators:
            nxt = next(iterators[-1], None)
            if nxt is None:
                state[path.pop()] = 2
                iterators.pop()
            elif state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            elif not state.get(nxt):
                state[nxt] = 1
                path.append(nxt)
                iterators.append(iter(sorted(edges.get(nxt, ()))))
    return None


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    faults = []
    edges = {}
    files = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
    for path in files:
        relative = path.relative_to(src).as_posix()
        here = folder_of(relative)
        for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if not (src / included).exists():
                continue  # not a header of the program
            there = folder_of(included)
            if relative == LEAF_HEADER:
                faults.append(f"{relative}: the leaf header includes {included}")
            if there == here:
                continue
            if layer_of(there) > layer_of(here):
                faults.append(f"{relative}: includes {included} of a higher layer")
            edges.setdefault(here, set()).add(there)
    cycle = find_cycle(edges)
    if cycle:
        faults.append("folders depend on each other: " + " -> ".join(cycle))
    for fault in faults:
        print(fault)
    print(f"layering: {len(files)} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
