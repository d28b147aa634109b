/*
 * Builds each path from the program's own by replacing its extension or, for the diary, its file
 * name; the lists keep the array's language order.
 */
#include "ProgramFiles.h"

#include "diary/DiaryStore.h"
#include "platform/FilePaths.h"

#include <QFileInfo>

ProgramFiles programFilesFor(const QString& programPath) {
    return {changeFileExtension(programPath, u".ini"),
            {changeFileExtension(programPath, u"_en.txt"),
             changeFileExtension(programPath, u"_ru.txt"),
             changeFileExtension(programPath, u"_lt.txt")},
            QFileInfo(programPath).dir().filePath(DiaryStore::fileName)};
}
