#pragma once

#include "TextRef.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <array>

// Lines of fields each ended by ";", the shape of product lists and day lists:
// "Apple;52;0.3;0.2;14;". Lines are UTF-8, CR LF between them and none after the last.
namespace FieldLines {

// Cuts the line text[start, end) into fieldCount fields, handing each to
// sink(field, TextRef) with offsets into text. A field with no ";" after it is empty, and
// so is every field after it; text after the last counted ";" is ignored.
template <typename Sink>
void cut(QByteArrayView text, qsizetype start, qsizetype end, int fieldCount, Sink&& sink) {
    qsizetype rest = start;
    for (int field = 0; field < fieldCount; ++field) {
        const qsizetype separator = rest < 0 ? -1 : text.sliced(rest, end - rest).indexOf(';');
        if (separator < 0) {
            rest = -1;
            sink(field, TextRef{});
            continue;
        }
        sink(field, TextRef{quint32(rest), quint32(separator)});
        rest += separator + 1;
    }
}

// Copies a field to out, its ";" turned to "," and its line breaks to blanks, since the
// format cannot carry them; returns the end of the copy.
char* copyField(char* out, QByteArrayView field);

// The line of fields that lie end to end inside `cutText`, a text whose fields were all
// found by cut() and so each hold no ";" nor line break and have a ";" after them: the
// text from the first field's start to the ";" after the last. Empty otherwise.
QByteArrayView lineInCutText(const QByteArrayView* fields, int fieldCount, QByteArrayView cutText);

// A field without the byte-order marks at its start. Every file of lines begins with one,
// and reading drops it with any more right after it: the first field's own marks would be
// lost at each reading, so they are not written.
inline QByteArrayView withoutLeadingMarks(QByteArrayView field) {
    while (field.startsWith("\xEF\xBB\xBF"))
        field = field.sliced(3);
    return field;
}

// Writes `rows` lines of fieldCount fields to the device a block at a time, so that a
// million lines never need a second copy of their text in memory. Lines that follow each
// other in `cutText` as they do in the output, CR LF between them, go to the device
// straight from there in one piece. False when the device fails.
template <typename CellReader> // QByteArrayView (int field, int row)
bool write(int rows, int fieldCount, const CellReader& cell, QIODevice& device,
           QByteArrayView cutText = {}) {
    constexpr qsizetype blockSize = 1 << 20;
    QByteArray block(blockSize, Qt::Uninitialized);
    char* const begin = block.data();
    char* end = begin;
    const auto flush = [&] {
        const bool written = device.write(begin, end - begin) == end - begin;
        end = begin;
        return written;
    };
    QByteArrayView run; // lines of cutText not yet written; the block is empty meanwhile
    const auto flushRun = [&] {
        const bool written = device.write(run.data(), run.size()) == run.size();
        run = {};
        return written;
    };
    constexpr int mostFields = 8;
    std::array<QByteArrayView, mostFields> fields;
    for (int row = 0; row < rows; ++row) {
        QByteArrayView line;
        if (fieldCount <= mostFields && !cutText.isEmpty() &&
            (row > 0 || !cell(0, 0).startsWith("\xEF\xBB\xBF"))) {
            for (int field = 0; field < fieldCount; ++field)
                fields[size_t(field)] = cell(field, row);
            line = lineInCutText(fields.data(), fieldCount, cutText);
            if (!line.isEmpty()) {
                const char* const runEnd = run.data() + run.size();
                if (!run.isEmpty() && line.data() == runEnd + 2 && runEnd[0] == '\r' &&
                    runEnd[1] == '\n') {
                    run = QByteArrayView(run.data(), line.data() + line.size() - run.data());
                    continue;
                }
            }
        }
        if (!run.isEmpty() && !flushRun())
            return false;
        if (row > 0) {
            *end++ = '\r';
            *end++ = '\n';
        }
        if (!line.isEmpty()) {
            if (!flush())
                return false;
            run = line;
            continue;
        }
        for (int field = 0; field < fieldCount; ++field) {
            const QByteArrayView text =
                row == 0 && field == 0 ? withoutLeadingMarks(cell(field, row)) : cell(field, row);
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
    return (run.isEmpty() || flushRun()) && flush();
}

} // namespace FieldLines
