/*
 * Reads and writes whole files for the tests in one call, and encodes text as UTF-16.
 */
#include "Bytes.h"

#include <QFile>
#include <QStringEncoder>

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
}

QByteArray utf16WithMark(QStringConverter::Encoding encoding, const QString& text) {
    // Without WriteBom the encoder would leave the mark out.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}
