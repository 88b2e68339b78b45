#!/usr/bin/env python3
"""Fails when the program reads the system clock anywhere but in Clock.

Every "now" and "today" of the program comes from Clock (platform/clock.h),
so that a test can stand the clock at a fixed moment and every part of the
program sees the same one. A direct read (QDateTime::currentDateTime(),
QDate::currentDate(), QTime::currentTime(), the epoch counts) outside
platform/clock.cpp is a second clock. Tests, benchmarks and scripts are not
the program and may read the real clock. Comments and string literals are
not reads.

Usage: clockreads.py [source root]   (default: the folder above this one)
Exit status 0 when there is none, 1 when there is one.
"""
import os
import re
import sys

NOT_PROGRAM = {'tests', 'bench', 'scripts', 'docs', 'data', 'cmake', 'tools'}
CLOCK = os.path.join('platform', 'clock.cpp')
READ = re.compile(r'\b(?:QDateTime::currentDateTime(?:Utc)?|QDate::currentDate|QTime::currentTime'
                  r'|QDateTime::currentM?SecsSinceEpoch)\s*\(')
STRING = re.compile(r'"(?:\\.|[^"\\])*"')


def reads(root):
    found = []
    for folder in sorted(os.listdir(root)):
        path = os.path.join(root, folder)
        if folder in NOT_PROGRAM or folder.startswith(('.', 'build')) or not os.path.isdir(path):
            continue
        for base, dirs, files in os.walk(path):
            dirs[:] = sorted(d for d in dirs if not d.startswith('.'))
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp')):
                    continue
                full = os.path.join(base, name)
                relative = os.path.relpath(full, root)
                if relative == CLOCK:
                    continue
                with open(full, encoding='utf-8') as f:
                    for number, line in enumerate(f, 1):
                        code = STRING.sub('""', line).split('//', 1)[0]
                        if READ.search(code):
                            found.append('%s:%d: %s' % (relative, number, line.strip()))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    found = reads(root)
    for line in found:
        print(line)
    if found:
        print('%d reads of the system clock: take Clock::now(), Clock::today() or Clock::time()' % len(found))
        return 1
    print('every "now" of the program comes from Clock')
    return 0


if __name__ == '__main__':
    sys.exit(main())
