// Times the window's operations on large catalogues, each beside a plain-Qt reference
// measured in the same run, and the resident memory after loading each catalogue.
//
//   brindavo_bench            the whole table (catalogues generated into a temporary folder)
//   brindavo_bench --editing  only adding, editing and deleting a food
//   brindavo_bench --folded   only quick search, with accents folded and as typed
//   brindavo_bench --search [N...]  only quick-search keystrokes at a million foods, by
//                             needle (only needles N, if given: for a profiler)
//   brindavo_bench --diary    only the diary of ten years
//   brindavo_bench --write-million F, --write-mixed F  writes a shuffled million of
//                             generated English names, or of mixed letters, to F
//   brindavo_bench --rss F    (internal) loads catalogue F and prints its peak resident KiB
//   brindavo_bench --startup [P]  (internal) shows the window of program path P (an empty
//                             window without P) and prints the clock at its first paint
#include "BenchCommon.h"
#include "DiaryBench.h"
#include "FoldBench.h"
#include "MillionBench.h"
#include "SearchBench.h"
#include "StartupBench.h"
#include "support/FormFixture.h"
#include "support/ScriptedDialogs.h"

#include "catalogue/engine/Collation.h"
#include "catalogue/engine/SearchFold.h"
#include "platform/LargeBuffers.h"

#include <QApplication>
#include <QCollatorSortKey>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QTest>
#include <QThread>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using bench::bom;
using bench::laterRun;
using bench::monotonicNs;

// The shuffled million is the same file in every run.
constexpr quint32 millionSeed = 20261216;

double medianMs(int runs, const std::function<void()>& work,
                const std::function<void()>& prepare = {}) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void row(const char* operation, qsizetype foods, double ms, double referenceMs) {
    std::printf("| %-44s | %9lld | %10.2f | %10.2f | %5.2f |\n", operation,
                static_cast<long long>(foods), ms, referenceMs, ms / referenceMs);
    std::fflush(stdout);
}

// Catalogue lines made from the reference foods, each name given a suffix so that a
// million lines hold a million different foods that still sort and search like real ones.
QByteArray generatedCatalogue(const QList<QByteArray>& usda, int foods) {
    const auto nameEnd = [&](int k) { return usda[k].indexOf(';'); };
    return bench::cycledCatalogue(
        foods, int(usda.size()),
        {"home-made", "organic", "frozen", "canned", "fresh", "dried", "smoked", "light", "classic",
         "premium"},
        ", ", [&](int k) { return usda[k].first(nameEnd(k)); },
        [&](int, int k) { return usda[k].sliced(nameEnd(k)); });
}

QList<QByteArray> usdaLines() {
    QByteArray bytes = readBytes(QStringLiteral(USDA_FOODS));
    if (bytes.startsWith(bom))
        bytes.remove(0, 3);
    return bytes.split('\n');
}

QList<QByteArray> trimmed(QList<QByteArray> lines) {
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// A figure of /proc/self/status in KiB: "VmHWM:" the peak resident set of this process
// image (getrusage would count what the parent held when it started us), "VmRSS:" the
// resident set now.
long statusKiB(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

long peakResidentKiB() {
    return statusKiB("VmHWM:");
}

// The plain way to load: read, decode, split into lines, sort them by collation keys.
void referenceLoad(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(file.readAll().sliced(3));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    const QCollator collator = caseInsensitiveCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(lines.size()));
    for (const QString& line : lines)
        keys.push_back(collator.sortKey(line));
    std::vector<int> order(size_t(lines.size()));
    for (int i = 0; i < int(order.size()); ++i)
        order[size_t(i)] = i;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
}

// Importing the whole USDA table that ships beside the catalogues into the shipped English
// catalogue, as "Import foods…" does in the window, to the repaint that shows the rows,
// beside the least the result needs: the table read and cut into its names, each looked up
// among the catalogue's lower-cased names and the new ones appended to a plain list.
void measureImport(int runs) {
    const QString table = QStringLiteral(SHIPPED_DATA_DIR "/usda-sr24_en.txt");
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeListBytes(1, readBytes(QStringLiteral(SHIPPED_DATA_DIR "/brindavo_en.txt")));
    TBrindavoMainForm& form = fx.start();
    form.show();
    const int foods = form.ProductStringGrid->rowCount();
    QSet<QString> names;
    for (int food = 0; food < foods; ++food)
        names.insert(form.ProductStringGrid->cell(0, food).toLower());
    const double imported = medianMs(
        runs,
        [&] {
            form.MenuItemImportFoods->trigger();
            form.ProductStringGrid->repaint();
        },
        [&] {
            if (form.ProductStringGrid->rowCount() > foods)
                form.MenuItemUndo->trigger();
            fx.dialogs.fileNames.enqueue(table);
        });
    const double floor = medianMs(runs, [&] {
        QFile file(table);
        file.open(QIODevice::ReadOnly);
        QSet<QString> known = names;
        QStringList added;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString name =
                QString::fromUtf8(line.first(std::max<qsizetype>(0, line.indexOf(';'))));
            const QString lower = name.toLower();
            if (!known.contains(lower)) {
                known.insert(lower);
                added.append(name);
            }
        }
    });
    row("Import foods…, the whole USDA table", foods, imported, floor);
}

// Adding, editing and deleting one food as the menu does, beside the same change to a
// plain list of the lower-cased names.
void measureEditing(FormFixture& fx, QStringList& lowered, int runs) {
    TBrindavoMainForm& form = *fx.form;
    StringGrid* grid = form.ProductStringGrid;
    const int foods = grid->rowCount();
    const int middle = foods / 2;
    form.AddNewProductNameEdit->setText(QStringLiteral("Bench food"));
    form.AddNewProductkcalEdit->setText(QStringLiteral("123"));
    row("add a food (AddNewProductButtonClick)", foods,
        medianMs(
            runs * 3, [&] { form.AddNewProductButton->click(); },
            [&] { form.AddNewProductNameEdit->setText(QStringLiteral("Bench food")); }),
        medianMs(runs * 3, [&] { lowered.append(QStringLiteral("bench food")); }));
    row("edit a name in place (editing done)", foods,
        medianMs(runs * 3,
                 [&] {
                     grid->setCell(0, middle, QStringLiteral("Edited food"));
                     emit grid->editingDone(0, middle);
                 }),
        medianMs(runs * 3, [&] { lowered[middle] = QStringLiteral("edited food"); }));
    row("delete the middle food", foods,
        medianMs(
            runs * 3, [&] { form.MenuItemDeleteSelectedProduct->trigger(); },
            [&] {
                fx.dialogs.answers.enqueue(true);
                grid->setSelectedRow(middle);
            }),
        medianMs(runs * 3, [&] { lowered.removeAt(middle); }));
}

void measureNoMatchKeystroke(TBrindavoMainForm& form, const QStringList& lowered, int runs) {
    const auto resetSearch = [&] { form.SearchEdit->setText(QStringLiteral("zqxj")); };
    row("quick search keystroke, no match", lowered.size(),
        medianMs(
            runs * 3, [&] { QTest::keyClick(form.SearchEdit, Qt::Key_W); }, resetSearch),
        medianMs(runs * 3, [&] {
            int hits = 0;
            for (const QString& name : lowered)
                hits += name.contains(QStringLiteral("zqxjw"));
            if (hits < 0)
                std::puts("");
        }));
}

// A keystroke that finds nothing as typed, so that the search looks again with accents
// folded and finds nothing there either: the most a keystroke reads. The first such
// search folds the whole list once; that is timed apart, on a list just loaded.
void measureFoldedSearch(TBrindavoMainForm& form, FormProbe& probe, const QStringList& lowered,
                         int runs) {
    const qsizetype foods = lowered.size();
    QStringList folded;
    const double foldAll = medianMs(runs, [&] {
        folded.clear();
        for (const QString& name : lowered)
            folded << foldForSearch(name);
    });
    const auto typeAccent = [&] {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("é"));
        QApplication::sendEvent(form.SearchEdit, &press);
    };
    const auto resetSearch = [&] { form.SearchEdit->setText(QStringLiteral("zqxj")); };
    row("first search with accents folded", foods,
        medianMs(runs, typeAccent,
                 [&] {
                     probe.loadProductList();
                     probe.finishLoading();
                     resetSearch();
                 }),
        foldAll);
    row("quick search keystroke, folded, no match", foods,
        medianMs(runs * 3, typeAccent, resetSearch), medianMs(runs * 3, [&] {
            int hits = 0;
            for (const QString& name : lowered)
                hits += name.contains(QStringLiteral("zqxjé"));
            for (const QString& name : folded)
                hits += name.contains(QStringLiteral("zqxje"));
            if (hits < 0)
                std::puts("");
        }));
}

void measureCatalogue(const QByteArray& catalogue, int runs) {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeListBytes(1, catalogue);
    TBrindavoMainForm& form = fx.start();
    FormProbe probe = fx.probe();
    const int foods = form.ProductStringGrid->rowCount();
    const QString path = fx.listPath(1);

    // A large catalogue's load ends with the grid shown; its names, then the rest, follow
    // on another thread, waited for before each run so that no run waits for the one
    // before, and timed until the names are in in the row after.
    const auto settle = [&] { probe.finishLoading(); };
    const auto loadRows = [&](const char* operation) {
        const double reference = medianMs(runs, [&] { referenceLoad(path); });
        row(operation, foods,
            medianMs(
                runs, [&] { probe.loadProductList(); }, settle),
            reference);
        const auto untilSearchable = [&] {
            probe.loadProductList();
            probe.waitForNames();
        };
        row("  until searchable", foods, medianMs(runs, untilSearchable, settle), reference);
        settle();
    };
    loadRows("LoadProductList");

    QStringList lowered;
    for (int i = 0; i < foods; ++i)
        lowered << form.ProductStringGrid->cell(0, i).toLower();
    measureNoMatchKeystroke(form, lowered, runs);
    measureFoldedSearch(form, probe, lowered, runs);
    form.SearchEdit->setText(QStringLiteral("zqxjw"));
    const auto selectFirst = [&] { form.ProductStringGrid->setSelectedRow(0); };
    const double scanTwice = medianMs(runs * 3, [&] {
        int hits = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (const QString& name : lowered)
                hits += name.contains(QStringLiteral("zqxjw"));
        if (hits < 0)
            std::puts("");
    });
    row("Find next, no match", foods,
        medianMs(
            runs * 3, [&] { form.FindNextButton->click(); }, selectFirst),
        scanTwice);
    row("Find previous, no match", foods,
        medianMs(
            runs * 3, [&] { form.FindPreviousButton->click(); }, selectFirst),
        scanTwice);

    row("FillPerDayColumn", foods, medianMs(runs, [&] { probe.fillPerDayColumn(); }),
        medianMs(runs, [&] {
            QStringList texts;
            texts.reserve(foods);
            for (int i = 0; i < foods; ++i)
                texts << QString::number(i * 0.37, 'g', 15);
        }));

    const auto change = [&] {
        form.ProductStringGrid->setCell(4, 0, QStringLiteral("%1").arg(std::rand() % 100));
        probe.productListChanged() = true;
    };
    const double save = medianMs(
        runs, [&] { probe.saveProductList(); }, change);
    const QByteArray written = readBytes(path);
    row("SaveProductList after one change", foods, save, medianMs(runs, [&] {
            QSaveFile file(path + ".reference");
            file.open(QIODevice::WriteOnly);
            file.write(written);
            file.commit();
        }));
    // The catalogue as the program saved it: in sorted order.
    loadRows("LoadProductList, as saved (sorted)");
    measureEditing(fx, lowered, runs);
}

void measureDayList() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"Apple;52;0.3;0.2;14;"});
    TBrindavoMainForm& form = fx.start();
    StringGrid* list = form.SelectedProductstListStringGrid;
    list->setRowCount(10000);
    for (int r = 0; r < 10000; ++r) {
        list->setCell(0, r, u"Apple");
        list->setCell(1, r, u"150 g");
        list->setCell(2, r, u"52");
        list->setCell(3, r, u"150");
        list->setCell(4, r, u"78");
    }
    form.ProductStringGrid->setSelectedRow(0);
    const auto typeGrams = [&] { form.ProductGEdit->setText(QStringLiteral("150")); };
    row("AddProductButtonClick, 10,000 rows listed", 10000,
        medianMs(
            21, [&] { form.AddProductButton->click(); }, typeGrams),
        medianMs(21, [&] { fx.probe().recalculateTotals(); }));
}

// Until some widget of the window has painted itself: covered by its children, the
// window itself may never get a paint event.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) {}
    bool painted = false;
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && target->isWidgetType() &&
            static_cast<QWidget*>(target)->window() == window_)
            painted = true;
        return false;
    }

private:
    QWidget* window_;
};

// (internal) Shows the window and prints the monotonic clock at its first paint.
int showUntilPainted(const QString& programPath) {
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> window;
    if (programPath.isEmpty()) {
        window = std::make_unique<QMainWindow>();
        window->resize(671, 700);
    } else {
        window = std::make_unique<TBrindavoMainForm>(
            FormServices{programPath, &dialogs, DeviceKind::Desktop});
    }
    FirstPaint paint(window.get());
    qApp->installEventFilter(&paint);
    window->show();
    QElapsedTimer timer;
    timer.start();
    while (!paint.painted && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("%lld\n", static_cast<long long>(monotonicNs()));
    return 0;
}

// From starting the process to its window's first painted frame.
double startUpMs(const QString& programPath) {
    QProcess child;
    const qint64 started = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), {"--startup", programPath});
    child.waitForFinished(-1);
    return double(child.readAllStandardOutput().trimmed().toLongLong() - started) / 1e6;
}

void measureStartUp(const QByteArray& usda) {
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("brindavo.ini")), laterRun);
    writeBytes(dir.filePath(QStringLiteral("brindavo_en.txt")), usda);
    const QString program = dir.filePath(QStringLiteral("brindavo"));
    std::vector<double> form, empty;
    for (int i = 0; i < 9; ++i) {
        form.push_back(startUpMs(program));
        empty.push_back(startUpMs(QString()));
    }
    std::sort(form.begin(), form.end());
    std::sort(empty.begin(), empty.end());
    row("start-up to first painted frame", 7413, form[4], empty[4]);
}

// The peak resident KiB right after loading, and at rest: once the search list's folded
// names, made in the background after a load, are there too.
struct Peaks {
    long loaded = 0; // peak when the window is shown
    long atRest = 0; // peak once the background work is done
    long residentAtRest = 0;
};

Peaks childPeakKiB(const QString& catalogue) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--rss", catalogue});
    child.waitForFinished(-1);
    const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
    return {figures.value(0).toLong(), figures.value(1).toLong(), figures.value(2).toLong()};
}

int peakAfterLoading(const QString& catalogue) {
    FormFixture fx;
    fx.writeSettings(laterRun);
    if (!catalogue.isEmpty() && !QFile::link(catalogue, fx.listPath(1)))
        return 1;
    fx.start();
    const long loaded = peakResidentKiB();
    fx.probe().finishLoading();
    SearchList* names = fx.probe().searchList();
    names->match(u"\x01", 0, names->size(), SearchList::Which::First); // waits for the folded names
    QCoreApplication::processEvents();
    std::printf("%ld %ld %ld\n", loaded, peakResidentKiB(), statusKiB("VmRSS:"));
    return 0;
}

// Memory of the program holding each catalogue, each in a process of its own started for
// it: the peak when the window is shown, and the peak and the resident set at rest, once
// the background folding is done, against 3.5 x the file plus the empty program.
void measureMemory(const std::vector<std::pair<QString, qint64>>& files) {
    std::printf("\n| %-28s | %13s | %12s | %12s | %12s | %12s |\n", "catalogue", "file KiB",
                "peak, shown", "peak, rest", "held, rest", "3.5 x + empty");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", QByteArray(30, '-').data(), QByteArray(15, '-').data(),
                QByteArray(14, '-').data(), QByteArray(14, '-').data(), QByteArray(14, '-').data(),
                QByteArray(14, '-').data());
    const Peaks empty = childPeakKiB(QString());
    std::printf("| %-28s | %13d | %12ld | %12ld | %12ld | %12s |\n", "none (empty program)", 0,
                empty.loaded, empty.atRest, empty.residentAtRest, "");
    for (const auto& [path, bytes] : files) {
        const Peaks peaks = childPeakKiB(path);
        std::printf("| %-28s | %13lld | %12ld | %12ld | %12ld | %12lld |\n",
                    qPrintable(QFileInfo(path).fileName()), static_cast<long long>(bytes / 1024),
                    peaks.loaded, peaks.atRest, peaks.residentAtRest,
                    static_cast<long long>(7 * bytes / 2048 + empty.atRest));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && StartupBench::handles(argv[1]))
        return StartupBench::run(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program and the floors sort by the same rules whatever the machine's locale.
    qputenv("LC_COLLATE", QByteArray(collationLocale) + ".UTF-8");
    // The program's own allocator settings, for its memory and its speed alike: every
    // large block is fresh memory, as in a program's first load, for the program and its
    // floors, whatever ran before.
    LargeBuffers::mapLargeBlocksApart();
    if (argc == 3 && QByteArray(argv[1]) == "--rss") {
        QApplication application(argc, argv);
        return peakAfterLoading(QString::fromLocal8Bit(argv[2]));
    }
    QApplication application(argc, argv);
    const bool editingOnly = argc == 2 && QByteArray(argv[1]) == "--editing";
    const bool foldedOnly = argc == 2 && QByteArray(argv[1]) == "--folded";
    if (argc >= 2 && QByteArray(argv[1]) == "--startup")
        return showUntilPainted(argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());

    const QList<QByteArray> usda = trimmed(usdaLines());
    const auto generatedFoods = [&](int foods) { return generatedCatalogue(usda, foods); };
    if (argc >= 2 && QByteArray(argv[1]) == "--search") {
        QStringList needles;
        for (int i = 2; i < argc; ++i)
            needles.append(QString::fromLocal8Bit(argv[i]));
        measureSearchKeystrokes(generatedFoods, needles);
        return 0;
    }
    const QByteArray usdaBytes = readBytes(QStringLiteral(USDA_FOODS));
    if (argc == 3 && QByteArray(argv[1]) == "--write-million") { // for profiling with --rss
        writeBytes(QString::fromLocal8Bit(argv[2]),
                   shuffledLines(generatedCatalogue(usda, 1000000), millionSeed));
        return 0;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--write-mixed") { // the same, of mixed letters
        writeBytes(QString::fromLocal8Bit(argv[2]),
                   shuffledLines(mixedCatalogue(1000000), millionSeed));
        return 0;
    }
    if (argc == 4 && QByteArray(argv[1]) == "--write-sorted") { // a file as the program saves it
        writeSorted(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        return 0;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--load-profile") {
        profileLoading(QString::fromLocal8Bit(argv[2]), 15);
        return 0;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--save-profile") {
        profileSaving(QString::fromLocal8Bit(argv[2]), 30);
        return 0;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--stages") {
        timeLoadingStages(QString::fromLocal8Bit(argv[2]));
        timeLoadingStagesAsSaved(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--fold") {
        measureFolding();
        return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--memory") {
        QTemporaryDir dir;
        std::vector<std::pair<QString, qint64>> files;
        const auto add = [&](const QString& name, const QByteArray& catalogue) {
            writeBytes(dir.filePath(name), catalogue);
            files.emplace_back(dir.filePath(name), catalogue.size());
        };
        add(QStringLiteral("catalogue_1000000.txt"),
            shuffledLines(generatedCatalogue(usda, 1000000), millionSeed));
        add(QStringLiteral("mixed_letters_1000000.txt"),
            shuffledLines(mixedCatalogue(1000000), millionSeed));
        // The same as the program saves them: loaded with their names before their fields.
        for (const QString& name : {QStringLiteral("catalogue_1000000.txt"),
                                    QStringLiteral("mixed_letters_1000000.txt")}) {
            const QString saved = dir.filePath(QStringLiteral("saved_") + name);
            writeSorted(dir.filePath(name), saved);
            files.emplace_back(saved, QFileInfo(saved).size());
        }
        measureMemory(files);
        return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--import") {
        measureImport(9);
        return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--diary") {
        measureDiary(9);
        return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--million") {
        measureMillion("A million generated English names",
                       shuffledLines(generatedCatalogue(usda, 1000000), millionSeed), 5);
        measureMillion("A million names of mixed letters",
                       shuffledLines(mixedCatalogue(1000000), millionSeed), 5);
        return 0;
    }
    std::printf("Brindavo benchmarks, Qt %s, %d cores, medians in milliseconds\n\n", qVersion(),
                QThread::idealThreadCount());
    std::printf("| %-44s | %9s | %10s | %10s | %5s |\n", "operation", "foods", "ms", "reference",
                "ratio");
    std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(46, '-').data(), QByteArray(11, '-').data(),
                QByteArray(12, '-').data(), QByteArray(12, '-').data(), QByteArray(7, '-').data());

    QTemporaryDir dir;
    struct Size {
        int foods;
        int runs;
    };
    std::vector<std::pair<QString, qint64>> files;
    for (const Size size : {Size{7413, 9}, Size{100000, 5}, Size{1000000, 3}}) {
        const QByteArray catalogue =
            size.foods == 7413 ? usdaBytes
                               : shuffledLines(generatedCatalogue(usda, size.foods), millionSeed);
        const QString path = dir.filePath(QStringLiteral("catalogue_%1.txt").arg(size.foods));
        writeBytes(path, catalogue);
        files.emplace_back(path, catalogue.size());
        if (editingOnly || foldedOnly) {
            FormFixture fx;
            fx.writeSettings(laterRun);
            fx.writeListBytes(1, catalogue);
            fx.start();
            QStringList lowered;
            for (int i = 0; i < fx.form->ProductStringGrid->rowCount(); ++i)
                lowered << fx.form->ProductStringGrid->cell(0, i).toLower();
            if (editingOnly) {
                measureEditing(fx, lowered, size.runs);
            } else {
                FormProbe probe = fx.probe();
                measureNoMatchKeystroke(*fx.form, lowered, size.runs);
                measureFoldedSearch(*fx.form, probe, lowered, size.runs);
            }
        } else {
            measureCatalogue(catalogue, size.runs);
        }
    }
    if (editingOnly || foldedOnly)
        return 0;
    measureDayList();
    measureImport(9);
    measureStartUp(usdaBytes);

    measureMemory(files);
    measureSearchKeystrokes(generatedFoods);
    measureMillion("A million generated English names",
                   shuffledLines(generatedCatalogue(usda, 1000000), millionSeed), 5);
    measureMillion("A million names of mixed letters",
                   shuffledLines(mixedCatalogue(1000000), millionSeed), 5);
    measureFolding();
    measureDiary(9);
    return 0;
}
