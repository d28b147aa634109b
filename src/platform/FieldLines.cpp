#include "FieldLines.h"

namespace FieldLines {

char* copyField(char* out, QByteArrayView field) {
    for (const char c : field)
        *out++ = c == ';' ? ',' : (c == '\r' || c == '\n') ? ' ' : c;
    return out;
}

QByteArrayView wholeLine(const QByteArrayView* fields, int fieldCount) {
    // Texts held apart are never one byte apart: a byte between two fields is the text's.
    for (int field = 0; field < fieldCount; ++field) {
        const QByteArrayView text = fields[field];
        if (text.isEmpty())
            return {};
        if (field + 1 < fieldCount && fields[field + 1].data() != text.data() + text.size() + 1)
            return {};
    }
    const char* const start = fields[0].data();
    const QByteArrayView last = fields[fieldCount - 1];
    const QByteArrayView line(start, last.data() + last.size() - start);
    qsizetype separators = 0;
    qsizetype breaks = 0;
    for (const char c : line) {
        separators += c == ';';
        breaks += c == '\r' || c == '\n';
    }
    return separators == fieldCount - 1 && breaks == 0 ? line : QByteArrayView();
}

} // namespace FieldLines
