#pragma once

#include "SingleCopy.h"
#include "platform/InPlaceWrite.h"

#include <vector>

class Dialogs;

// What the program asks and tells before its window opens, in the saved language.

// Settles a lock that is not simply held: tells the user of a running copy or an unusable
// lock, and asks whether a copy on another computer still runs, taking its files over on
// Yes. True when this copy may go on with the files.
bool mayUseFiles(FilesLock& lock, FilesLock::State state, const QString& settingsPath,
                 const QString& folder, Dialogs& dialogs);

// Tells the user which files were put back at start after a save that was cut off, and
// which could not be yet.
void reportRestoredFiles(const std::vector<InPlaceWrite::Restored>& restored, int languageIndex,
                         Dialogs& dialogs);
