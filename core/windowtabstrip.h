#pragma once
#include <QList>
#include <QPointer>
#include <QTabBar>

// The main window's strip of window tabs: one tab per open module window,
// in the order of OpenWindowList. Each tab remembers its window, so a
// closing window finds its own tab whichever tab is current.
class WindowTabStrip : public QTabBar
{
    Q_OBJECT
public:
    explicit WindowTabStrip(QWidget *parent = nullptr);

    // Appends a tab for window and returns its index.
    int addWindowTab(const QString &caption, QWidget *window);
    void removeWindowTab(int index);
    // -1 when the window has no tab.
    int indexOfWindow(const QWidget *window) const;
    QWidget *windowAt(int index) const;

    // The characters of a caption a tab keeps however many windows are
    // open; beyond them the strip scrolls.
    static constexpr int KeptCharacters = 6;

protected:
    QSize minimumTabSizeHint(int index) const override;

private:
    // The key stays comparable after the window is gone (a destroyed()
    // handler still finds its tab); the pointer only while it lives.
    struct Entry
    {
        const void *key;
        QPointer<QWidget> window;
    };
    QList<Entry> m_windows;
};
