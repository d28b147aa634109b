// One running copy per files folder: the lock beside the settings and what a second copy
// says before it ends.

#include "app/SingleCopy.h"
#include "support/Bytes.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class SingleCopyTest : public QObject {
    Q_OBJECT

private slots:
    void secondCopyOnTheSameFilesIsRefused();
    void copiesOnOtherFoldersRunSideBySide();
    void lockOfACopyThatEndedIsTakenOver_data();
    void lockOfACopyThatEndedIsTakenOver();
    void folderWithoutRoomForALockDoesNotBlock();
    void messageSpeaksTheSavedLanguage_data();
    void messageSpeaksTheSavedLanguage();
};

void SingleCopyTest::secondCopyOnTheSameFilesIsRefused() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("brindavo.ini");
    auto first = std::make_unique<FilesLock>();
    QCOMPARE(first->lock(settings), FilesLock::State::Held);
    QVERIFY(QFile::exists(dir.filePath("brindavo.lock")));
    FilesLock second;
    QCOMPARE(second.lock(settings), FilesLock::State::OtherCopyRuns);
    first.reset(); // the first copy ends
    QCOMPARE(FilesLock().lock(settings), FilesLock::State::Held);
}

void SingleCopyTest::copiesOnOtherFoldersRunSideBySide() {
    QTemporaryDir one;
    QTemporaryDir two;
    FilesLock first;
    FilesLock second;
    QCOMPARE(first.lock(one.filePath("brindavo.ini")), FilesLock::State::Held);
    QCOMPARE(second.lock(two.filePath("brindavo.ini")), FilesLock::State::Held);
}

void SingleCopyTest::lockOfACopyThatEndedIsTakenOver_data() {
    QTest::addColumn<QByteArray>("lock");
    // A process that no longer runs, on this machine.
    QTest::newRow("crashed copy") << "2147483000\nbrindavo\n" +
                                         QSysInfo::machineHostName().toUtf8() + "\n";
    QTest::newRow("crashed while writing the lock") << QByteArray();
}

void SingleCopyTest::lockOfACopyThatEndedIsTakenOver() {
    QFETCH(QByteArray, lock);
    QTemporaryDir dir;
    const QString settings = dir.filePath("brindavo.ini");
    writeBytes(dir.filePath("brindavo.lock"), lock);
    FilesLock next;
    QCOMPARE(next.lock(settings), FilesLock::State::Held);
    QCOMPARE(FilesLock().lock(settings), FilesLock::State::OtherCopyRuns);
}

void SingleCopyTest::folderWithoutRoomForALockDoesNotBlock() {
    QTemporaryDir dir;
    FilesLock lock;
    QCOMPARE(lock.lock(dir.filePath("missing/brindavo.ini")), FilesLock::State::Unavailable);
}

void SingleCopyTest::messageSpeaksTheSavedLanguage_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("no settings") << QByteArray() << "Brindavo is already running with these files:";
    QTest::newRow("English") << QByteArray("[Calories]\nlanguage=1\n")
                             << "Brindavo is already running with these files:";
    QTest::newRow("Russian") << QByteArray("[Calories]\nlanguage=2\n")
                             << "Brindavo уже запущена с этими файлами:";
    QTest::newRow("Lithuanian") << QByteArray("[calories]\nLANGUAGE=3\n")
                                << "Brindavo jau veikia su šiais failais:";
    QTest::newRow("unknown language") << QByteArray("[Calories]\nlanguage=7\n")
                                      << "Brindavo is already running with these files:";
}

void SingleCopyTest::messageSpeaksTheSavedLanguage() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, firstLine);
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    if (!settings.isEmpty())
        writeBytes(path, settings);
    QCOMPARE(alreadyRunningMessage(savedLanguage(path), dir.path()), firstLine + "\n" + dir.path());
}

QTEST_MAIN(SingleCopyTest)
#include "tst_singlecopy.moc"
