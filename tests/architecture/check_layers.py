#!/usr/bin/env python3
"""Holds every #include under src/ against the layer list (src/layers.txt).

A file may include its own folder and folders of lower layers. Each folder stands on one floor: the
files right in it all belong to one layer, a folder nested in another sits on that folder's layer or
below it (so a folder read from outside reaches no higher than its own layer), no two folders
include each other, and the program's folders (those right under src/Apps/Ruridure, each counted with
the folders nested in it) include each other in no cycle. An include is resolved the way the
build's include paths resolve it: beside the including file, then from the include roots, then by
the header's file name (header names are unique in the tree). Includes of system and Qt headers
(<...>) and of generated files (moc, ui) resolve to nothing and are not held.

Usage: check_layers.py [--root DIR] [--layers FILE]
Exit 0 when every include runs downward, every folder stands on one floor and no program folder
reaches itself through others; 1 with one line per fault otherwise.
"""
import argparse
import os
import re
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c')
PROGRAM = 'src/Apps/Ruridure/'
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_layers(path):
    """Returns [(layer name, [folder, ...]), ...], lowest first."""
    layers = []
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            name, sep, folders = line.partition(':')
            if not sep or not folders.split():
                raise SystemExit(f'{path}:{number}: expected "layer: folder ..."')
            layers.append((name.strip(), folders.split()))
    return layers


def source_files(root):
    files = []
    for top in ('src', 'include'):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith(SOURCE_SUFFIXES):
                    files.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(files)


class Layers:
    def __init__(self, layers):
        # (folder, layer index); longest first so that a folder nested in another listed folder
        # (Devices/Framework in Devices) wins. An entry may also name a single file (the
        # program's main.cpp), which then is a layer of its own.
        self.folders = []
        for index, (_, folders) in enumerate(layers):
            for folder in folders:
                self.folders.append((folder.rstrip('/'), index, folder))
        self.folders.sort(key=lambda entry: -len(entry[0]))
        self.names = [name for name, _ in layers]

    def place(self, path):
        """Returns (layer index, folder) of a file given relative to the root, or None."""
        if path.startswith('include/Basis/'):
            path = 'src/Basis/' + path[len('include/Basis/'):]
        if not path.startswith('src/'):
            return None
        rest = path[len('src/'):]
        for prefix, index, folder in self.folders:
            if rest == prefix or rest.startswith(prefix + '/'):
                return index, folder
        return None


def resolver(files):
    by_name = {}
    for path in files:
        by_name.setdefault(os.path.basename(path), []).append(path)
    known = set(files)
    roots = ['src/Apps/Ruridure', 'src', 'src/platform', 'src/Services/Devices', 'include']

    def resolve(including, name):
        near = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if near in known:
            return near
        for root in roots:
            candidate = os.path.normpath(os.path.join(root, name))
            if candidate in known:
                return candidate
        matches = [p for p in by_name.get(os.path.basename(name), []) if p.endswith('/' + name)]
        return matches[0] if len(matches) == 1 else None

    return resolve


def check(root, layers_path):
    layers = Layers(read_layers(layers_path))
    files = source_files(root)
    resolve = resolver(files)
    faults = []
    floors = {}  # folder -> {layer index: first file of that layer}
    edges = {}  # (including folder, included folder) -> first "file:line" that makes the edge
    top_edges = {}  # the same between the program's folders, nested folders counted in theirs
    for path in files:
        here = layers.place(path)
        if here is None:
            faults.append(f'{path}: not in any folder of {os.path.relpath(layers_path, root)}')
            continue
        floors.setdefault(os.path.dirname(path), {}).setdefault(here[0], path)
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(path, match.group(1))
                if target is None:
                    continue
                edge = (os.path.dirname(path), os.path.dirname(target))
                if edge[0] != edge[1]:
                    edges.setdefault(edge, f'{path}:{number}')
                tops = (program_folder(path), program_folder(target))
                if None not in tops and tops[0] != tops[1]:
                    top_edges.setdefault(tops, f'{path}:{number}')
                there = layers.place(target)
                if there is None or there[1] == here[1]:
                    continue
                if there[0] < here[0]:
                    continue
                how = 'its own layer' if there[0] == here[0] else 'a layer above it'
                faults.append(f'{path}:{number}: includes "{match.group(1)}" ({there[1]}, '
                              f'layer {layers.names[there[0]]}) from {here[1]} (layer '
                              f'{layers.names[here[0]]}): {how}')
    faults += folder_faults(layers, floors, edges)
    faults += cycle_faults(top_edges)
    return faults


def program_folder(path):
    """The folder right under src/Apps/Ruridure that holds a file, or None (main.cpp, other trees)."""
    if not path.startswith(PROGRAM):
        return None
    parts = path[len(PROGRAM):].split('/')
    return parts[0] if len(parts) > 1 else None


def cycle_faults(edges):
    """One fault per set of program folders that reach each other through their includes, naming
    one shortest round through them with the include that makes each step."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    # Tarjan's strongly connected components, iterative so that a deep chain cannot overflow.
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == node:
                            break
                    if len(component) > 1:
                        components.append(sorted(component))
            elif child not in index:
                index[child] = low[child] = len(index)
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(graph[child]))))
            elif child in on_stack:
                low[node] = min(low[node], index[child])
    faults = []
    for component in sorted(components):
        members = set(component)
        first = component[0]
        # The shortest way back to the first folder, within the component.
        before = {first: None}
        frontier = [first]
        found = None
        while frontier and found is None:
            following = []
            for node in frontier:
                for child in sorted(graph[node] & members):
                    if child == first:
                        found = node
                        break
                    if child not in before:
                        before[child] = node
                        following.append(child)
                if found is not None:
                    break
            frontier = following
        round_trip = [first]
        node = found
        while node != first:
            round_trip.insert(1, node)
            node = before[node]
        round_trip.append(first)
        steps = '; '.join(f'{a} -> {b} ({edges[(a, b)]})' for a, b in zip(round_trip, round_trip[1:]))
        faults.append(f'folders {", ".join(component)} of {PROGRAM.rstrip("/")} include each other in '
                      f'a cycle: {steps}')
    return faults


def folder_faults(layers, floors, edges):
    """Folders that stand on more than one floor, nested folders above the folder that holds them,
    and pairs of folders that include each other."""
    faults = []
    for folder, found in sorted(floors.items()):
        if len(found) > 1:
            where = ', '.join(f'{os.path.basename(first)} on {layers.names[index]}'
                              for index, first in sorted(found.items()))
            faults.append(f'{folder}: its files stand on more than one floor ({where})')
            continue
        index = next(iter(found))
        parent = os.path.dirname(folder)
        while parent not in ('', 'src', 'include'):
            above = layers.place(parent)
            if above is not None:
                if above[0] < index:
                    faults.append(f'{folder} (layer {layers.names[index]}) stands above the folder that '
                                  f'holds it, {parent} (layer {layers.names[above[0]]})')
                break
            parent = os.path.dirname(parent)
    for (a, b), where in sorted(edges.items()):
        if a < b and (b, a) in edges:
            faults.append(f'{a} and {b} include each other ({where}; {edges[(b, a)]})')
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument('--root', default=os.path.normpath(os.path.join(here, '..', '..')))
    parser.add_argument('--layers')
    args = parser.parse_args()
    layers_path = args.layers or os.path.join(args.root, 'src', 'layers.txt')
    faults = check(args.root, layers_path)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} faults against the layers.')
        return 1
    print('Every include runs downward, every folder stands on one floor, and no program folder reaches '
          'itself.')
    return 0


if __name__ == '__main__':
    sys.exit(main())
