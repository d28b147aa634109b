/*
 * Arithmetic on positions and sizes, worked out from the arguments and fixed margins with no state
 * kept. Rectangles passed together must share one coordinate system. Panels and windows are placed
 * one axis at a time.
 */
#include "LayoutRules.h"

#include <algorithm>

namespace LayoutRules {

namespace {

constexpr int rightGap = 20;
constexpr int bottomGap = 40;

// Keeps `kept` units of a span of `length` starting at `position` inside [0, extent).
qreal keptOnAxis(qreal position, int length, int extent) {
    // A panel 300 wide in a window of 671 may lie from -260 to 631; one under 40 stays wholly
    // inside.
    const int kept = std::min(keptInside, length);
    return std::max(qreal(kept - length), std::min(position, qreal(extent - kept)));
}

int centredOnAxis(int start, int free, int length) {
    return start + std::max(0, (free - length) / 2);
}

} // namespace

int stretchedWidth(int windowWidth, int x) {
    return windowWidth - x - rightGap;
}

int stretchedHeight(int windowHeight, int y) {
    return windowHeight - y - bottomGap;
}

QRectF spanned(QPointF corner, QPointF oppositeCorner) {
    return QRectF(corner, oppositeCorner).normalized();
}

bool meet(const QRectF& a, const QRectF& b) {
    return !(a.right() < b.left() || a.bottom() < b.top() || b.right() < a.left() ||
             b.bottom() < a.top());
}

bool keyboardHides(const QRectF& field, const QRectF& keyboard) {
    // A field that only touches the keyboard's top edge does not count as hidden.
    return meet(field, keyboard) && field.bottom() > keyboard.top();
}

qreal extendedContentBottom(qreal bottom, qreal keyboardTop, int clientHeight) {
    if (keyboardTop <= 0)
        return bottom;
    // With a height of 700 and the keyboard at 400 the bottom is at least 1000, which leaves 300
    // to scroll.
    return std::max(bottom, 2.0 * clientHeight - keyboardTop);
}

QPoint keptInWindow(QPointF position, QSize panel, QSize window) {
    return QPointF(keptOnAxis(position.x(), panel.width(), window.width()),
                   keptOnAxis(position.y(), panel.height(), window.height()))
        .toPoint();
}

QPoint centredOn(const QRect& screen, QSize window) {
    return {centredOnAxis(screen.x(), screen.width(), window.width()),
            centredOnAxis(screen.y(), screen.height(), window.height())};
}

QRect grownWithin(const QRect& frame, int growth, const QRect& screen) {
    const int room = std::max(0, screen.height() - frame.height());
    QRect grown = frame.adjusted(0, 0, 0, std::min(growth, room));
    const int overhang = grown.bottom() - screen.bottom();
    // A frame 600 high at 300, grown by 200 on a screen from 0 to 1000, moves up 100; the shift
    // stops at the screen's top.
    if (overhang > 0)
        grown.translate(0, -std::min(overhang, std::max(0, grown.top() - screen.top())));
    return grown;
}

} // namespace LayoutRules
