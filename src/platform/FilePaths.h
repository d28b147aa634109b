#pragma once

#include <QString>

// The path with its file name's extension (from the last "." of the name, never of a
// folder) replaced by `extension`, or with `extension` added where the name has none:
// "/opt/b/brindavo" with ".ini" gives "/opt/b/brindavo.ini", "week.txt" with ".cal" gives
// "week.cal".
QString changeFileExtension(const QString& path, QStringView extension);
