#pragma once

#include "engine/SearchList.h"
#include "platform/FieldLines.h"
#include "platform/FileIO.h"
#include "platform/PackedRefs.h"
#include "platform/TextLines.h"
#include "platform/TextRef.h"

#include <QIODevice>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <future>
#include <memory>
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
// in sorted order, CR LF between them, or the text as read where its lines were in order
// already. Each field was cut at the ";" after it.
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

// The table's foods whose names a catalogue lacks, in the table's order, each a row of five
// cells; `names` holds the catalogue's names lower-cased, as quick search reads them, and a
// name that stands twice in the table comes once.
struct NewFoods {
    std::vector<QStringList> rows;
    int leftOut = 0;
};
NewFoods foodsNamedAnew(const Table& table, QSet<QString> names);

// A load in two parts, each of which needs no window, so that either can run on any
// thread. The first holds all that a grid needs to show the rows in order: the file read
// and checked, its lines, and their order. A file that cannot be read, or is too large,
// gives the reason in `read` (whose bytes are not kept) and no rows.
struct Lines {
    FileIO::ReadResult read;
    QByteArray text; // UTF-8
    // Shared with a grid that shows the rows from them until the second part is done.
    std::shared_ptr<const std::vector<TextLines::Span>> lines; // in the file's order
    // The line of each row. None: the rows are the lines in the file's order, which looked
    // sorted where they were compared here and there; the second part checks them all,
    // unless they were all compared already.
    std::shared_ptr<const std::vector<size_t>> order;
    bool allCompared = false;
};
// `compareAll`: the lines of a catalogue of thousands are compared one by one, which settles
// their order and takes less than sorting them does; otherwise, or for a larger one, they
// are sampled, so that the grid can show them at once, and the second part checks them all.
Lines readLines(const QString& path, bool compareAll = false);

// The second part: the order checked where it was only sampled, the lines cut into fields
// in order, and the search list.
struct Cut {
    Table table;
    SearchList searchList; // from cutNamesFirst() only where the rows are reordered
    // The line of each row, given only where the rows shown in the file's order turned out
    // not to be sorted.
    std::shared_ptr<const std::vector<size_t>> reorder;
};
Cut cut(Lines lines);

// The second part, the lower-cased names of the rows as they show handed to `namesReady`
// as soon as they are made, before the fields, to be searched while the rest is made. The
// cut then holds a search list only where it reorders the rows.
Cut cutNamesFirst(Lines lines, const std::function<void(SearchList)>& namesReady);

// The second part, under way on another thread: the names of the rows shown come first.
struct CutUnderWay {
    std::future<SearchList> names;
    std::future<Cut> result;
};

// Both parts at once.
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

// A food's name as a catalogue line can hold it, made the same wherever a name comes in
// (typed, pasted, edited, a recipe's): a line break, a tab or another control character is
// a space, a run of them one space; ";", which ends a field, is ","; nothing around it.
QString cleanName(const QString& typed);

} // namespace ProductListFile
