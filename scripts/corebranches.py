#!/usr/bin/env python3
"""Fails when the core tests a module number of a single feature.

The core keeps the mechanism; what differs per module is registered by the
feature folder that owns it (editor routes, module traits, the partner
family, list commands). A comparison with a Module:: constant, a case label
on one, or a list of them in core/ is a feature's knowledge in the wrong
place. Naming a module to open it or to count with it stays allowed.

Usage: corebranches.py [source root]   (default: the folder above this one)
Exit status 0 when there is none, 1 when there is one.
"""
import os
import re
import sys

BRANCH = re.compile(r'(==|!=|<=|>=|<|>)\s*Module::\w|Module::\w+\s*(==|!=|<=|>=)|case\s+Module::'
                    r'|contains\(\s*Module::|\{\s*Module::\w+\s*,')


def branches(root):
    found = []
    core = os.path.join(root, 'core')
    for name in sorted(os.listdir(core)):
        if not name.endswith(('.h', '.cpp')) or name == 'coremodules.h':
            continue
        with open(os.path.join(core, name), encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                code = line.split('//', 1)[0]
                if BRANCH.search(code):
                    found.append('core/%s:%d: %s' % (name, number, line.strip()))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    found = branches(root)
    for line in found:
        print(line)
    if found:
        print('%d branches on single modules in core/: register a trait, route or command in the '
              'owning folder instead' % len(found))
        return 1
    print('no branch on a single module in core/')
    return 0


if __name__ == '__main__':
    sys.exit(main())
