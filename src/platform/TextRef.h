#pragma once

#include <QtGlobal>

// A run of text inside a larger string: the compact form in which grid cells and
// parsed fields point into the text they came from.
struct TextRef {
    quint32 start = 0;
    quint32 length = 0;
};
