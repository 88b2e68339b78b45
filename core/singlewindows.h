#pragma once
#include <QString>

class QWidget;

// Windows of which the program keeps one instance, by form name. A window
// that frees itself when closed leaves its place empty, and the next
// request creates a new one.
class SingleWindows
{
public:
    // The living instance, or nullptr.
    static QWidget *find(const QString &name);
    // The living instance, or a new one from the registry (nullptr, after
    // telling the user, when nothing is registered under the name).
    static QWidget *obtain(const QString &name, QWidget *parent, bool *created = nullptr);
    // Closes and frees every instance (the program ends, tests).
    static void clear();
};
