// Writing a file in place, behind a journal of its old bytes: after a failure at any step,
// or on a disk too full for the new bytes, the file is old or new and whole.
#include "platform/FileIO.h"
#include "platform/InPlaceWrite.h"
#include "support/Bytes.h"
#include "support/SmallDisk.h"
#include "support/UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <utility>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Failure { None, Once, FromThenOn, Killed };

// The file system, but the write step number `failAt` (counting reservations, writes,
// truncations and syncs) fails: a write after putting half of its bytes on disk, as a disk
// that fills up midway does. After that the disk works again, or fails every change. Killed,
// nothing reaches the disk from that step on, as when the process is killed just before it.
class FailingDisk : public InPlaceWrite::Disk {
public:
    explicit FailingDisk(int failAt = -1, Failure failure = Failure::None)
        : failAt_(failAt), failure_(failure) {}

    int steps() const { return steps_; }

    bool open(const QString& path) override { return real_->open(path); }
    qint64 size() override { return real_->size(); }
    bool read(qint64 offset, char* into, qint64 length) override {
        return real_->read(offset, into, length);
    }
    bool reserve(qint64 from, qint64 to) override { return step() && real_->reserve(from, to); }
    bool writeAt(qint64 offset, QByteArrayView bytes) override {
        if (step())
            return real_->writeAt(offset, bytes);
        if (failure_ != Failure::Killed)
            real_->writeAt(offset, bytes.first(bytes.size() / 2));
        return false;
    }
    bool truncate(qint64 length) override { return step() && real_->truncate(length); }
    bool sync() override { return step() && real_->sync(); }
    QString error() const override { return QStringLiteral("No space left on device"); }

private:
    bool step() {
        const int now = steps_++;
        return failure_ == Failure::None || now < failAt_ ||
               (failure_ == Failure::Once && now > failAt_);
    }

    std::unique_ptr<InPlaceWrite::Disk> real_ = InPlaceWrite::realDisk();
    int failAt_;
    Failure failure_;
    int steps_ = 0;
};

const QByteArray oldBytes = "\xEF\xBB\xBF" + QByteArray("Apple;52;;;;\r\n").repeated(300);
const QByteArray newBytes = "\xEF\xBB\xBF" + QByteArray("Pear;57;;;;\r\n").repeated(500);

} // namespace

class InPlaceWriteTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void writesOverTheFileWhole_data();
    void writesOverTheFileWhole();
    void failureAtEveryStepKeepsTheOldFile_data();
    void failureAtEveryStepKeepsTheOldFile();
    void killAtEveryStepLeavesOneWholeVersion_data();
    void killAtEveryStepLeavesOneWholeVersion();
    void journalCutOffWhileWrittenIsDropped_data();
    void journalCutOffWhileWrittenIsDropped();
    void journalThatCannotBeWrittenTouchesNothing();
    void fullDiskFailsBeforeAByteChanges();
    void journalOfAWriterStillRunningIsLeftAlone();
    void oldJournalOfAnotherUsersRunningProcessIsLeftAlone();
    void readOnlyFolderIsWrittenInPlace();
    void journalHeldByAnotherUsersProcessIsLeftAlone();

private:
    QTemporaryDir dir_;
    QTemporaryDir journals_;
    QString path_;
};

void InPlaceWriteTest::init() {
    QVERIFY(QFile::setPermissions(journals_.path(), QFile::Permissions(0x7777)));
    InPlaceWrite::setJournalFolder(journals_.path());
    path_ = dir_.filePath("brindavo_en.txt");
    writeBytes(path_, oldBytes);
}

void InPlaceWriteTest::writesOverTheFileWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("longer") << newBytes;
    QTest::newRow("shorter") << QByteArray("Kiwi;61;;;;");
    QTest::newRow("empty") << QByteArray();
}

void InPlaceWriteTest::writesOverTheFileWhole() {
    QFETCH(QByteArray, bytes);
    const InPlaceWrite::Result written = InPlaceWrite::write(path_, bytes);
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(readBytes(path_), bytes);
    QCOMPARE(QDir(journals_.path()).entryList(QDir::Files), QStringList());
}

void InPlaceWriteTest::failureAtEveryStepKeepsTheOldFile_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("failure");
    writeBytes(dir_.filePath("count"), oldBytes);
    FailingDisk counting;
    QVERIFY(InPlaceWrite::write(dir_.filePath("count"), newBytes, counting).ok());
    QVERIFY(counting.steps() >= 4);
    for (int step = 0; step < counting.steps(); ++step) {
        QTest::addRow("step %d, once", step) << step << int(Failure::Once);
        QTest::addRow("step %d, from then on", step) << step << int(Failure::FromThenOn);
    }
}

// Where even putting the old bytes back fails (a disk that stays broken), the journal stays
// for the next start, which puts them back; a start whose disk is still broken keeps it again.
void InPlaceWriteTest::failureAtEveryStepKeepsTheOldFile() {
    QFETCH(int, step);
    QFETCH(int, failure);
    FailingDisk disk(step, Failure(failure));
    const InPlaceWrite::Result written = InPlaceWrite::write(path_, newBytes, disk);
    QVERIFY(!written.ok());
    QCOMPARE(written.error, QString("No space left on device"));
    const QStringList journals = QDir(journals_.path()).entryList(QDir::Files);
    if (Failure(failure) == Failure::Once) {
        QCOMPARE(readBytes(path_), oldBytes);
        QCOMPARE(journals, QStringList());
        return;
    }
    if (!journals.isEmpty()) {
        FailingDisk stillBroken(0, Failure::FromThenOn);
        const std::vector<InPlaceWrite::Restored> failed = InPlaceWrite::recover(stillBroken);
        QCOMPARE(failed.size(), size_t(1));
        QVERIFY(!failed[0].result.ok());
        QCOMPARE(QDir(journals_.path()).entryList(QDir::Files), journals);
        const std::vector<InPlaceWrite::Restored> restored = InPlaceWrite::recover();
        QCOMPARE(restored.size(), size_t(1));
        QCOMPARE(restored[0].path, path_);
        QVERIFY(restored[0].result.ok());
    }
    QCOMPARE(readBytes(path_), oldBytes);
    QCOMPARE(QDir(journals_.path()).entryList(QDir::Files), QStringList());
}

void InPlaceWriteTest::killAtEveryStepLeavesOneWholeVersion_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("bytes");
    for (const auto& [name, bytes] : {std::pair("longer", newBytes),
                                      std::pair("shorter", newBytes.left(oldBytes.size() / 2))}) {
        writeBytes(dir_.filePath("count"), oldBytes);
        FailingDisk counting;
        QVERIFY(InPlaceWrite::write(dir_.filePath("count"), bytes, counting).ok());
        for (int step = 0; step < counting.steps(); ++step)
            QTest::addRow("%s, killed before step %d", name, step) << step << bytes;
    }
}

// A write killed before any of its steps, of new bytes longer or shorter than the old (shorter
// ones, all written, still have the old tail after them until the file is cut short): the
// next start leaves the old file or the new one, whole, and no journal.
void InPlaceWriteTest::killAtEveryStepLeavesOneWholeVersion() {
    QFETCH(int, step);
    QFETCH(QByteArray, bytes);
    FailingDisk disk(step, Failure::Killed);
    QVERIFY(!InPlaceWrite::write(path_, bytes, disk).ok());
    for (const InPlaceWrite::Restored& restored : InPlaceWrite::recover())
        QVERIFY2(restored.result.ok(), qPrintable(restored.result.error));
    const QByteArray left = readBytes(path_);
    QVERIFY2(left == oldBytes || left == bytes, qPrintable(QString::number(left.size())));
    QCOMPARE(QDir(journals_.path()).entryList(QDir::Files), QStringList());
}

void InPlaceWriteTest::journalCutOffWhileWrittenIsDropped_data() {
    QTest::addColumn<int>("version");
    QTest::newRow("version 1") << 1;
    QTest::newRow("version 2") << 2;
}

// A journal that holds fewer old bytes than its head says was cut off while it was made, before
// its file was touched: it is dropped without a word, and the file left as it is.
void InPlaceWriteTest::journalCutOffWhileWrittenIsDropped() {
    QFETCH(int, version);
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(path_).constData(), &info) == 0);
    QByteArray head = "brindavo journal " + QByteArray::number(version) + "\n2147483000\n" +
                      path_.toUtf8() + "\n" + QByteArray::number(oldBytes.size()) + "\n";
    if (version == 2)
        head += "14\n" + QByteArray::number(quint64(info.st_dev)) + " " +
                QByteArray::number(quint64(info.st_ino)) + "\n0\n";
    const QString journal = journals_.filePath("cut.journal");
    writeBytes(journal, head + oldBytes.left(oldBytes.size() / 2));
    QVERIFY(InPlaceWrite::readJournalHead(readBytes(journal)));
    QCOMPARE(InPlaceWrite::recover().size(), size_t(0));
    QCOMPARE(readBytes(path_), oldBytes);
    QVERIFY(!QFile::exists(journal));
}

void InPlaceWriteTest::journalThatCannotBeWrittenTouchesNothing() {
    writeBytes(dir_.filePath("not a folder"), "x");
    InPlaceWrite::setJournalFolder(dir_.filePath("not a folder"));
    const InPlaceWrite::Result written = InPlaceWrite::write(path_, newBytes);
    QVERIFY(!written.ok());
    QVERIFY(!written.error.isEmpty());
    QCOMPARE(readBytes(path_), oldBytes);
}

// The new bytes do not fit: the reservation fails before the file changes, with the
// system's reason.
void InPlaceWriteTest::fullDiskFailsBeforeAByteChanges() {
    QTemporaryDir small;
    const SmallDisk disk(small.path());
    if (!disk.mounted())
        QSKIP("no small file system can be mounted here (needs root)");
    const QString path = small.filePath("brindavo_en.txt");
    writeBytes(path, oldBytes);
    const InPlaceWrite::Result written = InPlaceWrite::write(path, newBytes.repeated(20));
    QVERIFY(!written.ok());
    QCOMPARE(written.error, QString("No space left on device"));
    QCOMPARE(readBytes(path), oldBytes);
    QCOMPARE(QDir(journals_.path()).entryList(QDir::Files), QStringList());
}

// Another copy's write under way (its process runs): its journal is not ours to apply.
void InPlaceWriteTest::journalOfAWriterStillRunningIsLeftAlone() {
    const QString journal = journals_.filePath("other.journal");
    writeBytes(journal, "brindavo journal 1\n" + QByteArray::number(::getppid()) + "\n" +
                            path_.toUtf8() + "\n3\nold");
    QCOMPARE(InPlaceWrite::recover().size(), size_t(0));
    QCOMPARE(readBytes(path_), oldBytes);
    writeBytes(journal, "brindavo journal 1\n2147483000\n" + path_.toUtf8() + "\n3\nold");
    const std::vector<InPlaceWrite::Restored> restored = InPlaceWrite::recover();
    QCOMPARE(restored.size(), size_t(1));
    QCOMPARE(readBytes(path_), QByteArray("old"));
    QVERIFY(!QFile::exists(journal));
}

// A journal of version 1 knows its writer by process id alone: one of another user's processes
// that runs (the system's first), which this user may not signal, is taken as its writer
// still at work, and its file is left alone.
void InPlaceWriteTest::oldJournalOfAnotherUsersRunningProcessIsLeftAlone() {
    const QString journal = journals_.filePath("other.journal");
    writeBytes(journal, "brindavo journal 1\n1\n" + path_.toUtf8() + "\n3\nold");
    const UnwritableFolder asAnotherUser(dir_.path()); // nobody, where the tests run as root
    if (::kill(1, 0) == 0 || errno != EPERM)
        QSKIP("the system's first process is this user's own here");
    QCOMPARE(InPlaceWrite::recover().size(), size_t(0));
    QCOMPARE(readBytes(path_), oldBytes);
    QVERIFY(QFile::exists(journal));
}

// The folder cannot hold a temporary file: the atomic write goes in place, journal and all.
void InPlaceWriteTest::readOnlyFolderIsWrittenInPlace() {
    QTemporaryDir folder;
    const QString path = folder.filePath("brindavo_en.txt");
    writeBytes(path, oldBytes);
    const UnwritableFolder readOnly(folder.path());
    const FileIO::WriteResult written = FileIO::writeAtomically(path, newBytes);
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(readBytes(path), newBytes);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList("brindavo_en.txt"));
}

// A journal that another user's process holds locked, as its write runs: this user's start
// leaves it and its file alone, whatever process id it names; once that process ends, the
// journal is put back.
void InPlaceWriteTest::journalHeldByAnotherUsersProcessIsLeftAlone() {
    QFile target(path_);
    QVERIFY(target.open(QIODevice::ReadOnly));
    struct stat info;
    QVERIFY(::fstat(target.handle(), &info) == 0);
    target.close();
    writeBytes(path_, "new bytes, cut"); // in place: the same file
    const QString journal = journals_.filePath("held.journal");
    writeBytes(journal, "brindavo journal 2\n2147483000\n" + path_.toUtf8() + "\n" +
                            QByteArray::number(oldBytes.size()) + "\n14\n" +
                            QByteArray::number(quint64(info.st_dev)) + " " +
                            QByteArray::number(quint64(info.st_ino)) + "\n0\n" + oldBytes);
    QVERIFY(InPlaceWrite::readJournalHead(readBytes(journal)));
    if (::geteuid() == 0)
        QVERIFY(::chown(QFile::encodeName(journal).constData(), 65534, 65534) == 0);
    QProcess holder; // the other user's writer, holding its journal
    holder.start("flock", {"--exclusive", journal, "sleep", "60"});
    QVERIFY(holder.waitForStarted());
    const auto heldByAnother = [&journal] {
        QFile probe(journal);
        return probe.open(QIODevice::ReadOnly) && ::flock(probe.handle(), LOCK_EX | LOCK_NB) != 0;
    };
    QTRY_VERIFY(heldByAnother());
    QCOMPARE(InPlaceWrite::recover().size(), size_t(0));
    QCOMPARE(readBytes(path_), QByteArray("new bytes, cut"));
    QVERIFY(QFile::exists(journal));
    holder.kill();
    holder.waitForFinished();
}

QTEST_GUILESS_MAIN(InPlaceWriteTest)
#include "tst_inplacewrite.moc"
