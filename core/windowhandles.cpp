/*
 * Numbers windows on first use and finds them again by number until they are destroyed.
 */
#include "windowhandles.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {
struct Handles
{
    QHash<int, QPointer<QWidget>> windows;
    QHash<QWidget *, int> numbers;
    int next = 1;
};

Handles &handles()
{
    static Handles h;
    return h;
}
} // namespace

int WindowHandles::handle(QWidget *window)
{
    if (!window)
        return 0;
    Handles &h = handles();
    const auto it = h.numbers.constFind(window);
    // A later widget may reuse an address, so the stored pointer must still lead to this one.
    if (it != h.numbers.constEnd() && h.windows.value(*it) == window)
        return *it;
    // Counts up only, so a stale number does not come to mean a newer window.
    const int n = h.next++;
    h.windows.insert(n, window);
    h.numbers.insert(window, n);
    QObject::connect(window, &QObject::destroyed, [n, window] {
        handles().windows.remove(n);
        handles().numbers.remove(window);
    });
    return n;
}

QWidget *WindowHandles::window(int handle)
{
    return handles().windows.value(handle).data();
}
