/*
 * Clamps the size first and the position second, because the positions allowed depend on the final
 * size.
 */
#include "screenfit.h"

#include <algorithm>

QRect ScreenFit::fit(const QRect &wanted, const QRect &available, const QSize &minimum)
{
    if (!available.isValid())
        return wanted;
    // Capping the minimum at the free area keeps clamp's lower bound from exceeding its upper one.
    const int w = std::clamp(wanted.width(), std::min(minimum.width(), available.width()), available.width());
    const int h = std::clamp(wanted.height(), std::min(minimum.height(), available.height()), available.height());
    const int x = std::clamp(wanted.x(), available.left(), available.left() + available.width() - w);
    const int y = std::clamp(wanted.y(), available.top(), available.top() + available.height() - h);
    return QRect(x, y, w, h);
}
