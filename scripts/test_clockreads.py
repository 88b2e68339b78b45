#!/usr/bin/env python3
"""Checks clockreads.py on small source trees made for each case."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clockreads  # noqa: E402
from sourcetrees import make_tree  # noqa: E402


class ClockReads(unittest.TestCase):
    CASES = [
        # name, file, source line, read expected
        ('date and time', 'sales/bill.cpp', 'const QDateTime at = QDateTime::currentDateTime();', True),
        ('today', 'customers/store.h', 'static QString number(const QDate &day = QDate::currentDate());', True),
        ('time of day', 'calendar/entry.cpp', 'edit->setTime(QTime::currentTime());', True),
        ('universal time', 'platform/log.cpp', 'auto t = QDateTime::currentDateTimeUtc ();', True),
        ('epoch count', 'core/ids.cpp', 'return QDateTime::currentMSecsSinceEpoch();', True),
        ('in a nested folder', 'app/desktop/x.cpp', 'QDate::currentDate();', True),
        ('through the clock', 'sales/bill.cpp', 'const QDateTime at = Clock::now();', False),
        ('the clock itself', 'platform/clock.cpp', 'return QDateTime::currentDateTime();', False),
        ('in a comment', 'sales/bill.cpp', 'x = 1; // not QDate::currentDate() any more', False),
        ('in a text', 'sales/bill.cpp', 'log("QDate::currentDate() was here");', False),
        ('a test', 'tests/sales/tst_bill.cpp', 'QCOMPARE(d, QDate::currentDate());', False),
        ('a benchmark', 'bench/bench_bills.cpp', 'QDateTime::currentDateTime();', False),
    ]

    def test_cases(self):
        for name, path, line, expected in self.CASES:
            with self.subTest(name):
                root = tempfile.mkdtemp()
                self.addCleanup(shutil.rmtree, root)
                make_tree(root, {path: '#include <QDate>\n' + line + '\n'})
                found = clockreads.reads(root)
                self.assertEqual(found, ['%s:2: %s' % (path, line)] if expected else [])


if __name__ == '__main__':
    unittest.main()
