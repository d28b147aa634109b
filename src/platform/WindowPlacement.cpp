/*
 * Cuts the wanted size to the room, then tries the right side before the left, keeping the first
 * window's top where it fits.
 */
#include "WindowPlacement.h"

#include <algorithm>

QRect besideWindow(const QRect& room, const QRect& first, const QSize& wanted, const QSize& least) {
    QSize size = wanted.boundedTo(room.size());
    // QRect::right() is the last column inside, so 1919 - 1199 leaves 720 free columns, starting
    // at 1200.
    const int rightRoom = room.right() - first.right();
    const int leftRoom = first.left() - room.left();
    int x = room.left() + (room.width() - size.width()) / 2;
    if (rightRoom >= least.width()) {
        size.setWidth(std::min(size.width(), rightRoom));
        x = first.right() + 1;
    } else if (leftRoom >= least.width()) {
        size.setWidth(std::min(size.width(), leftRoom));
        x = first.left() - size.width();
    }
    // std::clamp needs its bounds in order; they are, because the height was cut to the room's.
    const int y = std::clamp(first.top(), room.top(), room.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}
