// Start-up as a user sees it: from starting the process to the first full frame of its
// window, on the platform the environment names (scripts/startup-frames.sh runs it on a
// virtual X server through xcb). The program's own files are started, with the shipped
// catalogue, the 351 foods shipped before, 7,413 foods and a shuffled million, beside an
// empty QMainWindow of the same size in a program that links Qt Widgets alone, and a window
// of a label, a text field, a button and a small table for reference; the frame
// probe (FrameProbe.cpp) is loaded into each the same way, and the runs are interleaved.
//
//   brindavo_bench --startup-table [shipped|all [P]]  the table of medians (of the empty
//                                        window and the shipped catalogue alone, as shipped
//                                        and as saved), of the program file P if given
//   brindavo_bench --startup-frame P     (internal) the window of program path P built in
//                                        this process: how long its constructor takes and
//                                        how long from show() to its first full frame

#include "StartupBench.h"

#include "BenchCommon.h"
#include "FullFrame.h"
#include "MillionBench.h"

#include "support/Bytes.h"
#include "support/ScriptedDialogs.h"

#include "form/Brindavo_main_unit.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QProcess>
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

// (internal) One start of the window of program path P in this process: how long its
// constructor takes, and how long from show() to its first full frame.
int oneStart(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString programPath = QString::fromLocal8Bit(argv[2]);
    FullFrame frame;
    qApp->installEventFilter(&frame); // a long load shows the window while it is being built
    ScriptedDialogs dialogs;
    const qint64 started = monotonicNs();
    TBrindavoMainForm window(FormServices{programPath, &dialogs, DeviceKind::Desktop});
    const qint64 built = monotonicNs();
    window.show();
    const qint64 giveUp = built + qint64(30) * 1000000000;
    while (frame.fullFrameAt() == 0 && monotonicNs() < giveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("constructor %.1f ms, shown to first full frame %.1f ms\n",
                double(built - started) / 1e6, double(frame.fullFrameAt() - built) / 1e6);
    return frame.fullFrameAt() == 0 ? 1 : 0;
}

struct Clocks {
    double frameMs = 0;
    double gridMs = 0; // when the catalogue's grid was first painted with rows, if asked
};

// One start of a program as a user starts it, from the process's start to its first full
// frame, which the frame probe loaded into it notes, and to its grid's rows where asked.
// Memory is touched and freed first, so that each start meets memory as fresh as the one
// before.
Clocks startOnce(const QString& program, const QStringList& arguments, bool untilRows = false) {
    bench::touchAndFreeMemory();
    QTemporaryDir dir;
    const QString clockFile = dir.filePath(QStringLiteral("frame"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FRAME_PROBE));
    environment.insert(QStringLiteral("FRAME_PROBE_OUT"), clockFile);
    if (untilRows)
        environment.insert(QStringLiteral("FRAME_PROBE_ROWS_OF"),
                           QStringLiteral("ProductStringGrid"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    const qint64 started = monotonicNs();
    child.start(program, arguments);
    if (!child.waitForFinished(60000))
        qFatal("a start gave no full frame within a minute");
    const QList<QByteArray> clocks = readBytes(clockFile).trimmed().split('\n');
    if (child.exitCode() != 0 || clocks.size() != (untilRows ? 2 : 1) || clocks[0].isEmpty())
        qFatal("a start gave no full frame");
    const auto sinceStart = [&](const QByteArray& clock) {
        return double(clock.toLongLong() - started) / 1e6;
    };
    return {sinceStart(clocks[0]), untilRows ? sinceStart(clocks[1]) : 0};
}

struct Subject {
    const char* name;
    int foods;
    QString program;
    QStringList arguments;
    std::vector<double> frameMs;
};

// The catalogue as the program saves it: sorted.
QByteArray sortedCatalogue(const QTemporaryDir& dir, const QByteArray& catalogue) {
    const QString unsorted = dir.filePath(QStringLiteral("unsorted.txt"));
    const QString sorted = dir.filePath(QStringLiteral("sorted.txt"));
    writeBytes(unsorted, catalogue);
    writeSorted(unsorted, sorted);
    return readBytes(sorted);
}

// A folder of the program's files, as a later start finds them.
QStringList folderWithCatalogue(const QTemporaryDir& dir, const char* folder,
                                const QByteArray& catalogue) {
    const QString path = dir.filePath(QLatin1String(folder));
    QDir().mkpath(path);
    writeBytes(path + "/brindavo.ini", laterRun);
    writeBytes(path + "/brindavo_en.txt", catalogue);
    return {QStringLiteral("--folder"), path};
}

void printTable(const std::vector<Subject>& subjects) {
    const double empty = median(subjects.front().frameMs);
    std::printf("| %-30s | %9s | %16s | %8s |\n", "window", "foods", "first full frame", "x empty");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(32, '-').data(), QByteArray(11, '-').data(),
                QByteArray(18, '-').data(), QByteArray(10, '-').data());
    for (const Subject& subject : subjects) {
        const double frame = median(subject.frameMs);
        std::printf("| %-30s | %9d | %16.1f | %8.2f |\n", subject.name, subject.foods, frame,
                    frame / empty);
    }
}

// The shuffled million in the real window, from its first frame to its grid's rows, beside
// the least that sorting the same file takes: read, split and sorted by bytes on both
// cores. The two are timed in turn.
void printGridTable(const Subject& million, const QString& file) {
    std::vector<double> frameToGrid, floor;
    for (int run = 0; run < startupRuns; ++run) {
        const Clocks clocks = startOnce(million.program, million.arguments, true);
        frameToGrid.push_back(clocks.gridMs - clocks.frameMs);
        bench::touchAndFreeMemory();
        const qint64 started = monotonicNs();
        byteSortFloor(file);
        floor.push_back(double(monotonicNs() - started) / 1e6);
    }
    std::printf("\nThe shuffled million, first frame to the grid's rows: %.1f ms, byte sort "
                "%.1f ms, %.2f x (medians of %d)\n",
                median(frameToGrid), median(floor), median(frameToGrid) / median(floor),
                startupRuns);
}

int table(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QByteArray usda = readBytes(QStringLiteral(USDA_FOODS));
    const QByteArray shipped = readBytes(QStringLiteral(SHIPPED_DATA_DIR "/brindavo_en.txt"));
    QTemporaryDir dir;
    // Another build's program may be named, to compare it with this one.
    const QString program =
        argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(PROGRAM_FILE);
    std::vector<Subject> subjects = {
        {"empty QMainWindow", 0, QStringLiteral(EMPTY_WINDOW), {}, {}},
        // For reference, not a goal's floor: what a window of text of any kind costs.
        {"label, field, button, table", 30, QStringLiteral(TEXT_WINDOW), {}, {}},
        {"Brindavo, shipped catalogue",
         int(shipped.count("\r\n") + 1),
         program,
         folderWithCatalogue(dir, "shipped", shipped),
         {}},
        {"Brindavo, shipped, as saved",
         int(shipped.count("\r\n") + 1),
         program,
         folderWithCatalogue(dir, "saved", sortedCatalogue(dir, shipped)),
         {}},
        {"Brindavo, the 351 foods before",
         351,
         program,
         folderWithCatalogue(dir, "before", readBytes(QStringLiteral(CATALOGUE_BEFORE))),
         {}},
        {"Brindavo", 7413, program, folderWithCatalogue(dir, "usda", usda), {}},
        {"Brindavo, shuffled catalogue",
         1000000,
         program,
         folderWithCatalogue(dir, "million", shuffledCatalogue(usdaLines(usda), 1000000)),
         {}},
    };
    // "--startup-table shipped": the empty window and the shipped catalogue, as shipped and as
    // saved; "all": every subject.
    if (argc > 2 && QByteArray(argv[2]) == "shipped")
        subjects.resize(4);
    std::printf("Start-up to the first full frame, platform %s, Qt %s; medians of %d runs "
                "in milliseconds from process start, 1 GiB of memory touched and freed "
                "before each\n\n",
                qgetenv("QT_QPA_PLATFORM").constData(), qVersion(), startupRuns);
    // Each run begins with another subject, so that none always follows the same one: a start
    // is slower after a large process than after a small one, while the system frees it.
    for (int run = 0; run < startupRuns; ++run)
        for (size_t k = 0; k < subjects.size(); ++k) {
            Subject& subject = subjects[(size_t(run) + k) % subjects.size()];
            subject.frameMs.push_back(startOnce(subject.program, subject.arguments).frameMs);
        }
    printTable(subjects);
    if (const Subject& million = subjects.back(); million.foods == 1000000)
        printGridTable(million, dir.filePath(QStringLiteral("million/brindavo_en.txt")));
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
