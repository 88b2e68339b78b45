#!/usr/bin/env python3
"""Lists include circles in the source tree and fails when there is one.

Two kinds are looked for:
- between the files of one library folder: a class (its header and sources)
  that includes another class which, directly or through others of the same
  folder, includes the first one back;
- between libraries: a library that includes headers of another library that
  in turn reaches back into the first.

A library is a top-level folder whose CMakeLists.txt calls quenda_library;
its files are the .h and .cpp files directly in that folder. A source without
a header of its own (window_part.cpp) belongs to the class it continues
(window). Includes are followed whether written with quotes or angle
brackets; names that are not files of a library (Qt, the C++ library) are
left out.

Usage: includecycles.py [source root]   (default: the folder above this one)
Exit status 0 when there is no circle, 1 when there is one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def libraries(root):
    libs = {}
    for name in sorted(os.listdir(root)):
        folder = os.path.join(root, name)
        cmake = os.path.join(folder, 'CMakeLists.txt')
        if not os.path.isfile(cmake):
            continue
        with open(cmake, encoding='utf-8', errors='replace') as f:
            if 'quenda_library(' not in f.read():
                continue
        files = sorted(n for n in os.listdir(folder)
                       if n.endswith(('.h', '.cpp')) and os.path.isfile(os.path.join(folder, n)))
        libs[name] = files
    return libs


def unit_of(stem, stems_with_header):
    """The class a file belongs to: its own stem when it has a header,
    else the longest headed stem it continues (window_part -> window)."""
    if stem in stems_with_header:
        return stem
    best = None
    for s in stems_with_header:
        if stem.startswith(s + '_') and (best is None or len(s) > len(best)):
            best = s
    return best or stem


def build_graph(root, libs):
    owner = {}  # header file name -> [(library, unit)]
    units = {}  # (library, file name) -> unit
    for lib, files in libs.items():
        headed = {os.path.splitext(n)[0] for n in files if n.endswith('.h')}
        for n in files:
            u = unit_of(os.path.splitext(n)[0], headed)
            units[(lib, n)] = u
            owner.setdefault(n, []).append((lib, u))
    edges = {}  # (lib, unit) -> {(lib, unit): 'file includes header'}
    for (lib, n), u in units.items():
        node = (lib, u)
        edges.setdefault(node, {})
        with open(os.path.join(root, lib, n), encoding='utf-8', errors='replace') as f:
            for line in f:
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                base = os.path.basename(target)
                cands = owner.get(base, [])
                # A path names its folder; a bare name is found in the own
                # folder first, as the compiler's search order does.
                if '/' in target:
                    folder = os.path.basename(os.path.dirname(os.path.normpath(target)))
                    cands = [c for c in cands if c[0] == folder] or cands
                same = [c for c in cands if c[0] == lib]
                for c in (same or cands):
                    if c != node:
                        edges[node].setdefault(c, '%s/%s includes %s' % (lib, n, target))
    return edges


def cycles(nodes, succ):
    """One circle per strongly connected group of more than one node
    (Tarjan's algorithm, without recursion)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(succ(start))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            v, it = work[-1]
            advanced = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(succ(w)))))
                    advanced = True
                    break
                if w in on_stack:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                group = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    group.append(w)
                    if w == v:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))
    result = []
    for group in groups:
        members = set(group)
        # The shortest way from the first member back to itself.
        first = group[0]
        prev = {first: None}
        queue = [first]
        found = None
        while queue and found is None:
            nxt = []
            for v in queue:
                for w in sorted(succ(v)):
                    if w not in members:
                        continue
                    if w == first:
                        found = v
                        break
                    if w not in prev:
                        prev[w] = v
                        nxt.append(w)
                if found is not None:
                    break
            queue = nxt
        path = [found]
        while path[-1] != first:
            path.append(prev[path[-1]])
        path.reverse()
        result.append((group, path + [first]))
    return result


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..'))
    libs = libraries(root)
    if not libs:
        print('no libraries found under %s' % root)
        return 1
    edges = build_graph(root, libs)
    found = 0

    for lib in sorted(libs):
        nodes = [n for n in edges if n[0] == lib]
        succ = lambda v: [w for w in edges[v] if w[0] == lib]
        for group, path in cycles(nodes, succ):
            found += 1
            print('circle in %s/: %s' % (lib, ' -> '.join(u for _, u in path)))
            if len(group) > len(path) - 1:
                print('    (all caught in it: %s)' % ', '.join(u for _, u in group))
            for a, b in zip(path, path[1:]):
                print('    ' + edges[a][b])

    lib_edges = {}
    for v, outs in edges.items():
        for w, why in outs.items():
            if w[0] != v[0]:
                lib_edges.setdefault(v[0], {}).setdefault(w[0], why)
    for lib in libs:
        lib_edges.setdefault(lib, {})
    for group, path in cycles(list(lib_edges), lambda v: list(lib_edges[v])):
        found += 1
        print('circle between libraries: %s' % ' -> '.join(path))
        for a, b in zip(path, path[1:]):
            print('    ' + lib_edges[a][b])

    if found:
        print('%d include circle(s)' % found)
        return 1
    print('no include circles in %d libraries' % len(libs))
    return 0


if __name__ == '__main__':
    sys.exit(main())
