// Rows of any text and figures kept in the diary and read back: the same name, the same
// figures (none where a cell held no number), the weight shown made from the grams, the same
// nutrients, each unknown one still unknown, and the day's total and count as kept. The input
// is cut into rows at line feeds and into cells at unit separators (0x1F); a row's first byte
// says which of its nutrients are known, and the next eight bytes each give a figure.
#include "diary/DiaryStore.h"
#include "form/GridColumns.h"
#include "platform/NumberText.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

DiaryStore* store = nullptr;
const QDate day(2026, 12, 16);

std::optional<double> figure(QByteArrayView& rest, bool known) {
    if (!known || rest.size() < 8)
        return std::nullopt;
    double value;
    std::memcpy(&value, rest.data(), 8);
    rest = rest.sliced(8);
    // SQLite keeps no NaN, and a nutrient the program worked out is never one.
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The figure a cell read back shows is the one kept, to the fifteen digits it is shown with.
bool sameFigure(const QString& kept, const QString& shown) {
    const std::optional<double> before = NumberText::measure(kept);
    const std::optional<double> after = NumberText::measure(shown);
    if (!before || !after)
        return !before && !after && shown.isEmpty();
    return std::abs(*before - *after) <= 1e-14 * std::abs(*before);
}

bool sameRow(const DiaryStore::Row& kept, const DiaryStore::Row& back) {
    return back.cells.value(DayColumn::Name) == kept.cells.value(DayColumn::Name) &&
           sameFigure(kept.cells.value(DayColumn::KcalPer100g),
                      back.cells.value(DayColumn::KcalPer100g)) &&
           sameFigure(kept.cells.value(DayColumn::Grams), back.cells.value(DayColumn::Grams)) &&
           sameFigure(kept.cells.value(DayColumn::RowKcal), back.cells.value(DayColumn::RowKcal)) &&
           back.cells.value(DayColumn::WeightShown).isEmpty() ==
               back.cells.value(DayColumn::Grams).isEmpty() &&
           back.protein == kept.protein && back.fat == kept.fat &&
           back.carbohydrate == kept.carbohydrate;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    const QString folder =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("fuzz-diary-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(folder);
    store = new DiaryStore;
    if (!store->open(QDir(folder).filePath(QStringLiteral("diary.sqlite"))).ok())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<DiaryStore::Row> rows;
    double kcal = 0;
    for (QByteArrayView line : QByteArrayView(data, qsizetype(size)).toByteArray().split('\n')) {
        if (line.isEmpty())
            continue;
        const quint8 known = quint8(line[0]);
        QByteArrayView rest = line.sliced(1);
        DiaryStore::Row row;
        row.protein = figure(rest, known & 1);
        row.fat = figure(rest, known & 2);
        row.carbohydrate = figure(rest, known & 4);
        for (const QByteArray& cell : rest.toByteArray().split('\x1f'))
            if (row.cells.size() < 5)
                row.cells.append(QString::fromUtf8(cell));
        while (row.cells.size() < 5)
            row.cells.append(QString());
        rows.push_back(row);
        kcal += NumberText::measure(row.cells.value(DayColumn::RowKcal)).value_or(0);
    }
    if (!store->keepDay(day, 2000, rows).ok())
        std::abort();
    const std::vector<DiaryStore::Row> back = store->rowsOf(day, 1);
    if (back.size() != rows.size())
        std::abort();
    for (size_t i = 0; i < rows.size(); ++i)
        if (!sameRow(rows[i], back[i]))
            std::abort();
    const std::vector<DiaryStore::Day> days = store->days(day, day);
    if (rows.empty() ? !days.empty()
                     : days.size() != 1 || days[0].rows != int(rows.size()) ||
                           !(days[0].kcal == kcal || std::isnan(kcal)))
        std::abort();
    return 0;
}
