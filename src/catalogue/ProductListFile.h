#pragma once

#include "SearchList.h"
#include "platform/TextRef.h"

#include <QString>

#include <array>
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

// Sorts the lines case-insensitively in the user's language (the whole line is compared)
// and cuts each into its five fields. A field with no ";" after it is empty, and so is
// every field after it; text after the fifth ";" is ignored.
Table parse(QByteArray utf8);

// The lower-cased names of the table's rows, in row order.
SearchList searchListOf(const Table& table);

// The file's UTF-8 text for `rows` rows, CR LF between lines. A ";" inside a field
// would split it on reading and a line break would split the line, so they are written
// as "," and " ".
template <typename CellReader> // QByteArrayView (int field, int row)
QByteArray textOf(int rows, const CellReader& cell);

// Appends a field, its ";" turned to "," and its line breaks to blanks.
void appendField(QByteArray& out, QByteArrayView field);

template <typename CellReader>
QByteArray textOf(int rows, const CellReader& cell) {
    qsizetype bytes = 0;
    for (int row = 0; row < rows; ++row)
        for (int field = 0; field < fieldCount; ++field)
            bytes += cell(field, row).size() + 1;
    QByteArray out;
    out.reserve(bytes + 2 * qsizetype(rows));
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            out.append("\r\n");
        for (int field = 0; field < fieldCount; ++field) {
            appendField(out, cell(field, row));
            out.append(';');
        }
    }
    return out;
}

} // namespace ProductListFile
