#pragma once

#include <QString>

#include <sys/types.h>

// While it lives, the process cannot create files in the folder but can still write the
// files already there, as for a user who owns their files in a folder they do not own.
// Root ignores folder permissions, so under root the process acts as "nobody" meanwhile,
// its real user as well as its effective one, as a program that user starts would; the
// files are handed to that user.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    QString folder_;
    uid_t savedUid_;
};
