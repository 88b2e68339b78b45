#pragma once
#include <QString>

class QToolButton;
class QWidget;

// The flat text buttons of the development windows, found by their control
// names.
class NamedButton
{
public:
    static QToolButton *make(QWidget *parent, const char *name, const QString &text);
};
