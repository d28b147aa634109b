#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// Geometry of the window's layout, the on-screen keyboard and the floating panels.
namespace LayoutRules {

// Width of a control at x that stretches with a window windowWidth wide: it ends 20 short
// of the window's right edge.
int stretchedWidth(int windowWidth, int x);

// Height of a control at y that stretches with a window windowHeight high: it ends 40
// short of the window's bottom edge.
int stretchedHeight(int windowHeight, int y);

// The rectangle spanned by two opposite corners, whichever way round they come.
QRectF spanned(QPointF corner, QPointF oppositeCorner);

// Whether two rectangles overlap or touch.
bool meet(const QRectF& a, const QRectF& b);

// Whether the keyboard hides the field's bottom edge, so the content must move up by
// field.bottom() - keyboard.top() to uncover it.
bool keyboardHides(const QRectF& field, const QRectF& keyboard);

// Bottom of the scrollable content while it is moved up above a keyboard whose top edge
// lies at keyboardTop: deep enough for the lowest field to reach the keyboard's top.
qreal extendedContentBottom(qreal bottom, qreal keyboardTop, int clientHeight);

// How much of a dragged panel stays inside the window each way, so that it can always be
// grabbed again.
constexpr int keptInside = 40;

// The place nearest to position where at least keptInside units of the panel, across and
// down, lie inside the window.
QPoint keptInWindow(QPointF position, QSize panel, QSize window);

// Top-left corner of a window of the given size centred on the screen's free area; a
// window larger than that area starts at its left or top edge.
QPoint centredOn(const QRect& screen, QSize window);

// The window's frame grown downwards by up to `growth` without leaving the screen's free
// area: it grows by what that area has room for, and moves up where its bottom would
// pass the area's bottom edge.
QRect grownWithin(const QRect& frame, int growth, const QRect& screen);

} // namespace LayoutRules
