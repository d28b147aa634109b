/*
 * Swaps a path's extension, ignoring a dot that lies before the last slash.
 */
#include "FilePaths.h"

QString changeFileExtension(const QString& path, QStringView extension) {
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    QString changed = dot >= nameStart ? path.first(dot) : path;
    return changed.append(extension);
}
