// Loaded into a program with LD_PRELOAD, unchanged program files: notes the clock
// (CLOCK_MONOTONIC, nanoseconds) at the program's first full frame in the file that
// FRAME_PROBE_OUT names, and ends the process there, so that what a start costs is timed on
// the very program a user starts.
//
// "First full frame": the end of the first paint pass after which every widget of the
// window that is visible and not wholly covered (QWidget::visibleRegion) has painted at
// least once. It is taken after that pass has returned, so the frame has been handed to
// the display, and a window that paints its parts in several passes is counted when the
// last of them is done.
#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QWidget>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void noteAndEnd(long long at) {
    if (const char* path = std::getenv("FRAME_PROBE_OUT")) {
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%lld\n", at);
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            (void)!::write(fd, text, size_t(length));
            ::close(fd);
        }
    }
    ::_exit(0); // nothing the program does after its first frame is timed
}

class FullFrame : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && target->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(target);
            painted_.insert(widget);
            window_ = widget->window();
            if (!checkQueued_) {
                checkQueued_ = true;
                QMetaObject::invokeMethod(this, &FullFrame::check, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void check() {
        checkQueued_ = false;
        if (allPainted())
            noteAndEnd(monotonicNs());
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
    bool checkQueued_ = false;
};

void watchFrames() {
    QCoreApplication::instance()->installEventFilter(new FullFrame);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFrames)
