#pragma once

#include <QRect>
#include <QSize>

// Where a second window of a program opens, frames counted: as large as it wants within the
// screen's free room, and beside the first window where the room on one side holds at least
// its least width, so that the first stays in sight; centred where neither side does.
QRect besideWindow(const QRect& room, const QRect& first, const QSize& wanted, const QSize& least);
