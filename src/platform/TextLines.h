#pragma once

#include "FileIO.h"

#include <QByteArray>
#include <QIODevice>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Text files of lines as the program reads and writes them.
namespace TextLines {

struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The text of a file's bytes as UTF-8, without a byte-order mark and without NULs. A mark
// picks UTF-8, UTF-16 LE or UTF-16 BE, and marks repeated right after it are dropped.
// Without one, bytes that are valid UTF-8 are UTF-8 (the system's encoding here) and
// anything else is the legacy Windows code page of the locale's language. A file that is
// UTF-8 already is taken over as it stands, with no copy made.
QByteArray toUtf8(QByteArray bytes, const QLocale& locale = QLocale());
// The same, or none when the UTF-8 would be larger than maxBytes: a file within a size
// limit may outgrow it when it becomes UTF-8, and is refused as a larger file is.
std::optional<QByteArray> toUtf8(QByteArray bytes, qsizetype maxBytes,
                                 const QLocale& locale = QLocale());

struct Utf8Lines {
    QByteArray text;
    std::vector<Span> lines;
};
// toUtf8() and splitSpans() in one. A text that is UTF-8 already, with no NUL (the program
// writes no other), is checked and split in the same pass, on both cores.
std::optional<Utf8Lines> toUtf8Lines(QByteArray bytes, qsizetype maxBytes,
                                     const QLocale& locale = QLocale());

// The character that starts at p (before end), and where the next one starts; none for
// bytes that are not UTF-8: overlong, beyond Unicode, a surrogate, or cut short.
inline std::optional<std::pair<char32_t, const uchar*>> nextUtf8Char(const uchar* p,
                                                                     const uchar* end) {
    int follow = 0;
    char32_t code = 0;
    if (*p < 0x80)
        return std::pair{char32_t(*p), p + 1};
    if ((*p & 0xE0) == 0xC0)
        follow = 1, code = *p & 0x1F;
    else if ((*p & 0xF0) == 0xE0)
        follow = 2, code = *p & 0x0F;
    else if ((*p & 0xF8) == 0xF0)
        follow = 3, code = *p & 0x07;
    else
        return std::nullopt;
    if (end - p <= follow)
        return std::nullopt;
    for (int i = 1; i <= follow; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (p[i] & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt; // overlong, beyond Unicode, or a surrogate
    return std::pair{code, p + follow + 1};
}

// Whether the bytes are well-formed UTF-8.
bool isValidUtf8(QByteArrayView bytes);

// Lines end at CR LF, a lone CR or a lone LF. A break at the very end ends the last
// line and adds no empty one; empty lines inside the text are kept.
std::vector<Span> splitSpans(QByteArrayView text);

using WriteResult = FileIO::WriteResult;

// Writes UTF-8 with a byte-order mark, atomically (FileIO::writeAtomically).
WriteResult writeUtf8File(const QString& path, QByteArrayView utf8);
// The same, with the UTF-8 text written to the device by `write`, which returns false
// when the device failed.
WriteResult writeUtf8File(const QString& path, const std::function<bool(QIODevice&)>& write);

// A piece of UTF-8 text (a cell, a name) as a string, a U+FEFF at its start kept as the
// character it is: QString::fromUtf8 takes it for a byte-order mark and drops it, so that a
// name beginning with one would lose it at each reading.
inline QString fromUtf8Text(QByteArrayView utf8) {
    QString text = QString::fromUtf8(utf8);
    if (utf8.startsWith("\xEF\xBB\xBF"))
        text.prepend(QChar(QChar::ByteOrderMark));
    return text;
}

} // namespace TextLines
