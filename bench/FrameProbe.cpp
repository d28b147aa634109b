// Loaded into a program with LD_PRELOAD, unchanged program files: notes the clock
// (CLOCK_MONOTONIC, nanoseconds) at the program's first full frame in the file that
// FRAME_PROBE_OUT names, and ends the process there, so that what a start costs is timed on
// the very program a user starts.
//
// With FRAME_PROBE_ROWS_OF naming an item view (the catalogue's grid), the probe goes on
// after the first full frame until that view's viewport has been painted with another
// number of rows than it had then, and notes that clock on a second line: the grid of a
// catalogue loaded behind the window, shown.
//
// "First full frame": the end of the first paint pass after which every widget of the
// window that is visible and not wholly covered (QWidget::visibleRegion) has painted at
// least once. It is taken after that pass has returned, so the frame has been handed to
// the display, and a window that paints its parts in several passes is counted when the
// last of them is done.
#include <QAbstractItemView>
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
#include <cstring>

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void noteAndEnd(const char* clocks) {
    if (const char* path = std::getenv("FRAME_PROBE_OUT")) {
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            (void)!::write(fd, clocks, std::strlen(clocks));
            ::close(fd);
        }
    }
    ::_exit(0); // nothing the program does after what is timed is timed
}

// The rows of the view named, when `widget` is its viewport; -1 otherwise.
int rowsOfView(const QWidget* widget, const QByteArray& viewName) {
    const auto* view = qobject_cast<const QAbstractItemView*>(widget->parentWidget());
    if (!view || view->viewport() != widget || view->objectName().toUtf8() != viewName ||
        !view->model())
        return -1;
    return view->model()->rowCount();
}

class FullFrame : public QObject {
public:
    FullFrame() : viewName_(qgetenv("FRAME_PROBE_ROWS_OF")) {}

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && target->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(target);
            painted_.insert(widget);
            window_ = widget->window();
            if (const int rows = viewName_.isEmpty() ? -1 : rowsOfView(widget, viewName_);
                rows >= 0) {
                rowsPainted_ |= frameAt_ != 0 && rows != rowsAtFrame_;
                if (frameAt_ == 0)
                    rowsAtFrame_ = rows;
            }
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
        if (frameAt_ == 0 && allPainted())
            frameAt_ = monotonicNs();
        if (frameAt_ != 0 && (viewName_.isEmpty() || rowsPainted_)) {
            char clocks[64];
            if (viewName_.isEmpty())
                std::snprintf(clocks, sizeof clocks, "%lld\n", frameAt_);
            else
                std::snprintf(clocks, sizeof clocks, "%lld\n%lld\n", frameAt_, monotonicNs());
            noteAndEnd(clocks);
        }
    }
    bool allPainted() const {
        QList<QWidget*> widgets = window_->findChildren<QWidget*>();
        widgets.append(window_);
        return std::all_of(widgets.begin(), widgets.end(), [this](QWidget* widget) {
            return !widget->isVisible() || widget->visibleRegion().isEmpty() ||
                   painted_.contains(widget);
        });
    }

    const QByteArray viewName_;
    QSet<const QWidget*> painted_;
    QWidget* window_ = nullptr;
    long long frameAt_ = 0;
    int rowsAtFrame_ = -1;
    bool rowsPainted_ = false;
    bool checkQueued_ = false;
};

void watchFrames() {
    QCoreApplication::instance()->installEventFilter(new FullFrame);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFrames)
