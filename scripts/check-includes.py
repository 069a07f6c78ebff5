#!/usr/bin/env python3
"""Fails when the folders of the programs include each other in a cycle.

Each source folder is one library, and the libraries form a stack: a folder may include
the folders below it, never one that (directly or through others) includes it back.
Prints each cycle with one include line per step, so the offending line is easy to find.
"""
import os
import re
import sys

ROOTS = ("platform", "velmora", "orbendal", "tools", "zifra7")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    return os.path.dirname(path)


def read_edges(top):
    # edges[a][b] = first "file:line" where folder a includes a header of folder b
    edges = {}
    for root in ROOTS:
        for dirpath, _, files in os.walk(os.path.join(top, root)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, top)
                source = folder_of(rel)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m or not m.group(1).startswith(ROOTS):
                            continue
                        target = folder_of(m.group(1))
                        if target != source:
                            edges.setdefault(source, {}).setdefault(target, f"{rel}:{number}")
    return edges


def cycles(edges):
    # Tarjan's strongly connected components; every component of more than one folder
    # holds a cycle.
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(set(edges) | {w for targets in edges.values() for w in targets}):
        if v not in index:
            visit(v)
    return found


def main():
    top = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    edges = read_edges(top)
    found = cycles(edges)
    for component in found:
        members = set(component)
        print("Include cycle between folders: " + ", ".join(component))
        for a in component:
            for b, where in sorted(edges.get(a, {}).items()):
                if b in members:
                    print(f"  {a} -> {b}  ({where})")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
