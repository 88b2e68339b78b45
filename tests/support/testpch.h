#pragma once
// Precompiled once for the test support and reused by every test program:
// the QtTest module header that most tests include pulls in all of QtCore,
// and with the widget headers most tests include, it cost each test file
// several times the time of loading the precompiled file.
#include "../../platform/pch.h"
#include <QtTest>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
