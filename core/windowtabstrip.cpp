#include "windowtabstrip.h"

#include <QFontMetrics>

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

QSize WindowTabStrip::minimumTabSizeHint(int index) const
{
    // Qt shrinks every caption to its first character before it scrolls;
    // a strip of many windows then reads "应…" on every tab. Keep enough of
    // each caption to tell the windows apart.
    const QSize full = tabSizeHint(index);
    const QString text = tabText(index);
    if (text.size() <= KeptCharacters)
        return full;
    const QFontMetrics fm = fontMetrics();
    const int cut = fm.horizontalAdvance(text) - fm.horizontalAdvance(text.left(KeptCharacters) + QChar(0x2026));
    return QSize(qMax(full.width() - qMax(cut, 0), 0), full.height());
}
