#!/usr/bin/env python3
"""Checks corebranches.py on small source trees made for each case."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corebranches.py')


class CoreBranches(unittest.TestCase):
    CASES = [
        # name, folder, source line, branch expected
        ('comparison', 'core', 'if (m == Module::SalesBill) {}', True),
        ('constant first', 'core', 'if (Module::SalesBill != m) {}', True),
        ('range', 'core', 'return m >= Module::MySalesBill;', True),
        ('case label', 'core', 'case Module::MemoNote:', True),
        ('list lookup', 'core', 'return list.contains(Module::Customer);', True),
        ('initialiser list', 'core', 'for (int m : {Module::Customer, Module::Dealer}) {}', True),
        ('table keyed by a raw number', 'core', '{6102, 6025, QStringLiteral("我的销售单")},', True),
        ('table keyed by a raw group', 'core', '{-6097, "xsgl.htm"}, {-6093, "cghtgl.htm"},', True),
        ('in the editor frame', 'editors', 'if (ModuleNo == Module::Quote) {}', True),
        ('in messaging', 'messaging', 'case Module::MemoNote:', True),
        ('in the platform', 'platform', '{6025, "tlsalebill"},', True),
        ('in the list window', 'listwindow', 'if (R == Module::Product) {}', True),
        ('in the list base', 'listbase', 'case Module::Quote: return QStringLiteral("tlsalchprolit");', True),
        ('constants used unqualified', 'listwindow', '    using namespace Module;', True),
        ('own constants used unqualified', 'shell', 'using namespace ModuleGroups;', False),
        ('opening a module', 'core', 'ModuleCounter::next(Module::MemoNote);', False),
        ('in a comment', 'core', '// m == Module::SalesBill used to be here', False),
        ('trait read', 'core', 'if (ModuleTraitsRegistry::get(m).PersonalView) {}', False),
        ('range of numbers', 'core', '{6012, 6013}, {-6050, -6044},', False),
        ('own constant', 'core', 'if (m == CoreOwn::Navigation) {}', False),
        ('a feature folder', 'sales', 'if (m == Module::SalesBill) {}', False),
        ('alias compared', 'listwindow', 'static constexpr int Bills = Module::SalesBill; bool b = m == Bills;', True),
        ('alias qualified', 'listwindow', 'const int Bills = Module::SalesBill; bool b = TextPrint::Bills != m;', True),
        ('alias as a case label', 'editors', 'constexpr auto Notes = Module::MemoNote; switch (m) { case Notes: }', True),
        ('alias used to open', 'core', 'constexpr int Notes = Module::MemoNote; ModuleCounter::next(Notes);', False),
        ('raw number compared', 'shell', 'if (moduleNo == 6025) {}', True),
        ('raw number first', 'documents', 'if (6025 != m) {}', True),
        ('raw group as a case label', 'shell', 'case -6075:', True),
        ('raw built-in window', 'shell', 'const bool listOnly = ModuleNo == -1004;', True),
        ('raw number looked up', 'messaging', 'return shown.contains(6075);', True),
        ('numbers that are no module', 'listbase', 'if (tag == 1100 || version >= 1007 || n > 6026) {}', False),
        ('a module number in SQL text', 'shell', 'run("SELECT * FROM t WHERE (iSerNo<>6102) AND (iSerNo>=6025)");', False),
        ('a feature folder comparing a number', 'sales', 'if (moduleNo == 6025) {}', False),
    ]

    def run_on(self, folder, line):
        root = tempfile.mkdtemp()
        self.addCleanup(lambda: subprocess.run(['rm', '-rf', root]))
        os.makedirs(os.path.join(root, folder))
        with open(os.path.join(root, folder, 'piece.cpp'), 'w', encoding='utf-8') as f:
            f.write('#include "piece.h"\n' + line + '\n')
        os.makedirs(os.path.join(root, 'core'), exist_ok=True)
        # The module constants themselves are not branches.
        with open(os.path.join(root, 'core', 'coremodules.h'), 'w', encoding='utf-8') as f:
            f.write('namespace Module {\ninline constexpr int SalesBill = 6025; // == Module::SalesBill\n'
                    'inline constexpr int MemoNote = 6075;\ninline constexpr int SystemUserList = -1004;\n'
                    'inline constexpr int NavigationHome = -1;\n} // namespace Module\n'
                    'namespace OpenShow {\ninline constexpr int Full = 6102;\n}\n{6025, x}\n')
        return subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)

    def test_cases(self):
        for name, folder, line, expected in self.CASES:
            with self.subTest(name):
                run = self.run_on(folder, line)
                self.assertEqual(run.returncode, 1 if expected else 0, run.stdout)
                if expected:
                    self.assertIn('%s/piece.cpp:2' % folder, run.stdout)

    def test_pending_folder_is_listed_not_failed(self):
        sys.path.insert(0, os.path.dirname(CHECKER))
        import corebranches
        if not corebranches.PENDING:
            self.skipTest('no folder is still being emptied')
        folder = corebranches.PENDING[0]
        run = self.run_on(folder, 'if (m == Module::SalesBill) {}')
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertIn('%s/: 1 lines still to move' % folder, run.stdout)


if __name__ == '__main__':
    unittest.main()
