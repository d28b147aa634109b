// Start-up as a user sees it: from starting the process to the first full frame of its
// window, on the platform the environment names (scripts/startup-frames.sh runs it on a
// virtual X server through xcb), with 7,413 foods and with a million, each beside an
// empty QMainWindow of the same size, the runs of the three interleaved.
//
//   brindavo_bench --startup-table       the table of medians
//   brindavo_bench --startup-frame [P]   (internal) one start of the window of program
//                                        path P, or of an empty window without P: prints
//                                        the clock at its first full frame and when its
//                                        constructor returned
//
// "First full frame": the end of the first paint pass after which every widget of the
// window that is visible and not wholly covered (QWidget::visibleRegion) has painted at
// least once. It is taken after that pass has returned, so the frame has been handed to
// the display, and a window that paints its parts in several passes is counted when the
// last of them is done.
#include "StartupBench.h"

#include "BenchCommon.h"

#include "support/Bytes.h"
#include "support/ScriptedDialogs.h"

#include "form/Brindavo_main_unit.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

using bench::bom;
using bench::laterRun;
using bench::median;
using bench::monotonicNs;

constexpr int startupRuns = 15;

QList<QByteArray> usdaLines(const QByteArray& usda) {
    QList<QByteArray> lines = usda.sliced(bom.size()).split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// The reference foods repeated, each name given a suffix so that every line is another
// food, as the catalogue benchmarks make them, then shuffled with a fixed seed: a file
// put together by hand or by another program, which has to be sorted on loading.
QByteArray shuffledCatalogue(const QList<QByteArray>& usda, int foods) {
    static const char* const kinds[] = {"home-made", "organic", "frozen", "canned",  "fresh",
                                        "dried",     "smoked",  "light",  "classic", "premium"};
    QList<QByteArray> lines;
    lines.reserve(foods);
    for (int i = 0; i < foods; ++i) {
        const QByteArray& line = usda[i % usda.size()];
        const qsizetype nameEnd = line.indexOf(';');
        QByteArray food = line.first(nameEnd);
        if (const int round = i / int(usda.size()); round > 0)
            food += ", " + QByteArray(kinds[round % 10]) + ' ' + QByteArray::number(round / 10 + 1);
        lines.append(food + line.sliced(nameEnd));
    }
    std::shuffle(lines.begin(), lines.end(), std::mt19937(20261215));
    return bom + lines.join("\r\n");
}

// Watches every paint of the window; after each paint pass, checks whether each visible,
// uncovered widget of it has painted, and notes the clock the first time they all have.
class FullFrame : public QObject {
public:
    qint64 at = 0;

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && target->isWidgetType() && at == 0) {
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
        if (at == 0 && allPainted())
            at = monotonicNs();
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

std::unique_ptr<QWidget> emptyWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->resize(671, 700);
    return window;
}

// (internal) One start: the clock at the first full frame and when the window was built.
int oneStart(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString programPath = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    FullFrame frame;
    qApp->installEventFilter(&frame); // a long load shows the window while it is being built
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> window =
        programPath.isEmpty() ? emptyWindow()
                              : std::make_unique<TBrindavoMainForm>(
                                    FormServices{programPath, &dialogs, DeviceKind::Desktop});
    const qint64 built = monotonicNs();
    window->show();
    const qint64 giveUp = built + qint64(30) * 1000000000;
    while (frame.at == 0 && monotonicNs() < giveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("%lld %lld\n", static_cast<long long>(frame.at), static_cast<long long>(built));
    return frame.at == 0 ? 1 : 0;
}

struct Start {
    double frameMs = 0;
    double builtMs = 0;
};

Start startOnce(const QString& programPath) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), {"--startup-frame", programPath});
    child.waitForFinished(-1);
    const QList<QByteArray> clocks = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitCode() != 0 || clocks.size() != 2)
        qFatal("a start gave no full frame");
    return {double(clocks[0].toLongLong() - started) / 1e6,
            double(clocks[1].toLongLong() - started) / 1e6};
}

struct Subject {
    const char* name;
    int foods;
    QString programPath; // empty: the empty window
    std::vector<Start> starts;
};

double medianOf(const Subject& subject, double Start::*figure) {
    std::vector<double> values;
    for (const Start& start : subject.starts)
        values.push_back(start.*figure);
    return median(values);
}

QString programWithCatalogue(const QTemporaryDir& dir, const char* folder,
                             const QByteArray& catalogue) {
    const QString path = dir.filePath(QLatin1String(folder));
    QDir().mkpath(path);
    writeBytes(path + "/brindavo.ini", laterRun);
    writeBytes(path + "/brindavo_en.txt", catalogue);
    return path + "/brindavo";
}

void printTable(const std::vector<Subject>& subjects) {
    const double empty = medianOf(subjects.front(), &Start::frameMs);
    std::printf("| %-28s | %9s | %16s | %8s | %16s |\n", "window", "foods", "first full frame",
                "x empty", "constructor done");
    std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(30, '-').data(), QByteArray(11, '-').data(),
                QByteArray(18, '-').data(), QByteArray(10, '-').data(), QByteArray(18, '-').data());
    for (const Subject& subject : subjects) {
        const double frame = medianOf(subject, &Start::frameMs);
        std::printf("| %-28s | %9d | %16.1f | %8.2f | %16.1f |\n", subject.name, subject.foods,
                    frame, frame / empty, medianOf(subject, &Start::builtMs));
    }
}

int table(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QByteArray usda = readBytes(QStringLiteral(USDA_FOODS));
    QTemporaryDir dir;
    const QByteArray shipped = readBytes(QStringLiteral(SHIPPED_DATA_DIR "/brindavo_en.txt"));
    std::vector<Subject> subjects = {
        {"empty QMainWindow", 0, {}, {}},
        {"Brindavo, the 351 foods before",
         351,
         programWithCatalogue(dir, "before", readBytes(QStringLiteral(CATALOGUE_BEFORE))),
         {}},
        {"Brindavo, shipped catalogue",
         int(shipped.count("\r\n") + 1),
         programWithCatalogue(dir, "shipped", shipped),
         {}},
        {"Brindavo", 7413, programWithCatalogue(dir, "usda", usda), {}},
        {"Brindavo, shuffled catalogue",
         1000000,
         programWithCatalogue(dir, "million", shuffledCatalogue(usdaLines(usda), 1000000)),
         {}},
    };
    std::printf("Start-up to the first full frame, platform %s, Qt %s; medians of %d runs "
                "in milliseconds from process start\n\n",
                qgetenv("QT_QPA_PLATFORM").constData(), qVersion(), startupRuns);
    // Each run begins with another subject, so that none always follows the same one: a start
    // is slower after a large process than after a small one, while the system frees it.
    for (int run = 0; run < startupRuns; ++run)
        for (size_t k = 0; k < subjects.size(); ++k) {
            Subject& subject = subjects[(size_t(run) + k) % subjects.size()];
            subject.starts.push_back(startOnce(subject.programPath));
        }
    printTable(subjects);
    std::printf("\nThe shipped catalogue against the 351 foods before: %.2f x\n",
                medianOf(subjects[2], &Start::frameMs) / medianOf(subjects[1], &Start::frameMs));
    return 0;
}

} // namespace

namespace StartupBench {

bool handles(const char* firstArgument) {
    const QByteArray mode(firstArgument);
    return mode == "--startup-table" || mode == "--startup-frame";
}

int run(int argc, char** argv) {
    return QByteArray(argv[1]) == "--startup-table" ? table(argc, argv) : oneStart(argc, argv);
}

} // namespace StartupBench
