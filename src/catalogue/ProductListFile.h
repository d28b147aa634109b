#pragma once

#include "engine/SearchList.h"
#include "platform/FieldLines.h"
#include "platform/FileIO.h"
#include "platform/PackedRefs.h"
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
// From this size on, a load takes a tenth of a second or more (4 MiB is some 60,000
// foods, 0.1 s on two cores when unsorted, 8 MiB 0.35 s), where a window that stops
// answering starts to be noticed: such a file loads on another thread while the window
// shows that it is loading. Below it, a progress bar would only flash.
constexpr qint64 longLoadBytes = 4 * 1024 * 1024;

// The rows of a file, sorted, with each field pointing into the text: the file's lines
// in sorted order, CR LF between them. Each field was cut at the ";" after it.
struct Table {
    QByteArray text;
    int rows = 0;
    std::array<PackedRefs, fieldCount> fields;
};

// Sorts the lines case-insensitively in the user's language (the whole line is compared)
// and cuts each into its five fields. A field with no ";" after it is empty, and so is
// every field after it; text after the fifth ";" is ignored.
Table parse(QByteArray utf8);

// The lower-cased names of the table's rows, in row order.
SearchList searchListOf(const Table& table);

// A file read, sorted and cut, with its search list: all of a load that needs no window,
// so that it can run on any thread. A file that cannot be read, or is too large, gives
// the reason in `read` (whose bytes are not kept) and no rows.
struct Loaded {
    FileIO::ReadResult read;
    Table table;
    SearchList searchList;
};
Loaded load(const QString& path);

// Writes the file's UTF-8 text for `rows` rows to the device, CR LF between lines. A ";"
// inside a field is written as "," and a line break as " ". Rows still as a table's text
// holds them (pass it as tableText) are written from it as they stand. False when the
// device fails.
template <typename CellReader> // QByteArrayView (int field, int row)
bool writeText(int rows, const CellReader& cell, QIODevice& device, QByteArrayView tableText = {}) {
    return FieldLines::write(rows, fieldCount, cell, device, tableText);
}

} // namespace ProductListFile
