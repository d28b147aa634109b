/*
 * Filters a widget's events and passes mouse moves and button releases to a handler, without
 * consuming them.
 */
#include "MouseMoves.h"

#include <QMouseEvent>

void MouseMoves::hook(QWidget* widget, Handler handler) {
    // The widget becomes the parent and deletes the hook, so no pointer is kept.
    new MouseMoves(widget, std::move(handler));
}

MouseMoves::MouseMoves(QWidget* widget, Handler handler)
    : QObject(widget), handler_(std::move(handler)) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

bool MouseMoves::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        handler_(mouse->buttons(), mouse->position());
    }
    return QObject::eventFilter(watched, event);
}
