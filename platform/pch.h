#pragma once
// Precompiled once and reused by every library of the program.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
