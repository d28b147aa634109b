// A million foods, shuffled and as saved: loading and saving beside their floors, the
// least that the same work can cost, measured in the same run with the runs interleaved.
#include "MillionBench.h"

#include "BenchCommon.h"

#include "catalogue/ProductListFile.h"
#include "catalogue/engine/Collation.h"
#include "catalogue/engine/SearchList.h"
#include "platform/FileIO.h"
#include "platform/LargeBuffers.h"
#include "platform/StringGrid.h"
#include "platform/TextLines.h"
#include "support/Bytes.h"
#include "support/FormFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

struct Span {
    quint32 start;
    quint32 length;
};

struct CloseCollator {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CloseCollator>;

Collator floorCollator() {
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(collationLocale, &status));
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
}

// Full ICU sort keys for lines [from, to): each line widened to UTF-16 in a buffer used
// over and over, its key appended to one pool.
struct KeyPool {
    std::vector<uint8_t> bytes;
    std::vector<quint32> ends; // where key i of the range ends in bytes
};

KeyPool sortKeys(const QByteArray& text, const std::vector<Span>& lines, size_t from, size_t to) {
    const Collator collator = floorCollator();
    KeyPool pool;
    LargeBuffers::resize(pool.bytes, (to - from) * 96);
    LargeBuffers::reserve(pool.ends, to - from);
    std::vector<UChar> wide(4096);
    size_t used = 0;
    for (size_t i = from; i < to; ++i) {
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8(wide.data(), int32_t(wide.size()), &length, text.constData() + lines[i].start,
                      int32_t(lines[i].length), &status);
        for (;;) {
            const int32_t room = int32_t(std::min<size_t>(pool.bytes.size() - used, INT32_MAX));
            const int32_t needed = ucol_getSortKey(collator.get(), wide.data(), length,
                                                   pool.bytes.data() + used, room);
            if (needed <= room) {
                used += size_t(needed);
                break;
            }
            pool.bytes.resize(pool.bytes.size() * 2);
        }
        pool.ends.push_back(quint32(used));
    }
    return pool;
}

} // namespace

// The file's lines, without their line ends, after the byte-order mark.
std::vector<Span> linesOf(const QByteArray& text) {
    std::vector<Span> lines;
    LargeBuffers::reserve(lines, size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    const char* const begin = text.constData();
    const char* const end = begin + text.size();
    const char* at = begin + 3; // the byte-order mark
    while (at < end) {
        const char* newline = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        const char* lineEnd = newline ? newline : end;
        const char* contentEnd = lineEnd > at && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        lines.push_back({quint32(at - begin), quint32(contentEnd - at)});
        at = lineEnd + 1;
    }
    return lines;
}

// Lines 0 to n - 1 ordered by `before`, each half on a core of its own, then merged, and
// where each row starts in that order.
template <typename Before>
std::vector<quint32> rowStartsInOrder(const std::vector<Span>& lines, const Before& before) {
    const size_t middle = lines.size() / 2;
    std::vector<quint32> order;
    LargeBuffers::resize(order, lines.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = quint32(i);
    std::thread sorter(
        [&] { std::sort(order.begin(), order.begin() + qsizetype(middle), before); });
    std::sort(order.begin() + qsizetype(middle), order.end(), before);
    sorter.join();
    std::inplace_merge(order.begin(), order.begin() + qsizetype(middle), order.end(), before);
    std::vector<quint32> rowStarts;
    LargeBuffers::resize(rowStarts, order.size());
    for (size_t row = 0; row < order.size(); ++row)
        rowStarts[row] = lines[order[row]].start;
    return rowStarts;
}

QByteArray readWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? LargeBuffers::readAll(file) : QByteArray();
}

// Read the file, split it into lines, make every line's ICU sort key on both cores, sort
// the lines by their keys on both cores, and note where each row starts: nothing else.
size_t loadFloor(const QString& path) {
    const QByteArray text = readWhole(path);
    const std::vector<Span> lines = linesOf(text);
    const size_t middle = lines.size() / 2;
    KeyPool first;
    std::thread helper([&] { first = sortKeys(text, lines, 0, middle); });
    const KeyPool second = sortKeys(text, lines, middle, lines.size());
    helper.join();
    const auto keyOf = [&](quint32 i) {
        const KeyPool& pool = i < middle ? first : second;
        const size_t at = i < middle ? i : i - middle;
        const quint32 start = at == 0 ? 0 : pool.ends[at - 1];
        return std::pair(pool.bytes.data() + start, pool.ends[at] - start);
    };
    return rowStartsInOrder(lines,
                            [&](quint32 a, quint32 b) {
                                const auto [keyA, lengthA] = keyOf(a);
                                const auto [keyB, lengthB] = keyOf(b);
                                // Keys end with a zero byte: comparing up to the shorter length
                                // settles it.
                                return std::memcmp(keyA, keyB, std::min(lengthA, lengthB)) < 0;
                            })
        .size();
}

// The same with the lines sorted by their bytes: less work than any collation can be.
size_t byteSortFloor(const QString& path) {
    const QByteArray text = readWhole(path);
    const std::vector<Span> lines = linesOf(text);
    const char* const bytes = text.constData();
    return rowStartsInOrder(lines,
                            [&](quint32 a, quint32 b) {
                                const Span& x = lines[a];
                                const Span& y = lines[b];
                                const int order = std::memcmp(bytes + x.start, bytes + y.start,
                                                              std::min(x.length, y.length));
                                return order != 0 ? order < 0 : x.length < y.length;
                            })
        .size();
}

// One pass over the lines of a file already in order: read, split, where each row starts.
size_t onePassFloor(const QString& path) {
    const QByteArray text = readWhole(path);
    const std::vector<Span> lines = linesOf(text);
    std::vector<quint32> rowStarts;
    LargeBuffers::resize(rowStarts, lines.size());
    for (size_t row = 0; row < lines.size(); ++row)
        rowStarts[row] = lines[row].start;
    return rowStarts.size();
}

// The file's bytes written once, the way any safe save must: to a new file that then
// takes the old one's place.
void saveFloor(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.commit();
}

QByteArray shuffledLines(QByteArray catalogue, quint32 seed) {
    const QByteArray bom = "\xEF\xBB\xBF";
    if (catalogue.startsWith(bom))
        catalogue.remove(0, 3);
    QByteArrayList lines = catalogue.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    std::shuffle(lines.begin(), lines.end(), std::mt19937(seed));
    return bom + lines.join("\r\n");
}

namespace {

struct Pair {
    double ms;
    double floorMs;
};

// Program and floor by turns, the order swapped every run, so that a slow spell of the
// machine falls on both alike. Medians of each.
// `settle` waits, untimed, for what the program left running in the background, so that it
// takes no core from the floor that follows.
Pair interleaved(int runs, const std::function<void()>& program, const std::function<void()>& floor,
                 const std::function<void()>& prepare = {},
                 const std::function<void()>& settle = {}) {
    std::vector<double> ms, floorMs;
    const auto time = [](const std::function<void()>& work) {
        bench::touchAndFreeMemory();
        ::sync(); // the files written before are on disk, not being written during the run
        QElapsedTimer timer;
        timer.start();
        work();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        if (run % 2 == 0) {
            ms.push_back(time(program));
            if (settle)
                settle();
            floorMs.push_back(time(floor));
        } else {
            floorMs.push_back(time(floor));
            if (prepare)
                prepare();
            ms.push_back(time(program));
            if (settle)
                settle();
        }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(floorMs.begin(), floorMs.end());
    return {ms[ms.size() / 2], floorMs[floorMs.size() / 2]};
}

void goalRow(const char* operation, qsizetype foods, Pair pair, double goal) {
    const double ratio = pair.ms / pair.floorMs;
    std::printf("| %-40s | %9lld | %9.1f | %9.1f | %5.2f | %5.2f | %-4s |\n", operation,
                static_cast<long long>(foods), pair.ms, pair.floorMs, ratio, goal,
                ratio <= goal ? "met" : "NOT");
    std::fflush(stdout);
}

void recordRow(const char* operation, qsizetype foods, Pair pair) {
    std::printf("| %-40s | %9lld | %9.1f | %9.1f | %5.2f | %5s | %-4s |\n", operation,
                static_cast<long long>(foods), pair.ms, pair.floorMs, pair.ms / pair.floorMs, "",
                "");
    std::fflush(stdout);
}

} // namespace

void timeLoadingStages(const QString& path) {
    // Processor time beside the clock's: on a busy machine the clock says little.
    const auto cpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    };
    const auto median = [&](const std::function<void()>& work) {
        std::vector<double> ms;
        std::vector<double> cpu;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = cpuMs();
            work();
            cpu.push_back(cpuMs() - cpuStart);
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
        std::printf("(cpu %.1f ms) ", cpu[1]);
        return ms[1];
    };
    QByteArray bytes;
    std::printf("read %.1f ms\n", median([&] { bytes = FileIO::readFile(path, 1LL << 31).bytes; }));
    QByteArray utf8;
    // Read again, as the program does, so that no copy of the text is checked.
    std::printf("read, then check UTF-8 %.1f ms\n", median([&] {
                    utf8 = *TextLines::toUtf8(FileIO::readFile(path, 1LL << 31).bytes, 1LL << 31);
                }));
    ProductListFile::Lines front;
    std::printf("the part before the grid shows (read, check, split, order) %.1f ms\n",
                median([&] { front = ProductListFile::readLines(path); }));
    // As the window has it: the names handed over first.
    std::vector<double> namesAt;
    std::printf("the part after (check, cut, search list) %.1f ms", median([&] {
                    QElapsedTimer timer;
                    timer.start();
                    ProductListFile::cutNamesFirst(front, [&](SearchList) {
                        namesAt.push_back(double(timer.nsecsElapsed()) / 1e6);
                    });
                }));
    std::sort(namesAt.begin(), namesAt.end());
    std::printf(", the names handed over at %.1f ms\n", namesAt[1]);
    std::vector<TextLines::Span> lines;
    std::printf("split %.1f ms\n",
                median([&] { lines = TextLines::splitSpans(QByteArrayView(utf8)); }));
    std::printf("order %.1f ms\n", median([&] { collationOrder(utf8, lines); }));
    ProductListFile::Table table;
    std::printf("parse (split, order, copy, cut) %.1f ms\n",
                median([&] { table = ProductListFile::parse(utf8); }));
    std::printf("search list %.1f ms\n", median([&] { ProductListFile::searchListOf(table); }));
    StringGrid grid;
    grid.setColumnCount(6);
    grid.resize(800, 600);
    grid.show();
    std::printf("grid reset, shown %.1f ms\n", median([&] {
                    std::vector<PackedRefs> columns(table.fields.begin(), table.fields.end());
                    grid.cells().resetRows(table.rows, table.text, std::move(columns));
                    QCoreApplication::processEvents();
                }));
    std::printf("columns' copy alone %.1f ms\n", median([&] {
                    std::vector<PackedRefs> columns(table.fields.begin(), table.fields.end());
                }));
    TextCellModel model;
    model.setColumnCount(6);
    std::printf("model reset alone %.1f ms\n", median([&] {
                    std::vector<PackedRefs> columns(table.fields.begin(), table.fields.end());
                    model.resetRows(table.rows, table.text, std::move(columns));
                }));
    std::printf("floor %.1f ms\n", median([&] { loadFloor(path); }));
}

void writeSorted(const QString& path, const QString& sortedPath) {
    writeBytes(sortedPath, bench::bom + ProductListFile::parse(
                                            *TextLines::toUtf8(
                                                FileIO::readFile(path, 1LL << 31).bytes, 1LL << 31))
                                            .text);
}

void timeLoadingStagesAsSaved(const QString& path) {
    const QString saved = path + ".sorted";
    writeSorted(path, saved);
    std::printf("as saved:\n");
    timeLoadingStages(saved);
    QFile::remove(saved);
}

void profileLoading(const QString& path, int loads) {
    FormFixture fx;
    fx.writeSettings("[Calories]\nfirst_run_of_program=0\n");
    fx.writeListBytes(1, readBytes(path));
    fx.start();
    FormProbe probe = fx.probe();
    for (int i = 0; i < loads; ++i) {
        probe.finishLoading();
        SearchList* list = probe.searchList();
        list->match(u"\x01", 0, list->size(), SearchList::Which::First); // the folding done
        QElapsedTimer timer;
        timer.start();
        probe.loadProductList();
        const double shown = double(timer.nsecsElapsed()) / 1e6;
        probe.finishLoading();
        std::printf("grid shown %.1f ms, searchable %.1f ms\n", shown,
                    double(timer.nsecsElapsed()) / 1e6);
    }
}

void profileSaving(const QString& path, int saves) {
    FormFixture fx;
    fx.writeSettings("[Calories]\nfirst_run_of_program=0\n");
    fx.writeListBytes(1, readBytes(path));
    TBrindavoMainForm& form = fx.start();
    FormProbe probe = fx.probe();
    probe.finishLoading();
    for (int i = 0; i < saves; ++i) {
        form.ProductStringGrid->setCell(4, 0, QString::number(i));
        probe.productListChanged() = true;
        QElapsedTimer timer;
        timer.start();
        probe.saveProductList();
        std::printf("save %.1f ms\n", double(timer.nsecsElapsed()) / 1e6);
    }
}

void measureMillion(const char* title, const QByteArray& shuffled, int runs) {
    std::printf("\n%s\n\n| %-40s | %9s | %9s | %9s | %5s | %5s | %-4s |\n", title, "operation",
                "foods", "ms", "floor ms", "ratio", "goal", "");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", QByteArray(42, '-').data(), QByteArray(11, '-').data(),
                QByteArray(11, '-').data(), QByteArray(11, '-').data(), QByteArray(7, '-').data(),
                QByteArray(7, '-').data(), QByteArray(6, '-').data());
    FormFixture fx;
    fx.writeSettings("[Calories]\nfirst_run_of_program=0\n"
                     "calories_per_day_to_maintain_your_weight=1881\n");
    fx.writeListBytes(1, shuffled);
    TBrindavoMainForm& form = fx.start();
    FormProbe probe = fx.probe();
    const int foods = form.ProductStringGrid->rowCount();
    const QString path = fx.listPath(1);
    const QString shuffledPath = path + ".shuffled";
    writeBytes(shuffledPath, shuffled);

    const auto restoreShuffled = [&] { writeBytes(path, shuffled); };
    // A load ends with the grid shown. Its fields and search list follow on another thread,
    // then the search list's accent-folded form; a search that finds nothing as typed waits
    // for it.
    const auto backgroundDone = [&] {
        probe.finishLoading();
        SearchList* list = probe.searchList();
        list->match(u"\x01", 0, list->size(), SearchList::Which::First);
    };
    // The load until a search can be answered, and until the fields are in too: for the
    // record, with no goal.
    const auto untilSearchable = [&] {
        probe.loadProductList();
        probe.waitForNames();
    };
    const auto untilCut = [&] {
        probe.loadProductList();
        probe.finishLoading();
    };
    goalRow("LoadProductList, shuffled", foods,
            interleaved(
                runs, [&] { probe.loadProductList(); }, [&] { loadFloor(path); }, restoreShuffled,
                backgroundDone),
            1.3);
    goalRow("  the same, against a byte sort", foods,
            interleaved(
                runs, [&] { probe.loadProductList(); }, [&] { byteSortFloor(path); },
                restoreShuffled, backgroundDone),
            1.3);
    recordRow(
        "  until searchable, against a byte sort", foods,
        interleaved(
            runs, untilSearchable, [&] { byteSortFloor(path); }, restoreShuffled, backgroundDone));
    recordRow("  until the fields are in, against a byte sort", foods,
              interleaved(
                  runs, untilCut, [&] { byteSortFloor(path); }, restoreShuffled, backgroundDone));

    // A letter that no name holds as typed ("ў"), typed right after the grid shows, while the
    // search list is being made, and again right after it is in, while its names are being
    // folded, on another thread: the window must not wait for either. Beside them, the same
    // keystroke once all is done: the floor is the keystroke's own work.
    const auto keystrokeMs = [&] {
        form.SearchEdit->setText(QStringLiteral("ў"));
        QElapsedTimer timer;
        timer.start();
        probe.searchEditChangeTracking();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    std::vector<double> early, whileFolding, settled;
    for (int run = 0; run < runs; ++run) {
        probe.loadProductList();
        early.push_back(keystrokeMs());
        probe.finishLoading();
        whileFolding.push_back(keystrokeMs());
        backgroundDone();
        settled.push_back(keystrokeMs());
    }
    const auto medianOf = [](std::vector<double>& ms) {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    const double settledMs = medianOf(settled);
    // Its goal is a frame's time, 16 ms; the figure beside it is the same keystroke once all
    // is done.
    for (auto [name, ms] : {std::pair("keystroke \"ў\" as the grid shows", medianOf(early)),
                            std::pair("keystroke \"ў\" as the names fold", medianOf(whileFolding))})
        std::printf("| %-40s | %9d | %9.1f | %9.1f | %5s | %5.1f | %-4s |\n", name, foods, ms,
                    settledMs, "", 16.0, ms <= 16 ? "met" : "NOT");
    restoreShuffled();

    const auto change = [&] {
        form.ProductStringGrid->setCell(4, 0, QString::number(std::rand() % 100));
        probe.productListChanged() = true;
    };
    change();
    probe.saveProductList();
    const QByteArray saved = readBytes(path);
    goalRow("SaveProductList after one change", foods,
            interleaved(
                runs, [&] { probe.saveProductList(); }, [&] { saveFloor(path + ".floor", saved); },
                change),
            1.5);

    // What the program saved is sorted: the way every catalogue loads once it was saved.
    goalRow(
        "LoadProductList, as saved (sorted)", foods,
        interleaved(
            runs, [&] { probe.loadProductList(); }, [&] { loadFloor(path); }, {}, backgroundDone),
        1.1);
    goalRow("  the same, against one pass", foods,
            interleaved(
                runs, [&] { probe.loadProductList(); }, [&] { onePassFloor(path); }, {},
                backgroundDone),
            1.1);
    recordRow("  until searchable, against one pass", foods,
              interleaved(
                  runs, untilSearchable, [&] { onePassFloor(path); }, {}, backgroundDone));
    recordRow("  until the fields are in, against one pass", foods,
              interleaved(
                  runs, untilCut, [&] { onePassFloor(path); }, {}, backgroundDone));
    QFile::remove(path + ".floor");
}
