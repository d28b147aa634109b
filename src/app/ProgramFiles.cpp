/*
 * Derives the settings path and the three product list paths by replacing the program path's
 * extension.
 */
#include "ProgramFiles.h"

#include "platform/FilePaths.h"

ProgramFiles programFilesFor(const QString& programPath) {
    return {changeFileExtension(programPath, u".ini"),
            {changeFileExtension(programPath, u"_en.txt"),
             changeFileExtension(programPath, u"_ru.txt"),
             changeFileExtension(programPath, u"_lt.txt")}};
}
