#!/usr/bin/env python3
"""Checks that docs/layout.md and the libraries' CMake dependencies say
what the includes do.

For each library (a top-level folder whose CMakeLists.txt calls
quenda_library) three sets of libraries are compared:
- the includes: the libraries whose headers its files include (found as
  includecycles.py finds them), reduced to those not already reached
  through another of them (sales includes products and editors; editors
  comes with products, so sales "uses" products);
- the table: the backticked library names in the "Uses" column of the
  layout's table, on the row that names the folder;
- CMake: the library names after DEPS in quenda_library(...) (up to the
  list of WIDGET_FREE_FILES, which names files); these must
  reach (with what they reach in turn) exactly what the includes reach, so
  a library neither links what it never uses nor uses what it does not
  link.

Usage: layoutarrows.py [source root]   (default: the folder above this one)
Exit status 0 when all agree, 1 otherwise.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import includecycles  # noqa: E402

TICKED = re.compile(r'`([^`]+)`')
DEPS = re.compile(r'quenda_library\(\s*(\w+)([^)]*)\)')


def include_arrows(root, libs):
    arrows = {lib: set() for lib in libs}
    for (lib, _), outs in includecycles.build_graph(root, libs).items():
        for (other, _) in outs:
            if other != lib:
                arrows[lib].add(other)
    return arrows


def closure(arrows, lib):
    seen, todo = set(), list(arrows.get(lib, ()))
    while todo:
        x = todo.pop()
        if x not in seen:
            seen.add(x)
            todo.extend(arrows.get(x, ()))
    return seen


def reduced(arrows, lib):
    direct = arrows.get(lib, set())
    through = set()
    for x in direct:
        through |= closure(arrows, x)
    return direct - through


def table_uses(root, libs):
    """The layout table's Uses per library; a row may name several folders."""
    uses = {}
    with open(os.path.join(root, 'docs', 'layout.md'), encoding='utf-8') as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip('|').split('|')]
            if len(cells) < 3 or not line.lstrip().startswith('|'):
                continue
            folders = [t.strip('/') for t in TICKED.findall(cells[0])]
            named = {t for t in TICKED.findall(cells[-1]) if t in libs}
            for folder in folders:
                if folder in libs:
                    uses[folder] = named
    return uses


def cmake_deps(root, libs):
    deps = {}
    for lib in libs:
        with open(os.path.join(root, lib, 'CMakeLists.txt'), encoding='utf-8') as f:
            m = DEPS.search(f.read())
        words = m.group(2).split() if m else []
        if 'DEPS' in words:
            words = words[words.index('DEPS') + 1:]
        if 'WIDGET_FREE_FILES' in words:
            words = words[:words.index('WIDGET_FREE_FILES')]
        deps[lib] = {w for w in words if w in libs}
    return deps


def check(root):
    libs = includecycles.libraries(root)
    arrows = include_arrows(root, libs)
    table = table_uses(root, libs)
    deps = cmake_deps(root, libs)
    faults = []
    for lib in sorted(libs):
        real = reduced(arrows, lib)
        if lib not in table:
            faults.append('docs/layout.md has no row for %s/' % lib)
        elif table[lib] != real:
            faults.append('docs/layout.md says %s/ uses %s; its includes use %s'
                          % (lib, sorted(table[lib]) or 'nothing', sorted(real) or 'nothing'))
        linked, used = closure(deps, lib), closure(arrows, lib)
        if linked != used:
            extra, missing = sorted(linked - used), sorted(used - linked)
            faults.append('%s/CMakeLists.txt: %s%s' % (
                lib,
                'links %s without including it' % extra if extra else '',
                ('; ' if extra and missing else '') +
                ('includes %s without linking it' % missing if missing else '')))
    return libs, faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..'))
    libs, faults = check(root)
    for f in faults:
        print(f)
    if faults:
        return 1
    print('layout, CMake and includes agree for %d libraries' % len(libs))
    return 0


if __name__ == '__main__':
    sys.exit(main())
