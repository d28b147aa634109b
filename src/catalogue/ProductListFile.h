#pragma once

#include "SearchList.h"
#include "platform/FieldLines.h"
#include "platform/TextRef.h"

#include <QIODevice>
#include <QString>

#include <array>
#include <vector>

// A product list file: one food a line, five fields each followed by ";":
// name;kcal per 100 g;protein g;fat g;carbohydrate g;
namespace ProductListFile {

constexpr int fieldCount = 5;
// The largest file that loads: its fields point into its text.
constexpr qint64 maxFileBytes = maxTextRefBase;

// The rows of a file, sorted, with each field pointing into the text: the file's lines
// in sorted order, CR LF between them. Each field was cut at the ";" after it.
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

// Writes the file's UTF-8 text for `rows` rows to the device, CR LF between lines. A ";"
// inside a field is written as "," and a line break as " ". Rows still as a table's text
// holds them (pass it as tableText) are written from it as they stand. False when the
// device fails.
template <typename CellReader> // QByteArrayView (int field, int row)
bool writeText(int rows, const CellReader& cell, QIODevice& device, QByteArrayView tableText = {}) {
    return FieldLines::write(rows, fieldCount, cell, device, tableText);
}

} // namespace ProductListFile
