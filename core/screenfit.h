#pragma once
#include <QRect>
#include <QSize>

// Fits a window rectangle read back from the settings onto the screen's
// free area: a stored size larger than the screen shrinks to it, a size
// below the minimum grows to it, and a place off the screen (negative, or
// beyond its edge) moves the window back so that all of it is visible.
class ScreenFit
{
public:
    static QRect fit(const QRect &wanted, const QRect &available, const QSize &minimum = QSize(320, 240));
};
