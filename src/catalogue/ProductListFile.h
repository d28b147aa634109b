#pragma once

#include "SearchList.h"
#include "platform/TextRef.h"

#include <QIODevice>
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

// Writes the file's UTF-8 text for `rows` rows to the device, CR LF between lines, a
// block at a time (a million foods never need a second copy of the catalogue in
// memory). A ";" inside a field would split it on reading and a line break would split
// the line, so they are written as "," and " ". False when the device fails.
template <typename CellReader> // QByteArrayView (int field, int row)
bool writeText(int rows, const CellReader& cell, QIODevice& device);

// Copies a field to out, its ";" turned to "," and its line breaks to blanks; returns
// the end of the copy.
char* copyField(char* out, QByteArrayView field);

template <typename CellReader> bool writeText(int rows, const CellReader& cell, QIODevice& device) {
    constexpr qsizetype blockSize = 1 << 20;
    QByteArray block(blockSize, Qt::Uninitialized);
    char* const begin = block.data();
    char* end = begin;
    const auto flush = [&] {
        const bool written = device.write(begin, end - begin) == end - begin;
        end = begin;
        return written;
    };
    for (int row = 0; row < rows; ++row) {
        if (row > 0) {
            *end++ = '\r';
            *end++ = '\n';
        }
        for (int field = 0; field < fieldCount; ++field) {
            const QByteArrayView text = cell(field, row);
            if (end - begin + text.size() + 3 > blockSize && !flush())
                return false;
            if (text.size() + 3 > blockSize) { // a field larger than a block goes on its own
                QByteArray large(text.size(), Qt::Uninitialized);
                copyField(large.data(), text);
                if (device.write(large) != large.size())
                    return false;
            } else {
                end = copyField(end, text);
            }
            *end++ = ';';
        }
    }
    return flush();
}

} // namespace ProductListFile
