#pragma once
#include <QString>

class QTabBar;

// The parts of the main window's tab bookkeeping besides the main tab strip:
// the row of window-tab buttons and the second strip with the same captions.
// The main window implements it beside MainWindowHost.
class WindowTabHost
{
public:
    virtual ~WindowTabHost() = default;
    virtual void AddWindowTabButton(const QString &Caption) = 0;
    virtual void RemoveWindowTabButton(int Index) = 0;
    virtual QTabBar *secondTabStrip() const = 0;
};
