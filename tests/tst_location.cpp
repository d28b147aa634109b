// Where the settings and product lists live: beside a portable program, in the user's
// data folder for an installed one, or in the folder named on the command line; the
// default lists copied there without ever replacing the user's own.
#include "app/CommandLine.h"
#include "app/FileLocation.h"
#include "support/FormFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// The tests never create these three folders. They go through the functions as plain paths, so a
// result is right when its text is equal.
const QString program = QStringLiteral("/opt/brindavo/bin");
const QString data = QStringLiteral("/home/ona/.local/share/brindavo");
const QString named = QStringLiteral("/media/stick/brindavo");

// A program file in a folder of its own, as a build or an installed tree lays it out.
struct ProgramTree {
    // Removed with everything in it when the tree goes out of scope, so each test that builds a
    // tree starts from an empty one.
    QTemporaryDir root;
    QString path(const QString& relative) const { return root.filePath(relative); }
    void write(const QString& relative, const QByteArray& bytes) const {
        // Opening a file for writing does not create its folders, so the missing parents are made
        // first.
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        writeBytes(path(relative), bytes);
    }
    // An installed tree: bin/brindavo and the shared defaults in share/brindavo.
    void install() const {
        write("usr/bin/brindavo", "program");
        // Each default holds its own language code, as in "default ru", so a list copied under
        // another language's name would fail the comparison.
        for (const char* language : {"en", "ru", "lt"})
            write(QStringLiteral("usr/share/brindavo/brindavo_%1.txt").arg(language),
                  QByteArray("default ") + language);
    }
};

} // namespace

// Qt Test calls a slot ending in _data first, to fill the table, and then runs the slot of the
// same name once for each row. The tests share only the constants above and build their own trees,
// so none depends on what another left behind.
class LocationTest : public QObject {
    Q_OBJECT

private slots:
    void folderChoice_data();
    void folderChoice();
    void factsReadFromTheFileSystem();
    void windowTakesItsProgramPathFromTheFolder();
    void installedDefaultsAreCopiedOnce();
    void defaultsNeverReplaceTheUsersLists();
    void portableDefaultsGoIntoANamedFolder();
    void folderThatCannotBeMadeIsAnError();
    void installedProgramStartsOnItsUsersFiles();
    void commandLineFolder_data();
    void commandLineFolder();
    void helpTellsWhereTheFilesAre();
    void wrongOptionIsReported();
    void wrongCommandLineWithoutADisplay_data();
    void wrongCommandLineWithoutADisplay();
};

// The rows fix an order of precedence: a folder from the command line wins, then settings already
// beside the program, then the data folder for an installed program, and only then does it count
// whether the program folder is writable.
void LocationTest::folderChoice_data() {
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("holdsSettings");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("expected");

    QTest::newRow("writable program folder") << true << false << false << "" << data << program;
    QTest::newRow("read-only program folder") << false << false << false << "" << data << data;
    QTest::newRow("read-only installed program") << false << false << true << "" << data << data;
    // The row that keeps "installed" ahead of "writable": a run as root could write beside the
    // program, yet the files still go to the data folder.
    QTest::newRow("installed where root may write") << true << false << true << "" << data << data;
    QTest::newRow("portable settings on a read-only stick")
        << false << true << false << "" << data << program;
    QTest::newRow("portable settings beside an installed program")
        << true << true << true << "" << data << program;
    QTest::newRow("command line over a writable folder")
        << true << false << false << named << data << named;
    QTest::newRow("command line over portable settings")
        << true << true << false << named << data << named;
    QTest::newRow("command line for an installed program")
        << false << false << true << named << data << named;
    // With neither a named folder nor a data folder there is only the program's own folder left to
    // return, even though it is read-only here.
    QTest::newRow("no data folder known")
        << false << false << true << QString() << QString() << program;
}

void LocationTest::folderChoice() {
    QFETCH(bool, writable);
    QFETCH(bool, holdsSettings);
    QFETCH(bool, installed);
    QFETCH(QString, commandLine);
    QFETCH(QString, dataFolder);
    QFETCH(QString, expected);
    // The facts are given by position. Three neighbouring bools and several strings could change
    // places in the struct and still compile, so a new order of its fields has to be followed
    // here.
    QCOMPARE(filesFolder({program, writable, holdsSettings, installed, commandLine, dataFolder}),
             expected);
}

void LocationTest::factsReadFromTheFileSystem() {
    ProgramTree portable;
    portable.write("build/meals", "program");
    FileLocationFacts facts = locationFactsOf(portable.path("build/meals"), named, data);
    QCOMPARE(facts.programFolder, portable.path("build"));
    QVERIFY(facts.programFolderWritable);
    QVERIFY(!facts.programFolderHoldsSettings);
    QVERIFY(!facts.installed);
    QCOMPARE(facts.commandLineFolder, named);
    QCOMPARE(facts.dataFolder, data);

    // The settings file is named after the program file.
    portable.write("build/brindavo.ini", "[Calories]\n");
    // The program file is "meals", so brindavo.ini beside it does not count as its settings; only
    // meals.ini, written next, turns the fact true.
    QVERIFY(!locationFactsOf(portable.path("build/meals"), {}, data).programFolderHoldsSettings);
    portable.write("build/meals.ini", "[Calories]\n");
    QVERIFY(locationFactsOf(portable.path("build/meals"), {}, data).programFolderHoldsSettings);

    ProgramTree installed;
    installed.install();
    facts = locationFactsOf(installed.path("usr/bin/brindavo"), {}, data);
    QVERIFY(facts.installed);
    // The defaults folder is worked out from the program's: from usr/bin to its sibling
    // usr/share/brindavo.
    QCOMPARE(installedDefaultsFolder(facts.programFolder), installed.path("usr/share/brindavo"));
    // The temporary usr/bin can be written to, so this also shows, with facts read from a real
    // tree, that being installed outranks being writable.
    QCOMPARE(filesFolder(facts), data);
}

void LocationTest::windowTakesItsProgramPathFromTheFolder() {
    // Beside the program the file names stay those of the program file itself.
    QCOMPARE(filesProgramPath("/sticks/diet/meals", "/sticks/diet"), "/sticks/diet/meals");
    // A trailing slash still means the same folder; a plain comparison of the two texts would have
    // given the name brindavo instead of meals.
    QCOMPARE(filesProgramPath("/sticks/diet/meals", "/sticks/diet/"), "/sticks/diet/meals");
    QCOMPARE(filesProgramPath("/usr/bin/brindavo", data), data + "/brindavo");
    // Away from the program's folder the base name becomes brindavo, whatever the program file is
    // called.
    QCOMPARE(filesProgramPath("/sticks/diet/meals", named), named + "/brindavo");
}

void LocationTest::installedDefaultsAreCopiedOnce() {
    ProgramTree tree;
    tree.install();
    // Not a folder but the start of file names: "_en.txt" or ".ini" is appended to it. Its folder
    // does not exist yet, so the copying has to create it.
    const QString files = tree.path("home/.local/share/brindavo/brindavo");
    // The last argument tells whether the program is installed: true takes the defaults from
    // share/brindavo, false from beside the program file.
    const CopyResult result = provideDefaultLists(tree.path("usr/bin/brindavo"), files, true);
    QVERIFY2(result.ok(), qPrintable(result.error));
    for (const char* language : {"en", "ru", "lt"})
        QCOMPARE(readBytes(files + QStringLiteral("_%1.txt").arg(language)),
                 QByteArray("default ") + language);
    QVERIFY(!QFile::exists(files + ".ini")); // the window writes the settings itself
}

void LocationTest::defaultsNeverReplaceTheUsersLists() {
    ProgramTree tree;
    tree.install();
    const QString files = tree.path("home/brindavo");
    tree.write("home/brindavo_ru.txt", "my own list");
    tree.write("home/brindavo_lt.txt", ""); // emptied by the user, still the user's
    const CopyResult result = provideDefaultLists(tree.path("usr/bin/brindavo"), files, true);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(readBytes(files + "_ru.txt"), QByteArray("my own list"));
    // What counts is that the file exists, not its size; a check for an empty file would have put
    // "default lt" here.
    QCOMPARE(readBytes(files + "_lt.txt"), QByteArray());
    QCOMPARE(readBytes(files + "_en.txt"), QByteArray("default en"));

    // A newer installed default does not reach a list the user already has.
    tree.write("usr/share/brindavo/brindavo_en.txt", "newer default");
    writeBytes(files + "_en.txt", "edited by the user");
    // All three lists exist by now, so this second run has nothing to copy, and that is a success
    // too.
    QVERIFY(provideDefaultLists(tree.path("usr/bin/brindavo"), files, true).ok());
    QCOMPARE(readBytes(files + "_en.txt"), QByteArray("edited by the user"));
}

void LocationTest::portableDefaultsGoIntoANamedFolder() {
    ProgramTree tree;
    tree.write("stick/meals", "program");
    tree.write("stick/meals_en.txt", "portable en");
    const QString files = filesProgramPath(tree.path("stick/meals"), tree.path("profile two"));
    // The copy also changes the name: meals_en.txt beside the program becomes brindavo_en.txt in
    // the named folder. The missing Russian and Lithuanian defaults do not make the result an
    // error.
    QVERIFY(provideDefaultLists(tree.path("stick/meals"), files, false).ok());
    QCOMPARE(readBytes(tree.path("profile two/brindavo_en.txt")), QByteArray("portable en"));
    // A language without a default is left for the window to report.
    QVERIFY(!QFile::exists(tree.path("profile two/brindavo_ru.txt")));
}

void LocationTest::folderThatCannotBeMadeIsAnError() {
    ProgramTree tree;
    tree.install();
    // A plain file under the folder's name makes creating the folder fail for every user, while
    // withdrawn write permission would not stop root.
    tree.write("home/not a folder", "a file where the folder should be");
    const CopyResult result = provideDefaultLists(tree.path("usr/bin/brindavo"),
                                                  tree.path("home/not a folder/brindavo"), true);
    QVERIFY(!result.ok());
    QVERIFY2(result.error.contains(tree.path("home/not a folder")), qPrintable(result.error));
}

// The whole road of an installed program's start: the folder chosen, the defaults copied,
// the window reading its catalogue and writing its settings there, the program's own
// folder untouched.
void LocationTest::installedProgramStartsOnItsUsersFiles() {
    ProgramTree tree;
    tree.write("usr/bin/brindavo", "program");
    // The UTF-8 byte order mark must be skipped on reading, or the first cell compared below would
    // not equal "Apple".
    const QByteArray bom = "\xEF\xBB\xBF";
    tree.write("usr/share/brindavo/brindavo_en.txt",
               bom + "Apple;52;0.3;0.2;14;\r\nBread;265;9;3.2;49;");
    const QString dataFolder = tree.path("home/.local/share/brindavo");
    // The folder stays taken as long as this object holds it, so it is declared outside the
    // window's block and outlives the window.
    FilesLock lock;
    const StartupFiles files = prepareFiles(tree.path("usr/bin/brindavo"), {}, dataFolder, lock);
    QCOMPARE(files.lock, FilesLock::State::Held);
    QCOMPARE(files.folder, dataFolder);
    QCOMPARE(files.programPath, dataFolder + "/brindavo");
    QVERIFY2(files.defaults.ok(), qPrintable(files.defaults.error));

    ScriptedDialogs dialogs;
    {
        // The inner block ends the window's life before its settings file is read below.
        TBrindavoMainForm form({files.programPath, &dialogs, DeviceKind::Desktop});
        QCOMPARE(form.ProductStringGrid->rowCount(), 2);
        QCOMPARE(form.ProductStringGrid->cell(0, 0), "Apple");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        typeInto(form.WeightEdit, "64.5");
        QTest::mouseClick(form.CalculateBMRButton, Qt::LeftButton);
        form.close();
    }
    QVERIFY(dialogs.messages.isEmpty());
    QVERIFY(readBytes(dataFolder + "/brindavo.ini").contains("weight_in_kg=64.5"));
    QCOMPARE(QDir(tree.path("usr/bin")).entryList(QDir::Files), QStringList{"brindavo"});

    // A second copy started meanwhile finds the folder taken and writes nothing there, not
    // even the default list the user has deleted.
    QVERIFY(QFile::remove(dataFolder + "/brindavo_en.txt"));
    // Listed after the removal, so a list copied back by the second start would show up as an
    // extra name.
    const QStringList before = QDir(dataFolder).entryList(QDir::Files);
    FilesLock secondLock;
    const StartupFiles second =
        prepareFiles(tree.path("usr/bin/brindavo"), {}, dataFolder, secondLock);
    QCOMPARE(second.lock, FilesLock::State::OtherCopyRuns);
    QCOMPARE(QDir(dataFolder).entryList(QDir::Files), before);

    // The next start reads it back from the same place.
    lock = FilesLock();
    // The assignment above let the folder go. secondLock still exists but never held the folder,
    // so it does not stand in the way of this start.
    FilesLock nextLock;
    const StartupFiles again =
        prepareFiles(tree.path("usr/bin/brindavo"), {}, dataFolder, nextLock);
    QCOMPARE(again.lock, FilesLock::State::Held);
    TBrindavoMainForm form({again.programPath, &dialogs, DeviceKind::Desktop});
    QCOMPARE(form.WeightEdit->text(), "64.5");
}

void LocationTest::commandLineFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    // A relative folder is resolved against the working folder, which depends on where the test is
    // run, so the expected path is built at run time.
    const QString here = QDir::currentPath();
    QTest::newRow("none") << QStringList{"brindavo"} << QString();
    QTest::newRow("long") << QStringList{"brindavo", "--folder", "/media/stick/diet"}
                          << "/media/stick/diet";
    QTest::newRow("long with =") << QStringList{"brindavo", "--folder=/media/stick/diet/"}
                                 << "/media/stick/diet";
    QTest::newRow("short") << QStringList{"brindavo", "-f", "/media/stick/diet"}
                           << "/media/stick/diet";
    // The ".." is resolved in the text of the path, so "profiles" need not exist.
    QTest::newRow("relative to the working folder")
        << QStringList{"brindavo", "--folder", "profiles/../second"} << here + "/second";
}

void LocationTest::commandLineFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    CommandLine commandLine;
    // The first argument is the program's name, as in argv, and is not counted as an unexpected
    // word.
    const CommandLine::Parsed parsed = commandLine.parse(arguments);
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    QCOMPARE(commandLine.folder(), expected);
    QVERIFY(!commandLine.asksForHelp());
    QVERIFY(!commandLine.asksForVersion());
}

void LocationTest::helpTellsWhereTheFilesAre() {
    CommandLine commandLine;
    QVERIFY(commandLine.parse({"brindavo", "--help"}).ok());
    QVERIFY(commandLine.asksForHelp());
    // helpText takes the same kind of path as the copying does, ending in the base name. The
    // settings and lists add their endings to it, while diary.sqlite takes only its folder.
    const QString help = commandLine.helpText(data + "/brindavo");
    for (const char* name :
         {"brindavo.ini", "brindavo_en.txt", "brindavo_ru.txt", "brindavo_lt.txt", "diary.sqlite"})
        QVERIFY2(help.contains(data + "/" + name), qPrintable(help));
    QVERIFY(help.contains("--folder <folder>"));
    QVERIFY(help.contains("--version"));

    CommandLine version;
    QVERIFY(version.parse({"brindavo", "--version"}).ok());
    QVERIFY(version.asksForVersion());
    QVERIFY(!version.asksForHelp());
}

void LocationTest::wrongOptionIsReported() {
    // The CommandLine is a temporary, gone after this statement, so Parsed has to carry its error
    // text itself.
    const CommandLine::Parsed unknown = CommandLine().parse({"brindavo", "--colour"});
    QVERIFY(!unknown.ok());
    QVERIFY2(unknown.error.contains("colour"), qPrintable(unknown.error));
    QVERIFY(unknown.usageError().endsWith("\nTry 'brindavo --help' for more information."));
    QVERIFY(!CommandLine().parse({"brindavo", "--folder"}).ok());
    // "/tmp/a" is used up as the value of -f, which leaves only "breakfast" as a stray word.
    QCOMPARE(CommandLine().parse({"brindavo", "-f", "/tmp/a", "breakfast"}).error,
             QString("Unexpected argument 'breakfast'."));
    // Qt's own options are Qt's, with their values.
    CommandLine qtOwn;
    // Three forms are covered: a value as the next argument, a value after "=", and a flag without
    // one. If "offscreen" were not taken as the value of -platform, it would be reported as an
    // unexpected argument, and -platform itself must not be split into short options, f among
    // them.
    const CommandLine::Parsed parsed = qtOwn.parse(
        {"brindavo", "-platform", "offscreen", "-style=fusion", "--reverse", "-f", "/tmp/a"});
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    QCOMPARE(qtOwn.folder(), QString("/tmp/a"));
}

// Without a display the window system cannot start: a wrong command line is still told,
// with a hint, and the exit status of wrong usage.
void LocationTest::wrongCommandLineWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    // The program's name is absent here, unlike in the parse() tests, because QProcess supplies
    // it.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
    QTest::newRow("extra word") << QStringList{"breakfast"} << "Unexpected argument 'breakfast'.";
}

void LocationTest::wrongCommandLineWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    // Hides the path constant of the same name for the rest of this function.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Set explicitly because a platform inherited from the test run, such as offscreen, would
    // start without a display and the test would prove nothing.
    environment.insert("QT_QPA_PLATFORM", "xcb"); // which would abort, were it started
    program.setProcessEnvironment(environment);
    // Run as a process of its own, so that an abort in the window system fails this test instead
    // of ending the whole test program.
    program.start(BRINDAVO_PROGRAM, arguments);
    QVERIFY(program.waitForFinished(30000));
    // Checked before the exit code, which means something only after a normal exit; an abort would
    // be a CrashExit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    // The whole error output is compared, so one extra line, such as a warning from Qt, fails the
    // test as well.
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
             "brindavo: " + said + "\nTry 'brindavo --help' for more information.\n");
}

// The test builds real windows, so it needs the application object this macro creates. The class
// has Q_OBJECT inside a .cpp file, which is why the .moc file is included after it.
QTEST_MAIN(LocationTest)
#include "tst_location.moc"
