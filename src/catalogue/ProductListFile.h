#pragma once

#include "SearchList.h"
#include "platform/TextRef.h"

#include <QCollator>
#include <QString>

#include <array>
#include <functional>
#include <vector>

// A product list file: one food a line, five fields each followed by ";":
// name;kcal per 100 g;protein g;fat g;carbohydrate g;
namespace ProductListFile {

constexpr int fieldCount = 5;

// The rows of a file, sorted, with each field pointing into the file's UTF-8 text.
struct Table {
    QByteArray text;
    int rows = 0;
    std::array<std::vector<TextRef>, fieldCount> fields;
};

// Sorts the lines case-insensitively by the collator (the whole line is compared) and
// cuts each into its five fields. A field with no ";" after it is empty, and so is
// every field after it; text after the fifth ";" is ignored.
Table parse(QByteArray utf8, const QCollator& collator);

// The lower-cased names of the table's rows, in row order.
SearchList searchListOf(const Table& table);

// The file's UTF-8 text for `rows` rows, CR LF between lines. A ";" inside a field
// would split it on reading and a line break would split the line, so they are written
// as "," and " ".
using CellReader = std::function<QByteArrayView(int field, int row)>;
QByteArray textOf(int rows, const CellReader& cell);

} // namespace ProductListFile
