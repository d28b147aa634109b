#pragma once

#include "platform/FileIO.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A saved day list (".cal"): one row of the day's list a line, its five cells each
// followed by ";": name;weight text;kcal per 100 g;grams;kcal;
namespace DayListFile {

constexpr int cellCount = 5;
// Far more than any day holds; a larger file is not a day list.
constexpr qint64 maxFileBytes = 256 << 20;

using Row = QStringList; // five cells

// The rows of a file's bytes, decoded as product lists are. A line with fewer fields gets
// empty cells for the missing ones; text after the fifth ";" is ignored; a line break at
// the very end adds no row.
std::vector<Row> parse(const QByteArray& bytes);

// The file's bytes: UTF-8 with a byte-order mark, CR LF between lines, none after the last.
QByteArray text(const std::vector<Row>& rows);

// The name chosen in a dialog with its extension replaced by ".cal".
QString pathFor(const QString& chosenName);

} // namespace DayListFile
