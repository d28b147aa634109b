#pragma once

#include <QByteArray>
#include <QString>

// UTF-8 text in lower case, with a fast path for plain ASCII, the most of any catalogue.
QByteArray lowerCaseUtf8(QByteArray text);

// Text as a search that forgives missing accents sees it: lower case, canonical
// decomposition, combining marks dropped. "Žuvis" becomes "zuvis", "Ёжик" "ежик",
// "Crème" "creme".
QString foldForSearch(QStringView text);
// The same for UTF-8 text, with a fast path for plain ASCII, which folding leaves
// lower-cased and otherwise as it is. NULs stay where they were.
QByteArray foldUtf8ForSearch(QByteArrayView text);
