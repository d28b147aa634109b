/*
 * Copies fields into output lines, and recognises lines that can be reused from already cut text
 * without copying.
 */
#include "FieldLines.h"

namespace FieldLines {

char* copyField(char* out, QByteArrayView field) {
    for (const char c : field)
        *out++ = c == ';' ? ',' : (c == '\r' || c == '\n') ? ' ' : c;
    return out;
}

QByteArrayView lineInCutText(const QByteArrayView* fields, int fieldCount, QByteArrayView cutText) {
    // Fields may lie outside cutText, and only as integers do unrelated addresses compare
    // reliably.
    const auto address = [](const char* p) { return quintptr(p); };
    const quintptr textStart = address(cutText.data());
    const quintptr textEnd = textStart + quintptr(cutText.size());
    for (int field = 0; field < fieldCount; ++field) {
        const QByteArrayView text = fields[field];
        // The ";" after the field lies inside the text too.
        if (text.isEmpty() || address(text.data()) < textStart ||
            address(text.data()) + quintptr(text.size()) >= textEnd)
            return {};
        // The next field must start just past this one's ";": in "ab;c;" they start at 0 and 3,
        // and the line is 5 bytes.
        if (field + 1 < fieldCount && fields[field + 1].data() != text.data() + text.size() + 1)
            return {};
    }
    const QByteArrayView last = fields[fieldCount - 1];
    return QByteArrayView(fields[0].data(), last.data() + last.size() + 1 - fields[0].data());
}

} // namespace FieldLines
