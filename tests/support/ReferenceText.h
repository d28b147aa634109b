#pragma once

#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringList>

// Text files read the plain way, whole and through QString, as the tests' reference for
// the program's block-wise conversion to UTF-8 and its byte-wise line splitting.
namespace ReferenceText {

// A byte-order mark picks UTF-8, UTF-16 LE or UTF-16 BE, and marks repeated right after it
// are dropped; without one, valid UTF-8 is UTF-8 and anything else is the legacy Windows
// code page of the locale's language. NUL characters are dropped.
QString decode(QByteArrayView bytes, const QLocale& locale = QLocale());

// Lines cut at CR LF, a lone CR or a lone LF; a break at the very end adds no empty line.
QStringList lines(QStringView text);

} // namespace ReferenceText
