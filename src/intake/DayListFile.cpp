/*
 * Turns a saved day list's bytes into rows of cells and back. Reading brings the bytes to UTF-8,
 * finds lines and fields by position and decodes each cell on its own; writing encodes the cells
 * first, then streams them out behind a byte-order mark.
 */
#include "DayListFile.h"

#include "platform/FieldLines.h"
#include "platform/FilePaths.h"
#include "platform/TextLines.h"

#include <QBuffer>

namespace DayListFile {

std::vector<Row> parse(const QByteArray& bytes) {
    const QByteArray utf8 = TextLines::toUtf8(bytes);
    std::vector<Row> rows;
    for (const TextLines::Span& line : TextLines::splitSpans(QByteArrayView(utf8))) {
        Row row;
        FieldLines::cut(
            utf8, line.start, line.start + line.length, cellCount, [&](int, TextRef cell) {
                row.append(TextLines::fromUtf8Text(utf8.sliced(cell.start, cell.length)));
            });
        rows.push_back(row);
    }
    return rows;
}

QByteArray text(const std::vector<Row>& rows) {
    QByteArray out("\xEF\xBB\xBF");
    QBuffer buffer(&out);
    // Append keeps the mark already in the array; WriteOnly alone would truncate it away.
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    // The encoded cells must outlive the write below, whose callback hands out views into them.
    std::vector<QList<QByteArray>> utf8;
    utf8.reserve(rows.size());
    for (const Row& row : rows) {
        QList<QByteArray> cells;
        for (const QString& cell : row)
            cells.append(cell.toUtf8());
        utf8.push_back(cells);
    }
    FieldLines::write(
        int(rows.size()), cellCount,
        [&](int field, int row) {
            const QList<QByteArray>& cells = utf8[size_t(row)];
            // A row with too few cells is written with empty fields.
            return field < cells.size() ? QByteArrayView(cells.at(field)) : QByteArrayView();
        },
        buffer);
    return out;
}

QString pathFor(const QString& chosenName) {
    return changeFileExtension(chosenName, u".cal");
}

} // namespace DayListFile
