/*
 * Opens the diary file anew for each call, reads one day and returns it as plain strings or
 * numbers. rows() and cells() differ in the function they hand to each(), which turns a stored row
 * into text.
 */
#include "KeptDays.h"

#include "diary/DiaryStore.h"

namespace KeptDays {

namespace {

QStringList each(const QString& path, QDate day,
                 const std::function<QString(const DiaryStore::Row&)>& shown) {
    DiaryStore second;
    // One telltale item, not an empty list, so that a failed open cannot pass for a day without
    // rows.
    if (!second.open(path).ok())
        return {QStringLiteral("not open")};
    QStringList kept;
    for (const DiaryStore::Row& row : second.rowsOf(day, 1))
        kept.append(shown(row));
    return kept;
}

} // namespace

QStringList rows(const QString& path, QDate day) {
    return each(path, day, [](const DiaryStore::Row& row) {
        return row.cells.value(0) + u'|' + row.cells.value(3);
    });
}

QStringList cells(const QString& path, QDate day) {
    return each(path, day, [](const DiaryStore::Row& row) { return row.cells.join(u'|'); });
}

std::vector<double> weights(const QString& path, QDate day) {
    DiaryStore second;
    second.open(path);
    std::vector<double> kg;
    for (const DiaryStore::Weight& weight : second.weights(day, day))
        kg.push_back(weight.kg);
    return kg;
}

} // namespace KeptDays
