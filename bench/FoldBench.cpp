// Folding for search at 10,000 to 3,000,000 foods of mixed letters: what one food costs.
#include "FoldBench.h"

#include "BenchCommon.h"

#include "catalogue/engine/SearchFold.h"
#include "catalogue/engine/SearchList.h"
#include "support/Bytes.h"

#include <QByteArrayList>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

// Takes the part of each line before its first ';', language after language; a line without ';'
// gives no name.
QList<QByteArray> shippedNames() {
    QList<QByteArray> names;
    for (const char* language : {"en", "ru", "lt"}) {
        QByteArray bytes = readBytes(
            QStringLiteral(SHIPPED_DATA_DIR "/brindavo_%1.txt").arg(QLatin1StringView(language)));
        // The mark would otherwise become part of the first name.
        if (bytes.startsWith(bench::bom))
            bytes.remove(0, bench::bom.size());
        for (const QByteArray& line : bytes.split('\n'))
            if (line.contains(';'))
                names.append(line.first(line.indexOf(';')));
    }
    return names;
}

// Expects what mixedCatalogue() returns: the mark is cut off by its size without a check, and each
// line must hold a ';', since first() may not be given the -1 that indexOf() returns without one.
std::vector<QByteArray> namesOf(const QByteArray& catalogue) {
    std::vector<QByteArray> names;
    for (const QByteArray& line : catalogue.sliced(bench::bom.size()).split('\n'))
        names.push_back(lowerCaseUtf8(line.first(line.indexOf(';'))));
    return names;
}

} // namespace

QByteArray mixedCatalogue(int foods) {
    const QList<QByteArray> names = shippedNames();
    // The first number after the name runs from 20 to 519: i = 499 gives 519, i = 500 starts again
    // at 20.
    return bench::cycledCatalogue(
        foods, int(names.size()),
        {"fresh", "свежий", "šviežias", "smoked", "копчёный", "rūkytas", "dried", "сушёный",
         "džiovintas"},
        " ", [&](int k) { return names[k]; },
        [](int i, int) { return ";" + QByteArray::number(20 + i % 500) + ";1.5;2.5;3.5;"; });
}

void measureFolding() {
    std::printf("\nFolding for search, names of mixed letters (%s): the first search that finds "
                "nothing as typed folds every name; medians of 5 runs\n\n",
                "English, Russian and Lithuanian");
    std::printf("| %9s | %12s | %10s | %12s |\n", "foods", "names, bytes", "fold ms", "ns a food");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(11, '-').data(), QByteArray(14, '-').data(),
                QByteArray(12, '-').data(), QByteArray(14, '-').data());
    for (const int foods : {10000, 100000, 1000000, 3000000}) {
        const std::vector<QByteArray> names = namesOf(mixedCatalogue(foods));
        // Counts the lower-cased names alone, not the numbers that follow them in the catalogue.
        qsizetype bytes = 0;
        for (const QByteArray& name : names)
            bytes += name.size();
        std::vector<double> ms;
        for (int run = 0; run < 5; ++run) {
            // Built anew for every run and before the timer starts: a list searched once has its
            // names folded already, so a second search of it would time the scan alone.
            SearchList list = SearchList::build(qsizetype(names.size()), [&](qsizetype i) {
                return QByteArrayView(names[size_t(i)]);
            });
            QElapsedTimer timer;
            timer.start();
            // No name holds U+0001: the search folds every name, then scans both forms.
            list.match(u"\x01", 0, list.size(), SearchList::Which::First);
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        const double median = bench::median(ms);
        // Milliseconds to nanoseconds, shared among the foods: 2 ms for 10,000 foods is 200 ns
        // each, the two scans included.
        std::printf("| %9d | %12lld | %10.1f | %12.1f |\n", foods, static_cast<long long>(bytes),
                    median, median * 1e6 / foods);
        std::fflush(stdout);
    }
}
