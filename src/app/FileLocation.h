#pragma once

#include "SingleCopy.h"
#include "platform/FileIO.h"

#include <QString>

// Where the program keeps its settings and product lists.
//
// A portable copy (a build folder, a folder on a USB stick) keeps them beside itself. An
// installed copy lies in a folder its user cannot write to, or beside the shared default
// lists, so it keeps them in the user's own data folder and fills that from the defaults.

// What the choice depends on.
struct FileLocationFacts {
    QString programFolder;
    bool programFolderWritable = false;
    bool programFolderHoldsSettings = false; // the program's settings file lies beside it
    bool installed = false;                  // the shared default lists lie in ../share/brindavo
    QString commandLineFolder;               // empty when the user named none
    QString dataFolder;                      // the user's data folder for the program
};

// The folder for the settings and product lists.
QString filesFolder(const FileLocationFacts& facts);

// The facts of the program file at programPath, read from the file system.
FileLocationFacts locationFactsOf(const QString& programPath, const QString& commandLineFolder,
                                  const QString& dataFolder);

// Where an installed program finds its shared default lists, from the folder it lies in.
QString installedDefaultsFolder(const QString& programFolder);

// Where the data that ships with the program lies: the installed defaults folder of an
// installed program, otherwise the program's own folder.
QString shippedDataFolder(const QString& programPath, bool installed);

// The program path the window builds its file names from: the program's own path where
// the files stay beside it, otherwise "brindavo" in the files folder.
QString filesProgramPath(const QString& programPath, const QString& folder);

// Whether the lists were copied; where not, the folder or file and the system's reason.
using CopyResult = FileIO::WriteResult;

// Creates the folder of filesPath (the path filesProgramPath gave) and copies into it each
// default product list that it does not hold yet. A list it holds is the user's and is
// never replaced. The defaults come from the installed defaults folder of an installed
// program, otherwise from beside the program.
CopyResult provideDefaultLists(const QString& programPath, const QString& filesPath,
                               bool installed);

// The files of one run: where they are, the program path the window takes, whether this
// copy has them to itself, and how providing the default lists went.
struct StartupFiles {
    QString folder;
    QString programPath;
    bool installed = false;
    FilesLock::State lock = FilesLock::State::Unavailable;
    CopyResult defaults;
};

// Chooses the folder, locks it, and only then fills it with the default lists it lacks: a
// copy that finds the folder taken writes nothing there (until it takes the folder over,
// and provides them itself).
StartupFiles prepareFiles(const QString& programPath, const QString& commandLineFolder,
                          const QString& dataFolder, FilesLock& lock);
