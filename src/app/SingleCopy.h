#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running copy per files folder. Two copies on the same settings and product lists
// would each write back their own state when closing and undo what the other saved.
class FilesLock {
public:
    enum class State {
        Held,          // this copy has the files to itself
        OtherCopyRuns, // a running copy holds them
        Unavailable,   // no lock can be made there (a read-only folder): nothing to guard
    };

    // The lock lies beside the settings file, with the extension ".lock". A lock left by a
    // copy that ended without releasing it (a crash, a power cut) is taken over; only a copy
    // still running keeps it. Held until this object goes.
    State lock(const QString& settingsPath);

private:
    std::unique_ptr<QLockFile> file_;
};

// The interface language saved in the settings file, as the window reads it.
int savedLanguage(const QString& settingsPath);

// What a second copy tells the user before it ends: in English for a language index
// outside 1 to 3, since something must be said.
QString alreadyRunningMessage(int languageIndex, const QString& folder);
