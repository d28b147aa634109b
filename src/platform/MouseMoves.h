#pragma once

#include <QObject>
#include <QPointF>
#include <QWidget>

#include <functional>

// Reports every mouse move over a widget, in the widget's own coordinates, with the
// buttons held: also moves with no button held, which Qt reports only with mouse
// tracking on. The release of a button counts as one more move with the buttons still
// held after it, because Qt delivers it to the widget that took the press, wherever the
// pointer is, while the next move may come over another widget.
class MouseMoves : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Qt::MouseButtons buttons, QPointF position)>;

    // The hook lives as long as the widget.
    static void hook(QWidget* widget, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MouseMoves(QWidget* widget, Handler handler);

    Handler handler_;
};
