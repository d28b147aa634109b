#pragma once

#include <QByteArrayView>

// Where a run of bytes first (last) stands in a longer one, or -1; an empty needle stands
// at the start (the end), as QByteArrayView::indexOf (lastIndexOf) has it. Quick search
// scans tens of megabytes of names for a few typed letters at every keystroke, and these
// read a short needle's haystack at close to memory speed, whatever its first byte.
qsizetype findFirstBytes(QByteArrayView haystack, QByteArrayView needle);
qsizetype findLastBytes(QByteArrayView haystack, QByteArrayView needle);
