#!/usr/bin/env python3
"""Checks includecycles.py on small trees made for each case."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sourcetrees import lib, make_tree  # noqa: E402

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'includecycles.py')


class IncludeCycles(unittest.TestCase):
    CASES = [
        # name, files, circle expected, words the report must name
        ('no circle', {**lib('low'), **lib('high', 'low'),
                       'low/store.h': '#pragma once\n', 'low/store.cpp': '#include "store.h"\n',
                       'high/window.h': '#include <store.h>\n', 'high/window.cpp': '#include "window.h"\n'},
         False, ['no include circles in 2 libraries']),
        ('pane and window', {**lib('list'),
                             'list/window.h': '', 'list/window.cpp': '#include "window.h"\n#include "pane.h"\n',
                             'list/pane.h': '', 'list/pane.cpp': '#include "pane.h"\n#include "window.h"\n'},
         True, ['circle in list/', 'pane', 'window', 'list/pane.cpp includes window.h']),
        # A source continuing a class (window_part.cpp) counts as that class.
        ('through a continued source', {**lib('list'),
                                        'list/window.h': '', 'list/window.cpp': '#include "window.h"\n',
                                        'list/window_part.cpp': '#include "window.h"\n#include "pane.h"\n',
                                        'list/pane.h': '', 'list/pane.cpp': '#  include "window.h"\n'},
         True, ['circle in list/', 'list/window_part.cpp includes pane.h']),
        ('three classes', {**lib('core'),
                           'core/a.h': '', 'core/a.cpp': '#include "b.h"\n',
                           'core/b.h': '', 'core/b.cpp': '#include "c.h"\n',
                           'core/c.h': '', 'core/c.cpp': '#include "a.h"\n'},
         True, ['circle in core/: a -> b -> c -> a']),
        ('between libraries', {**lib('low'), **lib('high'),
                               'low/store.h': '', 'low/store.cpp': '#include <window.h>\n',
                               'high/window.h': '', 'high/window.cpp': '#include <store.h>\n'},
         True, ['circle between libraries', 'high', 'low', 'low/store.cpp includes window.h']),
        # Qt and standard headers, and files outside libraries, are no part.
        ('foreign headers', {**lib('low'),
                             'low/store.h': '#include <QString>\n#include <vector>\n',
                             'low/store.cpp': '#include "store.h"\n#include "../tests/fixture.h"\n',
                             'tests/fixture.h': '#include <store.h>\n'},
         False, ['no include circles in 1 libraries']),
    ]

    def test_cases(self):
        for name, files, circle, words in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, files)
                run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1 if circle else 0, run.stdout + run.stderr)
                for w in words:
                    self.assertIn(w, run.stdout)

    def test_a_tree_without_libraries_fails(self):
        with tempfile.TemporaryDirectory() as root:
            run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn('no libraries found', run.stdout)


if __name__ == '__main__':
    unittest.main()
