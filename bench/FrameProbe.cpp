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
// "First full frame" as FullFrame.h says.
#include "FullFrame.h"

#include <QAbstractItemView>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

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

// The first full frame, and where asked the grid's new rows, noted, and the process ended.
class FrameNote : public FullFrame {
public:
    FrameNote() : viewName_(qgetenv("FRAME_PROBE_ROWS_OF")) {}

protected:
    void widgetPainted(QWidget* widget) override {
        if (const int rows = viewName_.isEmpty() ? -1 : rowsOfView(widget, viewName_); rows >= 0) {
            rowsPainted_ |= fullFrameAt() != 0 && rows != rowsAtFrame_;
            if (fullFrameAt() == 0)
                rowsAtFrame_ = rows;
        }
    }
    void passEnded() override {
        if (fullFrameAt() == 0 || (!viewName_.isEmpty() && !rowsPainted_))
            return;
        char clocks[64];
        if (viewName_.isEmpty())
            std::snprintf(clocks, sizeof clocks, "%lld\n", fullFrameAt());
        else
            std::snprintf(clocks, sizeof clocks, "%lld\n%lld\n", fullFrameAt(),
                          static_cast<long long>(bench::monotonicNs()));
        noteAndEnd(clocks);
    }

private:
    const QByteArray viewName_;
    int rowsAtFrame_ = -1;
    bool rowsPainted_ = false;
};

void watchFrames() {
    QCoreApplication::instance()->installEventFilter(new FrameNote);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFrames)
