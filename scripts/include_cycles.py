#!/usr/bin/env python3
"""Fails when the files under a folder include each other in a loop.

A header and the source of the same name are one unit, since a unit's
source reaching a header that leads back to it ties the two as firmly as
its header would. Includes are the quoted ones, named from the tree's root. A loop named
with --known (its units, comma-separated) is one already there that is
left as it is; any other loop, or a known one that grows, fails.
Usage: include_cycles.py [--known UNIT,UNIT...]... ROOT FOLDER...
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def units(root, folders):
    graph = {}
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            unit = path.relative_to(root).with_suffix("").as_posix()
            edges = graph.setdefault(unit, set())
            for name in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
                target = pathlib.PurePosixPath(name).with_suffix("").as_posix()
                if target != unit:
                    edges.add(target)
    return {unit: {t for t in edges if t in graph} for unit, edges in graph.items()}


def loops_of(graph):
    """The strongly connected sets of more than one unit (Tarjan's)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for target in sorted(graph[unit]):
            if target not in index:
                visit(target)
                low[unit] = min(low[unit], low[target])
            elif target in on_stack:
                low[unit] = min(low[unit], index[target])
        if low[unit] == index[unit]:
            members = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                members.append(member)
                if member == unit:
                    break
            if len(members) > 1:
                found.append(sorted(members))

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return found


def main():
    args = sys.argv[1:]
    known = []
    while len(args) >= 2 and args[0] == "--known":
        known.append(sorted(args[1].split(",")))
        args = args[2:]
    if len(args) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = pathlib.Path(args[0])
    graph = units(root, args[1:])
    loops = [members for members in loops_of(graph) if members not in known]
    for members in loops:
        print("include loop among: " + ", ".join(members), file=sys.stderr)
    print(f"{len(graph)} units under {' '.join(args[1:])}: {len(loops)} include loops")
    return 1 if loops else 0


if __name__ == "__main__":
    sys.exit(main())
