// A diary of ten years, 20 foods a day: opening the history window, redrawing its chart of a
// year, keeping a change of the day's list and measuring the need, each beside its floor.
#include "DiaryBench.h"

#include "BenchCommon.h"

#include "support/FormFixture.h"

#include "diary/DiaryChart.h"
#include "diary/DiaryStore.h"
#include "diary/DiaryWindow.h"
#include "diary/MeasuredNeed.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::median;

constexpr int years = 10;
constexpr int rowsADay = 20;
const QDate lastDay(2026, 12, 16);

double msOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double percentile99(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

void goalRow(const char* operation, double ms, double floorMs, const char* goal, bool met) {
    std::printf("| %-44s | %9.2f | %9.2f | %-12s | %-4s |\n", operation, ms, floorMs, goal,
                met ? "met" : "NOT");
    std::fflush(stdout);
}

// The diary's file filled as the program fills it, but in one transaction: ten years take
// seconds that way, not the minutes of a sync a day.
void fill(const QString& path) {
    {
        DiaryStore made;
        made.open(path);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    db.open();
    db.transaction();
    QSqlQuery row(db);
    row.prepare(QStringLiteral("INSERT INTO day_rows VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery day(db);
    day.prepare(QStringLiteral("INSERT INTO days VALUES (?, ?, ?, ?)"));
    QSqlQuery weight(db);
    weight.prepare(QStringLiteral("INSERT INTO weights VALUES (?, ?)"));
    const QDate first = lastDay.addYears(-years).addDays(1);
    for (QDate date = first; date <= lastDay; date = date.addDays(1)) {
        const QString key = date.toString(QStringLiteral("yyyy-MM-dd"));
        for (int i = 0; i < rowsADay; ++i) {
            for (const QVariant& value :
                 {QVariant(key), QVariant(i), QVariant(QStringLiteral("Food %1").arg(i)),
                  QVariant(QStringLiteral("100 g")), QVariant(QStringLiteral("95")),
                  QVariant(QStringLiteral("100")), QVariant(QStringLiteral("95")), QVariant(3.5),
                  QVariant(2.0), QVariant(12.0)})
                row.addBindValue(value);
            row.exec();
        }
        for (const QVariant& value : {QVariant(key), QVariant(2000.0),
                                      QVariant(1500.0 + date.dayOfYear() * 3), QVariant(rowsADay)})
            day.addBindValue(value);
        day.exec();
        if (date.dayOfWeek() == 1) {
            weight.addBindValue(key);
            weight.addBindValue(80.0 - date.daysTo(lastDay) / 3650.0);
            weight.exec();
        }
    }
    db.commit();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

DiaryWindow::Services servicesOf(DiaryStore& store) {
    DiaryWindow::Services services;
    services.store = &store;
    services.today = [] { return lastDay; };
    return services;
}

} // namespace

void measureDiary(int runs) {
    std::printf("\n| %-44s | %9s | %9s | %-12s | %-4s |\n", "diary of 10 years, 20 foods a day",
                "ms", "floor ms", "goal", "");
    std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(46, '-').data(), QByteArray(11, '-').data(),
                QByteArray(11, '-').data(), QByteArray(14, '-').data(), QByteArray(6, '-').data());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("diary.sqlite"));
    fill(path);
    DiaryStore store;
    store.open(path);

    // Opening: the window made, filled and shown, its first frame painted; the floor reads
    // the same rows with bare queries: the month's days, today's rows, the chart's days
    // and weights.
    std::vector<double> open, openFloor;
    for (int run = 0; run < runs; ++run) {
        open.push_back(msOf([&] {
            DiaryWindow window(servicesOf(store), 1);
            window.show();
            // Painting waits for the window to be exposed: without this, nothing is drawn.
            if (!QTest::qWaitForWindowExposed(&window))
                qFatal("the history window was never shown");
            window.repaint();
        }));
        openFloor.push_back(msOf([&] {
            store.days(lastDay.addDays(-45), lastDay);
            store.rowsOf(lastDay, 1);
            store.days(lastDay.addDays(-29), lastDay);
            store.weights(lastDay.addDays(-29), lastDay);
        }));
    }
    goalRow("open the history window", median(open), median(openFloor), "<= 150 ms",
            median(open) <= 150);

    // Redrawing the chart of the last 365 days, the data in hand.
    DiaryWindow window(servicesOf(store), 1);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the history window was never shown");
    window.findChild<QComboBox*>(QStringLiteral("DiaryRangeComboBox"))->setCurrentIndex(3);
    auto* chart = window.findChild<DiaryChart*>(QStringLiteral("DiaryChart"));
    std::vector<double> redraw;
    for (int run = 0; run < runs * 4; ++run)
        redraw.push_back(msOf([&] { chart->repaint(); }));
    goalRow("redraw the chart of 365 days", median(redraw), 0, "<= 16 ms", median(redraw) <= 16);

    // Keeping a change of today's list of 20 foods, as the add does, synced; the floor is
    // one bare row inserted and synced in a transaction of its own.
    std::vector<DiaryStore::Row> rows(rowsADay);
    for (DiaryStore::Row& row : rows)
        row.cells = {QStringLiteral("Food"), QStringLiteral("100 g"), QStringLiteral("95"),
                     QStringLiteral("100"), QStringLiteral("95")};
    std::vector<double> keep, keepFloor;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
    db.setDatabaseName(dir.filePath(QStringLiteral("floor.sqlite")));
    db.open();
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=FULL"));
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (a TEXT, b REAL)"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?)"));
    for (int run = 0; run < 200; ++run) {
        keep.push_back(msOf([&] { store.keepDay(lastDay, 2000, rows); }));
        keepFloor.push_back(msOf([&] {
            db.transaction();
            insert.addBindValue(QStringLiteral("Food"));
            insert.addBindValue(95.0);
            insert.exec();
            db.commit();
        }));
    }
    goalRow("keep a change of the day (99th percentile)", percentile99(keep),
            percentile99(keepFloor), "<= 5 ms", percentile99(keep) <= 5);
    insert = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("floor"));

    // The need measured over all ten years of days, a weigh-in every other day; the floor is
    // one pass over the days and the weigh-ins that sums them.
    const int tenYears = 3650;
    std::vector<MeasuredNeed::Day> needDays;
    std::vector<MeasuredNeed::WeighIn> weighIns;
    for (int i = 0; i < tenYears; ++i) {
        const QDate date = lastDay.addDays(i + 1 - tenYears);
        needDays.push_back({date, 1500.0 + date.dayOfYear() * 3, 2000});
        if (i % 2 == 0)
            weighIns.push_back({date, 80.0 - i / double(tenYears)});
    }
    volatile double kept = 0;
    std::vector<double> measure, measureFloor;
    for (int run = 0; run < runs * 4; ++run) {
        measure.push_back(msOf([&] {
            kept = MeasuredNeed::estimate(lastDay, needDays, weighIns, tenYears).need->kcal;
        }));
        measureFloor.push_back(msOf([&] {
            double sum = 0;
            for (const MeasuredNeed::Day& day : needDays)
                sum += day.kcal;
            for (const MeasuredNeed::WeighIn& weighIn : weighIns)
                sum += weighIn.kg;
            kept = sum;
        }));
    }
    goalRow("measure the need over 10 years of days", median(measure), median(measureFloor),
            "<= 20 ms", median(measure) <= 20);
}
