#include "CommandLine.h"

#include "ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>

#ifndef BRINDAVO_VERSION
#define BRINDAVO_VERSION "1.0"
#endif

void setApplicationIdentity() {
    // Fixed, so that a renamed program file still finds the user's data folder.
    QCoreApplication::setApplicationName(QStringLiteral("brindavo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRINDAVO_VERSION));
}

CommandLine::CommandLine()
    : help_(parser_.addHelpOption()), version_(parser_.addVersionOption()),
      folder_({QStringLiteral("f"), QStringLiteral("folder")},
              QStringLiteral("Keep the settings and product lists in <folder> (created when "
                             "missing; the default lists are copied into it)."),
              QStringLiteral("folder")) {
    parser_.addOption(folder_);
}

bool CommandLine::parse(const QStringList& arguments) {
    return parser_.parse(arguments);
}

bool CommandLine::asksForHelp() const {
    return parser_.isSet(help_) || parser_.isSet(QStringLiteral("help-all"));
}

bool CommandLine::asksForVersion() const {
    return parser_.isSet(version_);
}

QString CommandLine::folder() const {
    const QString named = parser_.value(folder_);
    return named.isEmpty() ? named : QDir::cleanPath(QDir::current().absoluteFilePath(named));
}

QString CommandLine::helpText(const QString& filesPath) {
    const ProgramFiles files = programFilesFor(filesPath);
    QString description =
        QStringLiteral("Plans what you eat in a day against your daily energy need.\n\n"
                       "Settings and product lists:\n  %1")
            .arg(QDir::toNativeSeparators(files.settings));
    for (const QString& list : files.productLists)
        description += QStringLiteral("\n  ") + QDir::toNativeSeparators(list);
    parser_.setApplicationDescription(description);
    return parser_.helpText();
}

void CommandLine::showHelp(const QString& filesPath) {
    helpText(filesPath);
    if (parser_.isSet(QStringLiteral("help-all")))
        parser_.process(QCoreApplication::arguments()); // adds Qt's own options, and exits
    parser_.showHelp(0);
}

void CommandLine::showVersion() {
    parser_.showVersion();
}
