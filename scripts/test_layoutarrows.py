#!/usr/bin/env python3
"""Checks layoutarrows.py on small trees made for each case."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sourcetrees import lib, make_tree  # noqa: E402

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'layoutarrows.py')


def layout(*rows):
    head = '| Folder | What it holds | Uses |\n|---|---|---|\n'
    return {'docs/layout.md': head + ''.join('| %s | text with `Ticks` | %s |\n' % r for r in rows)}


# Three libraries: a store at the bottom, a frame over it, a feature over
# the frame (which also includes the store, reached through the frame).
BASE = {**lib('store'), **lib('frame', 'store'), **lib('feature', 'frame'),
        'store/store.h': '', 'frame/frame.h': '#include <store.h>\n',
        'feature/feature.cpp': '#include <frame.h>\n#include <store.h>\n'}


class LayoutArrows(unittest.TestCase):
    CASES = [
        # name, files, agree, words the report must name
        ('all agree', {**BASE, **layout(('`store/`', 'Qt'), ('`frame/`', '`store`'), ('`feature/`', '`frame`'))},
         True, ['agree for 3 libraries']),
        ('a row naming two folders', {**BASE, **lib('other', 'frame'), 'other/o.h': '#include <frame.h>\n',
                                      **layout(('`store/`', 'Qt'), ('`frame/`', '`store`'),
                                               ('`feature/`, `other/`', '`frame`'))},
         True, ['agree for 4 libraries']),
        ('the table names a use the includes lack',
         {**BASE, **layout(('`store/`', ''), ('`frame/`', '`store`'), ('`feature/`', '`frame`, `store`'))},
         False, ["says feature/ uses ['frame', 'store']; its includes use ['frame']"]),
        ('a folder without a row', {**BASE, **layout(('`store/`', ''), ('`frame/`', '`store`'))},
         False, ['no row for feature/']),
        ('CMake links what is never included',
         {**BASE, **lib('feature', 'frame store'), **lib('spare'), 'spare/s.h': '',
          **lib('frame', 'store spare'),
          **layout(('`store/`', ''), ('`spare/`', ''), ('`frame/`', '`store`'), ('`feature/`', '`frame`'))},
         False, ["frame/CMakeLists.txt: links ['spare'] without including it"]),
        ('an include CMake does not link',
         {**BASE, **lib('frame'), **layout(('`store/`', ''), ('`frame/`', '`store`'), ('`feature/`', '`frame`'))},
         False, ["frame/CMakeLists.txt: includes ['store'] without linking it"]),
    ]

    def test_cases(self):
        for name, files, agree, words in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, files)
                run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
                self.assertEqual(run.returncode, 0 if agree else 1, run.stdout + run.stderr)
                for w in words:
                    self.assertIn(w, run.stdout)


if __name__ == '__main__':
    unittest.main()
