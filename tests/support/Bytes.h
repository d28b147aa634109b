#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

// Whole files as bytes: an empty array when the file cannot be read; a test file that
// cannot be written stops the run.
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// Text in UTF-16 (little or big endian) with its byte-order mark.
QByteArray utf16WithMark(QStringConverter::Encoding encoding, const QString& text);

// Every byte of a literal that holds NULs, without the one that ends it: no length to
// count by hand.
template <qsizetype N> QByteArray bytesOf(const char (&literal)[N]) {
    return QByteArray(literal, N - 1);
}
