#include "ProgramFiles.h"

ProgramFiles programFilesFor(const QString& programPath) {
    // The extension runs from the last "." of the file name, never of a folder.
    const qsizetype nameStart = programPath.lastIndexOf(u'/') + 1;
    const qsizetype dot = programPath.lastIndexOf(u'.');
    const QString stem = dot >= nameStart ? programPath.first(dot) : programPath;
    return {stem + QStringLiteral(".ini"),
            {stem + QStringLiteral("_en.txt"), stem + QStringLiteral("_ru.txt"),
             stem + QStringLiteral("_lt.txt")}};
}
