#include "windowtabstrip.h"

WindowTabStrip::WindowTabStrip(QWidget *parent)
    : QTabBar(parent)
{
    setExpanding(false);
    setDocumentMode(true);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(true);
}

int WindowTabStrip::addWindowTab(const QString &caption, QWidget *window)
{
    // The window must be known before addTab() announces the new current tab.
    m_windows.append(Entry{window, window});
    return addTab(caption);
}

void WindowTabStrip::removeWindowTab(int index)
{
    if (index < 0 || index >= m_windows.size())
        return;
    m_windows.removeAt(index);
    removeTab(index);
}

int WindowTabStrip::indexOfWindow(const QWidget *window) const
{
    if (!window)
        return -1;
    for (int i = 0; i < m_windows.size(); ++i) {
        if (m_windows.at(i).key == window)
            return i;
    }
    return -1;
}

QWidget *WindowTabStrip::windowAt(int index) const
{
    return index >= 0 && index < m_windows.size() ? m_windows.at(index).window.data() : nullptr;
}
