#include "form/Brindavo_main_unit.h"

#include "CommandLine.h"
#include "FileLocation.h"
#include "ProgramFiles.h"
#include "SingleCopy.h"
#include "StartupQuestions.h"
#include "platform/InPlaceWrite.h"
#include "platform/LargeBuffers.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QStandardPaths>

#include <cstdio>
#include <exception>
#include <thread>

#ifndef BRINDAVO_APP_ID
#define BRINDAVO_APP_ID "org.example.brindavo"
#endif

namespace {

// Has no parent window, because the form is already destroyed when a handler in main() calls this.
void showEscapedError(const QString& message) {
    QMessageBox::critical(nullptr, QStringLiteral("Brindavo"), message);
}

// Keeps the program's own name as the first entry, as QCoreApplication::arguments() does, but
// works before an application object exists.
QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Built in, so a portable copy shows it too; 48 pixels for the task bar, 256 for the rest.
// Read as the PNG files they are: an icon read from a file of no stated format has every
// image plugin asked whether it reads it, which costs the start milliseconds.
QIcon programIcon() {
    QIcon icon;
    for (const char* size : {"48", "256"})
        icon.addPixmap(QPixmap::fromImage(
            QImage(QStringLiteral(":/icons/brindavo-%1.png").arg(QLatin1String(size)), "PNG")));
    return icon;
}

// Qt builds this path from the application's identity, so call it only after
// setApplicationIdentity().
QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Help, version and a wrong command line are answered on the terminal, before any window,
// so they need no display.
bool answersOnConsole(int argc, char* argv[]) {
    CommandLine commandLine;
    return !commandLine.parse(argumentsOf(argc, argv)).ok() || commandLine.asksForHelp() ||
           commandLine.asksForVersion();
}

int answerOnConsole(int argc, char* argv[]) {
    QCoreApplication console(argc, argv);
    CommandLine commandLine;
    if (const CommandLine::Parsed parsed = commandLine.parse(argumentsOf(argc, argv));
        !parsed.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(parsed.usageError()));
        return 2; // wrong usage
    }
    if (commandLine.asksForVersion())
        commandLine.showVersion();
    const QString programPath = QCoreApplication::applicationFilePath();
    const QString folder =
        filesFolder(locationFactsOf(programPath, commandLine.folder(), userDataFolder()));
    commandLine.showHelp(filesProgramPath(programPath, folder));
}

} // namespace

int main(int argc, char* argv[]) {
    LargeBuffers::mapLargeBlocksApart();
    setApplicationIdentity();
    if (answersOnConsole(argc, argv))
        return answerOnConsole(argc, argv);
    QApplication application(argc, argv);
    // The system's fonts are read on the other core while the window is built, whose first
    // text would otherwise wait for them.
    const std::jthread fonts([] { QFontDatabase::families(); }); // callable on any thread
    QGuiApplication::setDesktopFileName(QStringLiteral(BRINDAVO_APP_ID));
    QApplication::setWindowIcon(programIcon());
    CommandLine commandLine;
    commandLine.parse(QCoreApplication::arguments()); // well formed: checked before the application
    FilesLock lock;                                   // held until the program ends
    const QString programPath = QCoreApplication::applicationFilePath();
    StartupFiles files = prepareFiles(programPath, commandLine.folder(), userDataFolder(), lock);
    QtDialogs dialogs;
    const QString settingsPath = programFilesFor(files.programPath).settings;
    if (!mayUseFiles(lock, files.lock, settingsPath, files.folder, dialogs))
        return 0;
    if (files.lock == FilesLock::State::OtherComputer) // taken over
        files.defaults = provideDefaultLists(programPath, files.programPath, files.installed);
    reportRestoredFiles(InPlaceWrite::recover(), savedLanguage(settingsPath), dialogs);
    if (!files.defaults.ok()) {
        dialogs.showError(files.defaults.error);
        // Without its folder nothing could be read or saved: start again with another.
        if (!QFileInfo(files.folder).isDir())
            return 1;
    }
    try {
        FormServices services{files.programPath, &dialogs, currentDeviceKind()};
        services.dataFolder = shippedDataFolder(programPath, files.installed);
        TBrindavoMainForm form(services);
        BrindavoMainForm = &form;
        dialogs.setParent(&form);
        form.show();
        QApplication::exec();
    } catch (const std::exception& error) {
        showEscapedError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showEscapedError(QString());
    }
    BrindavoMainForm = nullptr;
    return 0;
}
