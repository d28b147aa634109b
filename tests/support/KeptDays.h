#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// What the diary's file holds, read through a second connection, as another program reads
// it: what a test checks was kept before the handler returned.
namespace KeptDays {

// The rows of a day, each "name|grams"; "not open" where the file cannot be opened.
QStringList rows(const QString& path, QDate day);
// The rows of a day with all their cells, "name|weight shown|kcal per 100 g|grams|kcal".
QStringList cells(const QString& path, QDate day);
// The weigh-ins of a day, in kg.
std::vector<double> weights(const QString& path, QDate day);

} // namespace KeptDays
