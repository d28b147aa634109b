#pragma once

#include <QByteArrayView>
#include <QLocale>
#include <QString>

// The legacy 8-bit code pages that text files without a byte-order mark may come in
// when they were written on Windows.
enum class CodePage { Windows1252, Windows1251, Windows1257 };

QString decodeCodePage(QByteArrayView bytes, CodePage page);

// Cyrillic files for a Russian user, Baltic ones for a Lithuanian user, Western
// European otherwise.
CodePage legacyCodePageFor(const QLocale& locale);
