// One running copy per files folder: the lock beside the settings and what a second copy
// says before it ends.

#include "app/SingleCopy.h"
#include "app/StartupQuestions.h"
#include "support/Bytes.h"
#include "support/ScriptedDialogs.h"
#include "support/UnwritableFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <unistd.h>

// Checks that one files folder serves one running copy at a time. The lock tests lay out a
// temporary folder, put a settings file or a ready-made lock in it, call FilesLock::lock with the
// settings path and compare the state it returns. A lock lasts as long as its FilesLock object, so
// where the objects begin and end stands for copies starting and closing. Where the user has a
// say, the state goes on to mayUseFiles with ScriptedDialogs, whose answers must be queued before
// the call. The last tests need no lock: they check the wording of the restored-files report and
// of the "already running" message.
class SingleCopyTest : public QObject {
    Q_OBJECT

private slots:
    void secondCopyOnTheSameFilesIsRefused();
    void copiesOnOtherFoldersRunSideBySide();
    void lockOfACopyThatEndedIsTakenOver_data();
    void lockOfACopyThatEndedIsTakenOver();
    void folderWithoutRoomForALockIsGuardedElsewhere();
    void readOnlyFolderIsGuardedElsewhere();
    void lockFromAnotherComputerIsTakenOverOnlyWhenAllowed_data();
    void lockFromAnotherComputerIsTakenOverOnlyWhenAllowed();
    void lockThatIsAFolderIsReported();
    void computersAreKnownByTheirMachineId_data();
    void computersAreKnownByTheirMachineId();
    void folderWithNoRoomForAnyLockIsLockedItself();
    void everyKindOfLock_data();
    void everyKindOfLock();
    void aTakeOverThatFailsGoesNoFurther();
    void restoredFilesAreNamed();
    void messageSpeaksTheSavedLanguage_data();
    void messageSpeaksTheSavedLanguage();
};

void SingleCopyTest::secondCopyOnTheSameFilesIsRefused() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("brindavo.ini");
    // Held by pointer so that the test can end this copy in the middle, while the refused one is
    // still alive.
    auto first = std::make_unique<FilesLock>();
    QCOMPARE(first->lock(settings), FilesLock::State::Held);
    // The lock takes the settings file's base name: brindavo.ini is guarded by brindavo.lock in
    // the same folder.
    QVERIFY(QFile::exists(dir.filePath("brindavo.lock")));
    FilesLock second;
    QCOMPARE(second.lock(settings), FilesLock::State::OtherCopyRuns);
    first.reset(); // the first copy ends
    // The temporary takes the lock and gives it up at the end of this statement. It succeeds
    // although the refused object still exists, so a refused attempt holds nothing.
    QCOMPARE(FilesLock().lock(settings), FilesLock::State::Held);
}

void SingleCopyTest::copiesOnOtherFoldersRunSideBySide() {
    QTemporaryDir one;
    QTemporaryDir two;
    FilesLock first;
    FilesLock second;
    // Both locks are alive together and both files have the same name, so only the folder can tell
    // them apart.
    QCOMPARE(first.lock(one.filePath("brindavo.ini")), FilesLock::State::Held);
    QCOMPARE(second.lock(two.filePath("brindavo.ini")), FilesLock::State::Held);
}

void SingleCopyTest::lockOfACopyThatEndedIsTakenOver_data() {
    QTest::addColumn<QByteArray>("lock");
    // A process that no longer runs, on this machine.
    QTest::newRow("crashed copy") << "2147483000\nbrindavo\n" +
                                         QSysInfo::machineHostName().toUtf8() + "\n";
    // An empty lock names neither process nor computer. It must not shut the user out for good, so
    // it is expected to be taken over like that of a dead process.
    QTest::newRow("crashed while writing the lock") << QByteArray();
}

void SingleCopyTest::lockOfACopyThatEndedIsTakenOver() {
    QFETCH(QByteArray, lock);
    QTemporaryDir dir;
    const QString settings = dir.filePath("brindavo.ini");
    // The lock must lie there before lock() is called, as a crashed copy would have left it.
    writeBytes(dir.filePath("brindavo.lock"), lock);
    FilesLock next;
    QCOMPARE(next.lock(settings), FilesLock::State::Held);
    // While next lives, another attempt is refused. The take-over therefore left a working lock of
    // its own and did not merely ignore the old one.
    QCOMPARE(FilesLock().lock(settings), FilesLock::State::OtherCopyRuns);
}

// Where the folder cannot hold the lock, it lies in the fallback folder, named after the
// folder's path; with no fallback there is nothing to guard with.
void SingleCopyTest::folderWithoutRoomForALockIsGuardedElsewhere() {
    QTemporaryDir dir;
    QTemporaryDir fallback;
    // The folder "missing" is never created, so no lock file can be made beside these settings.
    const QString settings = dir.filePath("missing/brindavo.ini");
    FilesLock first(fallback.path());
    QCOMPARE(first.lock(settings), FilesLock::State::Held);
    // The slash makes sure the lock lies inside the fallback folder; without it, a neighbouring
    // folder whose name begins the same way would pass too.
    QVERIFY(first.lockPath().startsWith(fallback.path() + "/"));
    // A separate object given the same settings path must arrive at the same lock name in the
    // fallback folder, or the two copies would not see each other.
    QCOMPARE(FilesLock(fallback.path()).lock(settings), FilesLock::State::OtherCopyRuns);
    QCOMPARE(FilesLock(QString()).lock(settings), FilesLock::State::Unavailable);
}

// A folder the user cannot create files in, though they may change its files: two copies
// there would undo each other's saves, so the second is refused.
void SingleCopyTest::readOnlyFolderIsGuardedElsewhere() {
    QTemporaryDir dir;
    QTemporaryDir fallback;
    // Each hex digit 7 grants reading, writing and entering, here to owner, user, group and
    // others. The fallback folder has to stay usable for whichever user the test acts as.
    QVERIFY(QFile::setPermissions(fallback.path(), QFile::Permissions(0x7777)));
    const QString settings = dir.filePath("brindavo.ini");
    writeBytes(settings, "[Calories]\n");
    // Made only after the settings are written, since no file can be created in the folder from
    // here on. Being declared after dir, it also ends before dir removes the folder.
    const UnwritableFolder readOnly(dir.path());
    FilesLock first(fallback.path());
    QCOMPARE(first.lock(settings), FilesLock::State::Held);
    QVERIFY(!QFile::exists(dir.filePath("brindavo.lock")));
    // The same folder by another name.
    QVERIFY(QFile::link(dir.path(), fallback.filePath("link")));
    // The path given here differs as text from the first one, yet must lead to the same lock. If
    // the lock were named after the path as typed, a link to the folder would let a second copy
    // in. The link itself lies in the fallback folder because dir takes no new files by now.
    QCOMPARE(FilesLock(fallback.path()).lock(fallback.filePath("link/brindavo.ini")),
             FilesLock::State::OtherCopyRuns);
}

void SingleCopyTest::lockFromAnotherComputerIsTakenOverOnlyWhenAllowed_data() {
    QTest::addColumn<bool>("stillRuns");
    QTest::newRow("still runs there") << true;
    QTest::newRow("closed there") << false;
}

// The lock names a copy on another computer, which cannot be looked for from here: the
// user is asked, in the saved language, and only their No or Yes decides.
void SingleCopyTest::lockFromAnotherComputerIsTakenOverOnlyWhenAllowed() {
    QFETCH(bool, stillRuns);
    QTemporaryDir dir;
    const QString settings = dir.filePath("brindavo.ini");
    // Language 3 is Lithuanian, so the question checked below must come in that language.
    writeBytes(settings, "[Calories]\nlanguage=3\n");
    const QByteArray otherLock = "4242\nbrindavo\nkitchen-laptop\n";
    writeBytes(dir.filePath("brindavo.lock"), otherLock);
    // The braces matter: FilesLock lock(QString()) would declare a function instead of creating an
    // object.
    FilesLock lock(QString{});
    const FilesLock::State state = lock.lock(settings);
    QCOMPARE(state, FilesLock::State::OtherComputer);
    QCOMPARE(lock.otherHost(), QString("kitchen-laptop"));
    // The time shown to the user is the lock file's modification time, as its text holds no date.
    QCOMPARE(lock.since(), QFileInfo(dir.filePath("brindavo.lock")).lastModified());
    ScriptedDialogs dialogs;
    // The answer is the opposite of the row's flag: No while the other copy still runs, Yes once
    // it is closed. mayUseFiles must return just that answer.
    dialogs.answers.enqueue(!stillRuns);
    QCOMPARE(mayUseFiles(lock, state, settings, dir.path(), dialogs), !stillRuns);
    QCOMPARE(dialogs.questions.size(), 1);
    QVERIFY(dialogs.questions[0].startsWith("Brindavo kompiuteryje „kitchen-laptop“ naudoja"));
    QVERIFY(dialogs.questions[0].contains(dir.path()));
    // The year in full, as Lithuanian writes a date.
    QVERIFY2(dialogs.questions[0].contains("nuo " + lock.since().toString("yyyy-MM-dd")),
             qPrintable(dialogs.questions[0]));
    QCOMPARE(dialogs.buttonTexts().yes, QString("&Taip"));
    // After No, the other computer's lock must be the same byte for byte. After Yes, it has become
    // this copy's own, which shows in that a further attempt is told another copy runs.
    if (stillRuns)
        QCOMPARE(readBytes(dir.filePath("brindavo.lock")), otherLock);
    else
        QCOMPARE(FilesLock(QString{}).lock(settings), FilesLock::State::OtherCopyRuns);
}

void SingleCopyTest::lockThatIsAFolderIsReported() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("brindavo.ini");
    // A folder at the lock's path can be neither read as a lock nor replaced by a file.
    QVERIFY(QDir().mkpath(dir.filePath("brindavo.lock")));
    FilesLock lock(QString{});
    const FilesLock::State state = lock.lock(settings);
    QCOMPARE(state, FilesLock::State::Unusable);
    ScriptedDialogs dialogs;
    // No answer is queued, because nothing is asked here: the copy is refused with one message
    // that names the path and tells the user to remove it.
    QVERIFY(!mayUseFiles(lock, state, settings, dir.path(), dialogs));
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages[0].contains(dir.filePath("brindavo.lock") + " is not a lock"));
    QVERIFY(dialogs.messages[0].contains("Remove it"));
}

void SingleCopyTest::computersAreKnownByTheirMachineId_data() {
    QTest::addColumn<QByteArray>("machine");
    QTest::addColumn<QByteArray>("boot");
    // The expected state travels as an int and is cast back where the test branches on it.
    QTest::addColumn<int>("state");
    const QByteArray here = QSysInfo::machineUniqueId();
    const QByteArray thisBoot = QSysInfo::bootUniqueId();
    QTest::newRow("this computer, this boot: a copy runs")
        << here << thisBoot << int(FilesLock::State::OtherCopyRuns);
    // Process numbers are given out afresh after each start of the computer. A lock from an
    // earlier boot may thus name a process that runs now but has nothing to do with it, so the
    // boot id outweighs the process number.
    QTest::newRow("this computer, before it last started: taken over")
        << here << QByteArray("00000000-0000-0000-0000-000000000000")
        << int(FilesLock::State::Held);
    // Process, program, host name and boot id all match here. The machine id alone differs, and it
    // must be enough to keep the lock from being judged by a local process.
    QTest::newRow("another computer of the same name")
        << QByteArray("0123456789abcdef0123456789abcdef") << thisBoot
        << int(FilesLock::State::OtherComputer);
}

// A lock naming a running process (this test itself, by its own name) and this computer's
// name: whose it is, is told by the machine id and the boot id Qt writes beside the name.
void SingleCopyTest::computersAreKnownByTheirMachineId() {
    QFETCH(QByteArray, machine);
    QFETCH(QByteArray, boot);
    QFETCH(int, state);
    QTemporaryDir dir;
    const QString settings = dir.filePath("brindavo.ini");
    writeBytes(settings, "[Calories]\n");
    // One value to a line, in the order Qt's lock files use: process id, program name, host name,
    // machine id, boot id.
    const QByteArray lock = QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                            QCoreApplication::applicationName().toUtf8() + "\n" +
                            QSysInfo::machineHostName().toUtf8() + "\n" + machine + "\n" + boot +
                            "\n";
    writeBytes(dir.filePath("brindavo.lock"), lock);
    FilesLock files(QString{});
    QCOMPARE(int(files.lock(settings)), state);
    // Of the three rows only the other computer's leads to a question. It is answered No, and the
    // lock must then be left as it was.
    if (FilesLock::State(state) == FilesLock::State::OtherComputer) {
        ScriptedDialogs dialogs;
        dialogs.answers.enqueue(false);
        QVERIFY(
            !mayUseFiles(files, FilesLock::State::OtherComputer, settings, dir.path(), dialogs));
        QCOMPARE(dialogs.questions.size(), 1);
        // Since when, as English writes a date, but with the year in full.
        QVERIFY2(dialogs.questions[0].contains(files.since().toString("M/d/yyyy")),
                 qPrintable(dialogs.questions[0]));
        QCOMPARE(readBytes(dir.filePath("brindavo.lock")), lock);
    }
}

// A read-only folder, and no cache folder that can be made for its lock: the folder itself is
// locked, so that a second copy on it is still refused; the lock goes with the first.
void SingleCopyTest::folderWithNoRoomForAnyLockIsLockedItself() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("brindavo.ini");
    writeBytes(settings, "[Calories]\n");
    // A plain file where a parent folder is needed: no path below it can be created, not even by
    // root.
    writeBytes(dir.filePath("not a folder"), "x");
    const QString noCache = dir.filePath("not a folder/locks");
    const UnwritableFolder readOnly(dir.path());
    auto first = std::make_unique<FilesLock>(noCache);
    QCOMPARE(first->lock(settings), FilesLock::State::Held);
    QVERIFY(!QFile::exists(dir.filePath("brindavo.lock")));
    // No lock file exists in either place by now, so the refusal can come only from the lock on
    // the folder itself.
    QCOMPARE(FilesLock(noCache).lock(settings), FilesLock::State::OtherCopyRuns);
    first.reset();
    // The folder is free again as soon as the first object ends; nothing stays behind that a later
    // copy would have to judge.
    QCOMPARE(FilesLock(noCache).lock(settings), FilesLock::State::Held);
}

void SingleCopyTest::everyKindOfLock_data() {
    // A word for the kind of lock, not its contents: the test builds the lock itself, as some
    // kinds need file times, permissions or a folder.
    QTest::addColumn<QString>("lock");
    QTest::addColumn<int>("state");
    QTest::newRow("a copy that runs") << "alive" << int(FilesLock::State::OtherCopyRuns);
    QTest::newRow("a copy that ended") << "dead" << int(FilesLock::State::Held);
    QTest::newRow("another computer's") << "other computer" << int(FilesLock::State::OtherComputer);
    QTest::newRow("another computer's, two days old")
        << "old, other computer" << int(FilesLock::State::OtherComputer);
    QTest::newRow("a folder") << "folder" << int(FilesLock::State::Unusable);
    QTest::newRow("another user's, unreadable") << "unreadable" << int(FilesLock::State::Unusable);
}

// What each lock found beside the settings means; none is taken over that may still guard a
// copy: not another computer's, however old, and not one this copy cannot read.
void SingleCopyTest::everyKindOfLock() {
    QFETCH(QString, lock);
    QFETCH(int, state);
    QTemporaryDir dir;
    const QString settings = dir.filePath("brindavo.ini");
    const QString path = dir.filePath("brindavo.lock");
    writeBytes(settings, "[Calories]\n");
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    std::optional<UnwritableFolder> asAnotherUser;
    if (lock == "alive") {
        // The test's own process plays the running copy, so process number and program name both
        // match a live process.
        writeBytes(path, QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                             QCoreApplication::applicationName().toUtf8() + "\n" + here + "\n" +
                             QSysInfo::machineUniqueId() + "\n" + QSysInfo::bootUniqueId() + "\n");
    } else if (lock == "dead") {
        writeBytes(path, "2147483000\nbrindavo\n" + here + "\n" + QSysInfo::machineUniqueId() +
                             "\n" + QSysInfo::bootUniqueId() + "\n");
    } else if (lock.endsWith("other computer")) {
        // Serves both "other computer" and "old, other computer", which differ only in the file's
        // age.
        writeBytes(path, "4242\nbrindavo\nkitchen-laptop\n0123456789abcdef0123456789abcdef\n");
        if (lock.startsWith("old")) {
            QFile file(path);
            // ReadWrite keeps the contents; opening with WriteOnly would empty the lock before its
            // time is set.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                     QFileDevice::FileModificationTime));
        }
    } else if (lock == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        // Host name and form are in order, so only the missing right to read sets this lock apart.
        writeBytes(path, "4242\nbrindavo\n" + here + "\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        // Anyone may now create and delete files in the folder, so the lock could be removed even
        // by a user who cannot read it. That it stays must come from the program's decision, not
        // from the folder's permissions.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
        if (::geteuid() == 0) // root reads any file: act as a user who may not
            QVERIFY(::seteuid(65534) == 0);
    }
    // Stays empty for a folder or an unreadable lock, and the comparison at the end is then left
    // out.
    const QByteArray before =
        QFileInfo(path).isFile() && QFileInfo(path).isReadable() ? readBytes(path) : QByteArray();
    {
        // The inner block ends the lock object before the test goes back to being root.
        FilesLock files(QString{});
        QCOMPARE(int(files.lock(settings)), state);
    }
    // The real user id is still 0 after the switch, so it tells that the effective one has to be
    // put back. Otherwise the rows and tests after this one would run as the other user.
    if (lock == "unreadable" && ::getuid() == 0)
        QVERIFY(::seteuid(0) == 0);
    if (FilesLock::State(state) != FilesLock::State::Held && !before.isEmpty())
        QCOMPARE(readBytes(path), before); // left as it was
}

// The user says the other computer's copy has ended, but its lock cannot be taken (the folder
// cannot be changed): the copy is told so and goes no further.
void SingleCopyTest::aTakeOverThatFailsGoesNoFurther() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("brindavo.ini");
    writeBytes(settings, "[Calories]\n");
    writeBytes(dir.filePath("brindavo.lock"), "4242\nbrindavo\nkitchen-laptop\n");
    FilesLock lock(QString{});
    const FilesLock::State state = lock.lock(settings);
    QCOMPARE(state, FilesLock::State::OtherComputer);
    // The order counts: the lock has to be written and found to be another computer's while the
    // folder can still be changed. Only the take-over after the Yes then meets the closed folder.
    const UnwritableFolder readOnly(dir.path());
    ScriptedDialogs dialogs;
    dialogs.answers.enqueue(true);
    // Yes is not enough by itself: without the lock in its hands, mayUseFiles returns false.
    QVERIFY(!mayUseFiles(lock, state, settings, dir.path(), dialogs));
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages[0].contains("is not a lock it can use"),
             qPrintable(dialogs.messages[0]));
}

void SingleCopyTest::restoredFilesAreNamed() {
    using Outcome = InPlaceWrite::Restored::Outcome;
    ScriptedDialogs dialogs;
    // Each entry holds the file, the result of writing it back, what became of it, and where the
    // saved copy is kept. The second entry is marked PutBack but its write failed, so it must show
    // up as an error.
    reportRestoredFiles(
        {{"/a/brindavo_en.txt", {}, Outcome::PutBack, {}},
         {"/b/brindavo.ini", FileIO::WriteResult::failure("Gone"), Outcome::PutBack, {}},
         {"/c/brindavo_ru.txt", {}, Outcome::SavedSince, "/k/brindavo_ru.txt.1"},
         {"/d/brindavo_lt.txt", {}, Outcome::Gone, "/k/brindavo_lt.txt.1"}},
        1, dialogs);
    // One message for each of the three outcomes, four files in all; the failed one is not among
    // them.
    QCOMPARE(dialogs.messages.size(), 3);
    // Compared in full, so that /b/brindavo.ini cannot slip into the list of files that are back.
    QCOMPARE(dialogs.messages[0], QString("A save was cut off before it ended. These files are "
                                          "back as they were before it:\n/a/brindavo_en.txt"));
    QVERIFY2(dialogs.messages[1].contains("saved again since") &&
                 dialogs.messages[1].endsWith("\n/c/brindavo_ru.txt, kept as /k/brindavo_ru.txt.1"),
             qPrintable(dialogs.messages[1]));
    QVERIFY2(dialogs.messages[2].contains("no longer there") &&
                 dialogs.messages[2].endsWith("\n/d/brindavo_lt.txt, kept as /k/brindavo_lt.txt.1"),
             qPrintable(dialogs.messages[2]));
    QCOMPARE(dialogs.errors.size(), 1);
    QVERIFY(dialogs.errors[0].endsWith("\n/b/brindavo.ini: Gone"));
    ScriptedDialogs quiet;
    // With nothing restored, neither a message nor an error may appear.
    reportRestoredFiles({}, 1, quiet);
    QVERIFY(quiet.messages.isEmpty() && quiet.errors.isEmpty());
}

void SingleCopyTest::messageSpeaksTheSavedLanguage_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("no settings") << QByteArray() << "Brindavo is already running with these files:";
    QTest::newRow("English") << QByteArray("[Calories]\nlanguage=1\n")
                             << "Brindavo is already running with these files:";
    QTest::newRow("Russian") << QByteArray("[Calories]\nlanguage=2\n")
                             << "Brindavo уже запущена с этими файлами:";
    // Section and key are written in another case than the program uses and must still be found.
    QTest::newRow("Lithuanian") << QByteArray("[calories]\nLANGUAGE=3\n")
                                << "Brindavo jau veikia su šiais failais:";
    // A number that belongs to no language falls back to English, as a missing file does.
    QTest::newRow("unknown language") << QByteArray("[Calories]\nlanguage=7\n")
                                      << "Brindavo is already running with these files:";
}

void SingleCopyTest::messageSpeaksTheSavedLanguage() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, firstLine);
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    // For the empty row no file is written, so savedLanguage is given a path that does not exist.
    if (!settings.isEmpty())
        writeBytes(path, settings);
    QCOMPARE(alreadyRunningMessage(savedLanguage(path), dir.path()), firstLine + "\n" + dir.path());
}

QTEST_MAIN(SingleCopyTest)
#include "tst_singlecopy.moc"
