#pragma once

#include <QByteArray>
#include <QString>

// UTF-8 text in lower case, with a fast path for plain ASCII, the most of any catalogue.
QByteArray lowerCaseUtf8(QByteArray text);
// The same written at `out`, which has room for three bytes a byte of the text; returns
// the end, or nullptr where only lowerCaseUtf8 can map the text (not UTF-8, or a letter
// whose lower case takes more than that room).
char* lowerCaseUtf8Into(QByteArrayView text, char* out);

// Text as a search that forgives missing accents sees it: lower case, canonical
// decomposition, combining marks dropped. "Žuvis" becomes "zuvis", "Ёжик" "ежик",
// "Crème" "creme".
QString foldForSearch(QStringView text);
// The same for UTF-8 text, with a fast path for plain ASCII, which folding leaves
// lower-cased and otherwise as it is. NULs stay where they were.
QByteArray foldUtf8ForSearch(QByteArrayView text);
