#!/usr/bin/env python3
"""Checks corebranches.py on small core folders made for each case."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corebranches.py')


class CoreBranches(unittest.TestCase):
    CASES = [
        # name, source line, branch expected
        ('comparison', 'if (m == Module::SalesBill) {}', True),
        ('constant first', 'if (Module::SalesBill != m) {}', True),
        ('range', 'return m >= Module::MySalesBill;', True),
        ('case label', 'case Module::MemoNote:', True),
        ('list lookup', 'return list.contains(Module::Customer);', True),
        ('initialiser list', 'for (int m : {Module::Customer, Module::Dealer}) {}', True),
        ('opening a module', 'DM->NextModuleCounter(Module::MemoNote);', False),
        ('in a comment', '// m == Module::SalesBill used to be here', False),
        ('trait read', 'if (ModuleTraitsRegistry::get(m).PersonalView) {}', False),
    ]

    def test_cases(self):
        for name, line, expected in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                os.makedirs(os.path.join(root, 'core'))
                with open(os.path.join(root, 'core', 'piece.cpp'), 'w', encoding='utf-8') as f:
                    f.write('#include "piece.h"\n' + line + '\n')
                # The module constants themselves are not branches.
                with open(os.path.join(root, 'core', 'coremodules.h'), 'w', encoding='utf-8') as f:
                    f.write('inline constexpr int SalesBill = 6025; // == Module::SalesBill\n')
                run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1 if expected else 0, run.stdout)
                if expected:
                    self.assertIn('core/piece.cpp:2', run.stdout)


if __name__ == '__main__':
    unittest.main()
