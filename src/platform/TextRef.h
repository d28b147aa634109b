#pragma once

#include <QtGlobal>

// A run of text inside a larger string: the compact form in which grid cells and
// parsed fields point into the text they came from.
// Texts that runs point into stay below 2 GiB: a run's length keeps its top bit free.
constexpr quint32 maxTextRefBase = 0x7FFFFFFFu;

struct TextRef {
    quint32 start = 0;
    quint32 length = 0;
};
