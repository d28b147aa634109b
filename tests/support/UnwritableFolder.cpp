/*
 * Takes away the right to create files in a folder, by mode bits for a plain user and by a change
 * of effective user for root, and gives it back on destruction.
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
    must(::chmod(path.constData(), 0755) == 0, "chmod");
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        must(::chown(QFile::encodeName(QDir(folder).filePath(name)).constData(), nobody, nobody) ==
                 0,
             "chown");
    // Comes last, since the chown calls need root. The real user id stays 0, which lets the
    // destructor switch back.
    must(::seteuid(nobody) == 0, "seteuid");
}

UnwritableFolder::~UnwritableFolder() {
    if (savedUid_ == 0)
        must(::seteuid(0) == 0, "seteuid back");
    ::chmod(QFile::encodeName(folder_).constData(), 0700);
}
