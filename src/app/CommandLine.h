#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The program's name and version as Qt reports them (--version, the user's data folder).
void setApplicationIdentity();

// The command line: --help, --version and the folder for the settings and product lists,
// for a second profile or a copy on a USB stick.
class CommandLine {
public:
    CommandLine();

    // Not ok when an argument is wrong (an unknown option, a missing value, a word no option
    // takes); its error says which. Qt's own options (-platform, -style) are left to Qt:
    // the command line is read before any window system is touched, so that a wrong one
    // is reported even without a display.
    struct Parsed {
        QString error; // which argument is wrong; empty when none is
        bool ok() const { return error.isEmpty(); }
        // The error and a hint at --help, as printed on the terminal.
        QString usageError() const;
    };
    Parsed parse(const QStringList& arguments);

    bool asksForHelp() const;
    bool asksForVersion() const;
    // The folder named on the command line, absolute; empty when none was named.
    QString folder() const;

    // The help, which tells where the files are: filesPath is the program path the
    // window builds its file names from.
    QString helpText(const QString& filesPath);
    // Print the help or the version and end the process.
    [[noreturn]] void showHelp(const QString& filesPath);
    [[noreturn]] void showVersion();

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QCommandLineOption folder_;
};

// The arguments without Qt's own options and their values.
QStringList withoutQtOptions(const QStringList& arguments);
