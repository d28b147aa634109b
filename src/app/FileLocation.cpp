#include "FileLocation.h"

#include "ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef BRINDAVO_DEFAULTS_FROM_PROGRAM
#define BRINDAVO_DEFAULTS_FROM_PROGRAM "../share/brindavo"
#endif

QString filesFolder(const FileLocationFacts& facts) {
    if (!facts.commandLineFolder.isEmpty())
        return facts.commandLineFolder;
    // A settings file beside the program is the user's: a copy someone runs from a stick,
    // even a write-protected one, goes on using it.
    if (facts.programFolderHoldsSettings)
        return facts.programFolder;
    // Beside an installed program no file is the user's, even where the user (root) could
    // write there.
    if (facts.programFolderWritable && !facts.installed)
        return facts.programFolder;
    return facts.dataFolder.isEmpty() ? facts.programFolder : facts.dataFolder;
}

QString installedDefaultsFolder(const QString& programFolder) {
    return QDir::cleanPath(programFolder + u'/' + QStringLiteral(BRINDAVO_DEFAULTS_FROM_PROGRAM));
}

FileLocationFacts locationFactsOf(const QString& programPath, const QString& commandLineFolder,
                                  const QString& dataFolder) {
    const QString folder = QFileInfo(programPath).absolutePath();
    return {folder,
            QFileInfo(folder).isWritable(),
            QFileInfo::exists(programFilesFor(programPath).settings),
            QFileInfo(installedDefaultsFolder(folder)).isDir(),
            commandLineFolder,
            dataFolder};
}

QString filesProgramPath(const QString& programPath, const QString& folder) {
    if (QDir(folder) == QDir(QFileInfo(programPath).absolutePath()))
        return programPath;
    return QDir(folder).filePath(QStringLiteral("brindavo"));
}

namespace {

// The copy belongs to the user, who must be able to save over it. Qt 6.4 makes the copy
// with the user's own mode already; a copy that took over a read-only default's mode
// would make every save of that catalogue fail.
CopyResult copyList(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.copy(to))
        return FileIO::WriteResult::failure(QStringLiteral("%1: %2").arg(to, source.errorString()));
    QFile copy(to);
    if (!copy.setPermissions(copy.permissions() | QFile::ReadOwner | QFile::WriteOwner))
        return FileIO::WriteResult::failure(QStringLiteral("%1: %2").arg(to, copy.errorString()));
    return {};
}

} // namespace

QString shippedDataFolder(const QString& programPath, bool installed) {
    const QString programFolder = QFileInfo(programPath).absolutePath();
    return installed ? installedDefaultsFolder(programFolder) : programFolder;
}

CopyResult provideDefaultLists(const QString& programPath, const QString& filesPath,
                               bool installed) {
    const QString folder = QFileInfo(filesPath).absolutePath();
    if (!QDir().mkpath(folder))
        return FileIO::WriteResult::failure(
            QStringLiteral("%1: cannot create the folder").arg(folder));
    const ProgramFiles targets = programFilesFor(filesPath);
    const QString installedFolder = installedDefaultsFolder(QFileInfo(programPath).absolutePath());
    const ProgramFiles portableSources = programFilesFor(programPath);
    for (size_t language = 0; language < targets.productLists.size(); ++language) {
        const QString& target = targets.productLists[language];
        const QString source = installed
                                   ? QDir(installedFolder).filePath(QFileInfo(target).fileName())
                                   : portableSources.productLists[language];
        // QFile::copy never replaces an existing file either; asking first keeps a
        // user's list from reading as a failed copy.
        if (QFileInfo::exists(target) || !QFileInfo::exists(source))
            continue;
        if (const CopyResult copied = copyList(source, target); !copied.ok())
            return copied;
    }
    return {};
}

StartupFiles prepareFiles(const QString& programPath, const QString& commandLineFolder,
                          const QString& dataFolder, FilesLock& lock) {
    const FileLocationFacts facts = locationFactsOf(programPath, commandLineFolder, dataFolder);
    StartupFiles files;
    files.folder = filesFolder(facts);
    files.programPath = filesProgramPath(programPath, files.folder);
    // The lock needs its folder. A folder that had to be made held no running copy's files.
    QDir().mkpath(files.folder);
    files.installed = facts.installed;
    files.lock = lock.lock(programFilesFor(files.programPath).settings);
    if (files.lock == FilesLock::State::Held || files.lock == FilesLock::State::Unavailable)
        files.defaults = provideDefaultLists(programPath, files.programPath, facts.installed);
    return files;
}
