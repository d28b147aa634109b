#include "FieldLines.h"

#include <cstring>

namespace FieldLines {

namespace {

constexpr quint64 everyByte(char c) {
    return 0x0101010101010101u * quint64(uchar(c));
}

// The top bit of each byte of eight that equals c (exact: no carry runs between bytes).
quint64 bytesEqual(quint64 eight, char c) {
    constexpr quint64 low7 = 0x7F7F7F7F7F7F7F7Fu;
    const quint64 x = eight ^ everyByte(c);
    return ~(((x & low7) + low7) | x | low7);
}

// Lines are checked eight bytes at a time: saving a million foods reads every byte.
template <typename Count> qsizetype countEight(QByteArrayView text, const Count& count) {
    qsizetype total = 0;
    qsizetype at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        quint64 eight;
        std::memcpy(&eight, text.data() + at, 8);
        total += count(eight);
    }
    if (at < text.size()) {
        quint64 rest = 0;
        std::memcpy(&rest, text.data() + at, size_t(text.size() - at));
        // Zero bytes past the end match none of the characters counted.
        total += count(rest);
    }
    return total;
}

qsizetype separatorsIn(QByteArrayView text) {
    // One bit a byte, summed by a multiplication: no population count instruction is
    // assumed of the processor.
    return countEight(text, [](quint64 eight) {
        return qsizetype(((bytesEqual(eight, ';') >> 7) * everyByte(1)) >> 56);
    });
}

bool holdsLineBreak(QByteArrayView text) {
    return countEight(text, [](quint64 eight) {
               return bytesEqual(eight, '\r') != 0 || bytesEqual(eight, '\n') != 0;
           }) > 0;
}

} // namespace

char* copyField(char* out, QByteArrayView field) {
    for (const char c : field)
        *out++ = c == ';' ? ',' : (c == '\r' || c == '\n') ? ' ' : c;
    return out;
}

QByteArrayView lineInCutText(const QByteArrayView* fields, int fieldCount, QByteArrayView cutText) {
    const auto address = [](const char* p) { return quintptr(p); };
    const quintptr textStart = address(cutText.data());
    const quintptr textEnd = textStart + quintptr(cutText.size());
    for (int field = 0; field < fieldCount; ++field) {
        const QByteArrayView text = fields[field];
        // The ";" after the field lies inside the text too.
        if (text.isEmpty() || address(text.data()) < textStart ||
            address(text.data()) + quintptr(text.size()) >= textEnd)
            return {};
        if (field + 1 < fieldCount && fields[field + 1].data() != text.data() + text.size() + 1)
            return {};
    }
    const QByteArrayView last = fields[fieldCount - 1];
    return QByteArrayView(fields[0].data(), last.data() + last.size() + 1 - fields[0].data());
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
    return separatorsIn(line) == fieldCount - 1 && !holdsLineBreak(line) ? line : QByteArrayView();
}

} // namespace FieldLines
