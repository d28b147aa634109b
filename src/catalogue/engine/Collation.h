#pragma once

#include "platform/TextLines.h"

#include <QByteArray>
#include <QCollator>

#include <vector>

// Linguistic, case-insensitive comparison by the user's collation locale (LC_ALL, then
// LC_COLLATE, then the interface locale). Under the bare C locale Qt would compare code
// points, so English rules stand in.
QCollator caseInsensitiveCollator();

// The order in which the given UTF-8 lines sort by that comparison; lines that compare
// equal keep their order.
std::vector<size_t> collationOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines);

// Whether every line sorts with or after the one before it, by that comparison: a
// comparison a line.
bool isInOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines);

// Whether the lines look sorted by that comparison, from a few thousand neighbouring pairs
// spread over them: a file the program saved is, a shuffled one is not. Lines that pass may
// still be out of order between the pairs compared.
bool looksSorted(QByteArrayView utf8, const std::vector<TextLines::Span>& lines);
