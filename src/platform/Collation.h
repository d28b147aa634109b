#pragma once

#include "TextLines.h"

#include <QByteArray>
#include <QCollator>

#include <vector>

// Linguistic, case-insensitive comparison in the user's locale. Under the bare C locale
// (no locale set at all) Qt would compare code points, so English rules stand in.
QCollator caseInsensitiveCollator();

// The order in which the given UTF-8 lines sort by that comparison; lines that compare
// equal keep their order.
std::vector<size_t> collationOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines);
