/*
 * Reads the program's arguments and builds the help and version output. The arguments pass through
 * withoutQtOptions and then into one QCommandLineParser, which keeps the result: the queries and
 * the printing calls read that stored state, so parse has to come before them. A wrong argument is
 * returned as a text instead of ending the process, which leaves the printing and the exit code to
 * the caller. The help also names the files in use, so it needs the program path.
 */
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
    // The macro has to be a plain string literal, since QStringLiteral puts its own prefix in
    // front of it.
    QCoreApplication::setApplicationVersion(QStringLiteral(BRINDAVO_VERSION));
}

// The members are initialized in their declared order, parser_ first, because the help and version
// options come from calls on it. A parse before the body has added folder_ would reject --folder
// as unknown.
CommandLine::CommandLine()
    : help_(parser_.addHelpOption()), version_(parser_.addVersionOption()),
      folder_({QStringLiteral("f"), QStringLiteral("folder")},
              QStringLiteral("Keep the settings and product lists in <folder> (created when "
                             "missing; the default lists are copied into it)."),
              QStringLiteral("folder")) {
    parser_.addOption(folder_);
}

CommandLine::Parsed CommandLine::parse(const QStringList& arguments) {
    const QStringList own = withoutQtOptions(arguments);
    if (!parser_.parse(own))
        return {parser_.errorText()};
    if (!parser_.positionalArguments().isEmpty())
        return {QStringLiteral("Unexpected argument '%1'.").arg(parser_.positionalArguments()[0])};
    return {};
}

QString CommandLine::Parsed::usageError() const {
    return QStringLiteral("brindavo: %1\nTry 'brindavo --help' for more information.").arg(error);
}

namespace {

// Options every Qt program takes (QGuiApplication, QApplication), with a value or without.
const QStringList qtOptionsWithValue = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
    QStringLiteral("style"),           QStringLiteral("stylesheet"),
    QStringLiteral("display"),         QStringLiteral("geometry"),
    QStringLiteral("title"),           QStringLiteral("name"),
    QStringLiteral("qmljsdebugger"),   QStringLiteral("fontengine")};
const QStringList qtFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                             QStringLiteral("nograb"),  QStringLiteral("dograb"),
                             QStringLiteral("visual"),  QStringLiteral("ncols"),
                             QStringLiteral("cmap")};

// "-style", "--style" or "-style=fusion": the name, without dashes and value.
QString qtOptionName(const QString& argument) {
    // An empty result matches neither list, so plain words and arguments with three dashes stay in
    // for the parser to judge.
    if (!argument.startsWith(u'-') || argument.startsWith(QStringLiteral("---")))
        return {};
    QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    return name.section(u'=', 0, 0);
}

} // namespace

// Walks by index so that an option's value can be skipped with it: {brindavo, -style, fusion, -f,
// x} becomes {brindavo, -f, x}, while -style=fusion drops just itself. When the value is missing
// at the end, the index passes the size and the loop stops.
QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString name = i == 0 ? QString() : qtOptionName(argument);
        if (qtFlags.contains(name))
            continue;
        if (qtOptionsWithValue.contains(name)) {
            if (!argument.contains(u'='))
                ++i; // its value
            continue;
        }
        kept.append(argument);
    }
    return kept;
}

bool CommandLine::asksForHelp() const {
    return parser_.isSet(help_) || parser_.isSet(QStringLiteral("help-all"));
}

bool CommandLine::asksForVersion() const {
    return parser_.isSet(version_);
}

QString CommandLine::folder() const {
    const QString named = parser_.value(folder_);
    // A relative name is resolved against the current folder: in /home/a, ../b gives /home/b. An
    // empty one stays empty, as resolving it would give the current folder and hide that none was
    // named.
    return named.isEmpty() ? named : QDir::cleanPath(QDir::current().absoluteFilePath(named));
}

QString CommandLine::helpText(const QString& filesPath) {
    const ProgramFiles files = programFilesFor(filesPath);
    QString description =
        QStringLiteral("Plans what you eat in a day against your daily energy need.\n\n"
                       "Settings, product lists and the diary of your days:\n  %1")
            .arg(QDir::toNativeSeparators(files.settings));
    for (const QString& list : files.productLists)
        description += QStringLiteral("\n  ") + QDir::toNativeSeparators(list);
    description += QStringLiteral("\n  ") + QDir::toNativeSeparators(files.diary);
    parser_.setApplicationDescription(description);
    return parser_.helpText();
}

void CommandLine::showHelp(const QString& filesPath) {
    // Called for its side effect: it stores the description in parser_, which the printing below
    // includes.
    helpText(filesPath);
    if (parser_.isSet(QStringLiteral("help-all")))
        parser_.process(QCoreApplication::arguments()); // adds Qt's own options, and exits
    parser_.showHelp(0);
}

void CommandLine::showVersion() {
    parser_.showVersion();
}
