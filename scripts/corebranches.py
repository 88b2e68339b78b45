#!/usr/bin/env python3
"""Fails when a shared folder holds knowledge of a single feature module.

The shared folders keep the mechanism; what differs per module is
registered by the feature folder that owns it (editor routes, module
traits, the partner family, list commands). In a shared folder, a
comparison with a Module:: constant, a case label on one, a list of them,
a table row keyed by a raw module number ({6025, "..."}), or a
"using namespace Module" that would let such a branch name the constants
unqualified, is a feature's knowledge in the wrong place. Naming a module to open it or to count with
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


def branches(root, folder):
    found = []
    path = os.path.join(root, folder)
    if not os.path.isdir(path):
        return found
    for name in sorted(os.listdir(path)):
        if not name.endswith(('.h', '.cpp')) or name == 'coremodules.h':
            continue
        with open(os.path.join(path, name), encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                code = line.split('//', 1)[0]
                if BRANCH.search(code):
                    found.append('%s/%s:%d: %s' % (folder, name, number, line.strip()))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    failed = []
    for folder in SHARED:
        found = branches(root, folder)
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
