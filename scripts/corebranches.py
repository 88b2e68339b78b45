#!/usr/bin/env python3
"""Fails when a shared folder holds knowledge of a single feature module.

The shared folders keep the mechanism; what differs per module is
registered by the feature folder that owns it (editor routes, module
traits, the partner family, list commands). In a shared folder, a
comparison with a Module:: constant, a case label on one, a list of them,
a table row keyed by a raw module number ({6025, "..."}), or a
"using namespace Module" that would let such a branch name the constants
unqualified, is a feature's knowledge in the wrong place. So are the same
branches spelled another way: on a constant of the folder's own that
stands for a Module:: constant (constexpr int Bills = Module::SalesBill),
or on a module's bare number (m == 6025, case -6075:), the numbers read
from the Module:: constants of core/coremodules.h (a group is its
module's number negated). Numbers inside string literals are SQL text,
not branches. Naming a module to open it or to count with
it stays allowed, and so do a shared folder's own modules: they carry
constants of the folder's own (ShellModules::, ModuleGroups::...), never
Module::, whose constants belong to the features.

Usage: corebranches.py [source root]   (default: the folder above this one)
Exit status 0 when there is none, 1 when there is one.
"""
import os
import re
import sys

SHARED = ['core', 'listbase', 'editors', 'import', 'listwindow', 'shell', 'messaging', 'platform', 'platformui', 'documents']
# Folders still being emptied: their lines are listed, not failed on.
PENDING = []

BRANCH = re.compile(r'(==|!=|<=|>=|<|>)\s*Module::\w|Module::\w+\s*(==|!=|<=|>=)|case\s+Module::'
                    r'|contains\(\s*Module::|\{\s*Module::\w+\s*,'
                    # the constants brought in unqualified, out of the check's sight
                    r'|using\s+namespace\s+Module\s*;'
                    # a table row keyed by a raw module number, not a range of numbers
                    r'|\{\s*-?[1-9]\d{3}\s*,(?!\s*-?\d+\s*\})')


# A constant of a shared folder's own that stands for a Module:: constant.
ALIAS = re.compile(r'\b(?:constexpr|const)\s+(?:int|auto)\s+(\w+)\s*=\s*Module::\w+\s*;')
MODULE_CONSTANT = re.compile(r'^\s*inline\s+constexpr\s+int\s+\w+\s*=\s*(-?\d+)\s*;')
STRING = re.compile(r'"(?:\\.|[^"\\])*"')
COMPARE = r'(?:==|!=|<=|>=|<|>)'


def module_numbers(root):
    """The numbers of the Module:: constants, and each module's group."""
    numbers = set()
    path = os.path.join(root, 'core', 'coremodules.h')
    if not os.path.isfile(path):
        return numbers
    inside = False
    with open(path, encoding='utf-8') as f:
        for line in f:
            if re.match(r'\s*namespace\s+Module\s*\{', line):
                inside = True
            elif inside and line.startswith('}'):
                break
            m = MODULE_CONSTANT.match(line) if inside else None
            if m:
                value = int(m.group(1))
                numbers.add(value)
                if value > 0:
                    numbers.add(-value)
    # Small numbers (0, -1, ...) are counts and flags as often as modules.
    return {n for n in numbers if abs(n) >= 1000}


def spelled(names, numbers):
    """A branch on one of the names or bare numbers, or None."""
    alternatives = ['(?:\\w+::)?' + re.escape(n) + r'\b' for n in sorted(names)]
    alternatives += [r'(?<![\w.])' + re.escape(str(n)) + r'(?![\w.])' for n in sorted(numbers)]
    if not alternatives:
        return None
    term = '(?:' + '|'.join(alternatives) + ')'
    return re.compile(COMPARE + r'\s*' + term + '|' + term + r'\s*' + COMPARE + r'(?!<)'
                      + r'|case\s+' + term + r'\s*:|contains\(\s*' + term + r'\s*\)')


def sources(root, folder):
    path = os.path.join(root, folder)
    if not os.path.isdir(path):
        return []
    return [os.path.join(path, name) for name in sorted(os.listdir(path))
            if name.endswith(('.h', '.cpp')) and name != 'coremodules.h']


def aliases(root, folder):
    names = set()
    for path in sources(root, folder):
        with open(path, encoding='utf-8') as f:
            for line in f:
                names.update(ALIAS.findall(line.split('//', 1)[0]))
    return names


def branches(root, folder, numbers=frozenset()):
    found = []
    other = spelled(aliases(root, folder), numbers)
    for path in sources(root, folder):
        with open(path, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                code = STRING.sub('""', line.split('//', 1)[0])
                if BRANCH.search(code) or (other and other.search(code)):
                    found.append('%s/%s:%d: %s' % (folder, os.path.basename(path), number, line.strip()))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    numbers = module_numbers(root)
    failed = []
    for folder in SHARED:
        found = branches(root, folder, numbers)
        if folder in PENDING:
            if found:
                print('%s/: %d lines still to move into module traits' % (folder, len(found)))
            continue
        failed += found
    for line in failed:
        print(line)
    if failed:
        print('%d branches on single modules in shared folders: register a trait, route or command in the '
              'owning folder instead' % len(failed))
        return 1
    print('no branch on a single module in %s' % ', '.join(f + '/' for f in SHARED if f not in PENDING))
    return 0


if __name__ == '__main__':
    sys.exit(main())
