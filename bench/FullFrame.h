#pragma once
// "First full frame": the end of the first paint pass after which every widget of the
// window that is visible and not wholly covered (QWidget::visibleRegion) has painted at
// least once. It is taken after that pass has returned, so the frame has been handed to
// the display, and a window that paints its parts in several passes is counted when the
// last of them is done. Installed on the application, this watches every paint and calls
// passEnded() after each pass; fullFrameAt() is the clock at the first full frame, 0 before.

#include "BenchCommon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QSet>
#include <QWidget>

#include <algorithm>

class FullFrame : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && target->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(target);
            painted_.insert(widget);
            window_ = widget->window();
            widgetPainted(widget);
            if (!checkQueued_) {
                checkQueued_ = true;
                QMetaObject::invokeMethod(this, &FullFrame::check, Qt::QueuedConnection);
            }
        }
        return false;
    }

    long long fullFrameAt() const { return frameAt_; }

protected:
    // Each widget as it paints, and each pass once it is over.
    virtual void widgetPainted(QWidget*) {}
    virtual void passEnded() {}

private:
    void check() {
        checkQueued_ = false;
        if (frameAt_ == 0 && allPainted())
            frameAt_ = bench::monotonicNs();
        passEnded();
    }
    bool allPainted() const {
        QList<QWidget*> widgets = window_->findChildren<QWidget*>();
        widgets.append(window_);
        return std::all_of(widgets.begin(), widgets.end(), [this](QWidget* widget) {
            return !widget->isVisible() || widget->visibleRegion().isEmpty() ||
                   painted_.contains(widget);
        });
    }

    QSet<const QWidget*> painted_;
    QWidget* window_ = nullptr;
    long long frameAt_ = 0;
    bool checkQueued_ = false;
};
