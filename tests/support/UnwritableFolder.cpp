/*
 * Changes the folder's mode and, under root, the files' owner and the process's user; the
 * destructor restores the user and makes the folder writable to its owner again.
 */
#include "UnwritableFolder.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <sys/stat.h>

namespace {

constexpr uid_t nobody = 65534;

void must(bool done, const char* what) {
    if (!done)
        qFatal("UnwritableFolder: %s failed", what);
}

} // namespace

UnwritableFolder::UnwritableFolder(const QString& folder) : folder_(folder), savedUid_(geteuid()) {
    const QByteArray path = QFile::encodeName(folder);
    if (savedUid_ != 0) {
        must(::chmod(path.constData(), 0555) == 0, "chmod");
        return;
    }
    // Others may enter and list the folder but not create in it. Modes and owners are changed
    // first, since that takes root's rights, which setresuid gives up.
    must(::chmod(path.constData(), 0755) == 0, "chmod");
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        must(::chown(QFile::encodeName(QDir(folder).filePath(name)).constData(), nobody, nobody) ==
                 0,
             "chown");
    // The real user too, which access() asks about: root stays only as the saved one, to come
    // back to.
    must(::setresuid(nobody, nobody, 0) == 0, "setresuid");
}

UnwritableFolder::~UnwritableFolder() {
    if (savedUid_ == 0)
        must(::setresuid(0, 0, 0) == 0, "setresuid back");
    ::chmod(QFile::encodeName(folder_).constData(), 0700);
}
