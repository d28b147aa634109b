// A save killed with SIGKILL, the one end no program can clean up after: the file holds the
// old bytes or the new ones, whole, never a mix. The saves run in a child process (this
// program started again with a mode argument) that the test kills.
//
// The guarantee is killInsideTheWriteKeepsTheOldFile: the kill comes, every time, while half
// of the new bytes lie on disk, inside the atomic write that every kind of file is saved
// through. The rounds of killAtAnyMomentLeavesOneWholeVersion kill each kind's own save at
// moments drawn at random and look for a whole file after each; they only land inside a
// write by chance (seldom for the small settings file), so a save that wrote in place could
// still pass them.

#include "catalogue/ProductListFile.h"
#include "intake/DayListFile.h"
#include "platform/FileIO.h"
#include "platform/InPlaceWrite.h"
#include "platform/IniFile.h"
#include "platform/TextLines.h"
#include "support/Bytes.h"
#include "support/UnwritableFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDevice>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <charconv>
#include <cstdio>
#include <optional>

namespace {

enum class Kind { Catalogue, Settings, DayList };

const QByteArray settingsBefore =
    "; kept by hand\r\n[Calories]\r\nweight_in_kg=60\r\nheight=170\r\n";

// Large enough that a kill at a random moment often lands inside the write. The cells lie
// end to end in one buffer: each child makes both versions as it starts, and a million
// small allocations would take longer than the saves the test is about.
struct CatalogueCells {
    QByteArray bytes;
    std::vector<qsizetype> ends;
    QByteArrayView cell(size_t index) const {
        const qsizetype begin = index == 0 ? 0 : ends[index - 1];
        return QByteArrayView(bytes).sliced(begin, ends[index] - begin);
    }
};

void appendNumber(QByteArray& bytes, int number) {
    char digits[12];
    bytes.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
}

CatalogueCells catalogueCells(int version) {
    CatalogueCells cells;
    const int rows = 150000;
    cells.ends.reserve(size_t(rows) * ProductListFile::fieldCount);
    cells.bytes.reserve(rows * 40);
    for (int row = 0; row < rows; ++row) {
        cells.bytes.append("Food ");
        appendNumber(cells.bytes, row);
        cells.bytes.append(" version ");
        appendNumber(cells.bytes, version);
        cells.ends.push_back(cells.bytes.size());
        for (int field = 1; field < ProductListFile::fieldCount; ++field) {
            appendNumber(cells.bytes, row % 500 + field + version);
            cells.ends.push_back(cells.bytes.size());
        }
    }
    return cells;
}

std::vector<DayListFile::Row> dayRows(int version) {
    std::vector<DayListFile::Row> rows;
    for (int row = 0; row < 20000; ++row)
        rows.push_back({QStringLiteral("Bagel %1").arg(version), QString::number(row), "250", "100",
                        QString::number(version)});
    return rows;
}

// Each save as the program makes it for that kind of file.
FileIO::WriteResult save(Kind kind, const QString& path, int version) {
    switch (kind) {
    case Kind::Catalogue: {
        // Made once, so that a save loop spends its time writing.
        static const CatalogueCells versions[] = {catalogueCells(1), catalogueCells(2)};
        const CatalogueCells& cells = versions[version - 1];
        const int rows = int(cells.ends.size()) / ProductListFile::fieldCount;
        return TextLines::writeUtf8File(path, [&](QIODevice& file) {
            return ProductListFile::writeText(
                rows,
                [&](int field, int row) {
                    return cells.cell(size_t(row) * ProductListFile::fieldCount + size_t(field));
                },
                file);
        });
    }
    case Kind::Settings:
        return IniFile(path).writeFloat(u"Calories", u"weight_in_kg", 70 + version * 0.25);
    case Kind::DayList: {
        static const QByteArray versions[] = {DayListFile::text(dayRows(1)),
                                              DayListFile::text(dayRows(2))};
        return FileIO::writeAtomically(path, versions[version - 1]);
    }
    }
    return FileIO::WriteResult::failure(QString());
}

// Child mode: saves versions 1 and 2 by turns until killed, saying "saved" after the first.
// In place: in a folder that cannot hold a temporary file, as a user who may change the
// files but not add any.
int saveForever(Kind kind, const QString& path, bool inPlace) {
    std::optional<UnwritableFolder> readOnly;
    if (inPlace)
        readOnly.emplace(QFileInfo(path).absolutePath());
    for (int round = 0;; ++round) {
        if (!save(kind, path, 1 + round % 2).ok())
            return 2;
        if (round == 0) {
            std::fputs("saved\n", stdout);
            std::fflush(stdout);
        }
    }
}

// Writes half of the bytes, says "half", and waits to be killed; or, told to stop at the
// sync, writes all of them, syncs, says "synced" and waits there.
class StoppingDisk : public InPlaceWrite::Disk {
public:
    explicit StoppingDisk(bool atSync = false) : atSync_(atSync) {}
    bool open(const QString& path) override { return real_->open(path); }
    qint64 size() override { return real_->size(); }
    bool read(qint64 offset, char* into, qint64 length) override {
        return real_->read(offset, into, length);
    }
    bool reserve(qint64 from, qint64 to) override { return real_->reserve(from, to); }
    bool writeAt(qint64 offset, QByteArrayView bytes) override {
        if (atSync_)
            return real_->writeAt(offset, bytes);
        if (!real_->writeAt(offset, bytes.first(bytes.size() / 2)) || !real_->sync())
            return false;
        stop("half");
        return false;
    }
    bool truncate(qint64 length) override { return real_->truncate(length); }
    bool sync() override {
        if (!real_->sync())
            return false;
        if (atSync_)
            stop("synced");
        return true;
    }
    QString error() const override { return real_->error(); }

private:
    static void stop(const char* said) {
        std::printf("%s\n", said);
        std::fflush(stdout);
        QThread::sleep(600);
    }

    std::unique_ptr<InPlaceWrite::Disk> real_ = InPlaceWrite::realDisk();
    bool atSync_;
};

const QByteArray inPlaceNew(4 << 20, 'n');

// Child mode: writes half of a new file in place, says "half", and waits to be killed; or all
// of it, saying "synced" once it is on disk.
int stopMidInPlace(const QString& path, bool atSync) {
    StoppingDisk disk(atSync);
    return InPlaceWrite::write(path, inPlaceNew, disk).ok() ? 0 : 2;
}

// Child mode: writes half of a new file, says "half", and waits to be killed.
int stopMidSave(const QString& path) {
    const QByteArray bytes(4 << 20, 'n');
    const FileIO::WriteResult result = FileIO::writeAtomically(path, [&](QIODevice& file) {
        // On disk, so that the file beside the target really holds half a save.
        auto* onDisk = qobject_cast<QFileDevice*>(&file);
        if (file.write(bytes.first(bytes.size() / 2)) != bytes.size() / 2 || !onDisk ||
            !onDisk->flush())
            return false;
        std::fputs("half\n", stdout);
        std::fflush(stdout);
        QThread::sleep(600);
        return false;
    });
    return result.ok() ? 0 : 2;
}

void start(QProcess& child, const QStringList& arguments) {
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(child.waitForStarted());
}

void waitForLine(QProcess& child, const QByteArray& line) {
    QByteArray said;
    while (!said.contains(line)) {
        QVERIFY2(child.waitForReadyRead(60000), said.constData());
        said += child.readAllStandardOutput();
    }
}

void kill(QProcess& child) {
    child.kill(); // SIGKILL
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
}

} // namespace

class KilledSaveTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void killInsideTheWriteKeepsTheOldFile();
    void killAtAnyMomentLeavesOneWholeVersion_data();
    void killAtAnyMomentLeavesOneWholeVersion();
    void killInsideAnInPlaceWriteIsPutBackAtStart();
    void journalOfARunningWriterIsLeftAlone();
    void journalWhoseProcessIdIsTakenIsPutBack();
    void journalPutsBackOnlyTheFileAsItsWriteLeftIt_data();
    void journalPutsBackOnlyTheFileAsItsWriteLeftIt();

private:
    // A write in place of `before`'s file killed at the moment given, and what the kill left.
    QString killedInPlace(QTemporaryDir& dir, const QByteArray& before, const char* mode,
                          const QByteArray& said);

    QTemporaryDir journals_;
};

// The children may act as another user; the journals are open to them.
void KilledSaveTest::initTestCase() {
    QVERIFY(QFile::setPermissions(journals_.path(), QFile::Permissions(0x7777)));
    InPlaceWrite::setJournalFolder(journals_.path());
}

void KilledSaveTest::killInsideTheWriteKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    writeBytes(path, settingsBefore);
    QProcess child;
    start(child, {"--stop-mid-save", path, journals_.path()});
    waitForLine(child, "half");
    kill(child);
    QCOMPARE(readBytes(path), settingsBefore);

    // What the killed save left behind does not stand in the way of the next one.
    QVERIFY(IniFile(path).writeFloat(u"Calories", u"weight_in_kg", 65).ok());
    QVERIFY(readBytes(path).contains("weight_in_kg=65\r\n"));
}

void KilledSaveTest::killAtAnyMomentLeavesOneWholeVersion_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("catalogue") << int(Kind::Catalogue) << "brindavo_en.txt" << false;
    QTest::newRow("settings") << int(Kind::Settings) << "brindavo.ini" << false;
    QTest::newRow("day list") << int(Kind::DayList) << "monday.cal" << false;
    QTest::newRow("catalogue, in place") << int(Kind::Catalogue) << "brindavo_en.txt" << true;
    QTest::newRow("settings, in place") << int(Kind::Settings) << "brindavo.ini" << true;
    QTest::newRow("day list, in place") << int(Kind::DayList) << "monday.cal" << true;
}

// A journal left by a kill, its writer's process id given to another process that runs, as
// after a reboot: a journal is known by the lock its writer holds, not by that number.
void giveJournalsTo(const QString& folder, qint64 pid) {
    for (const QString& name : QDir(folder).entryList({"*.journal"}, QDir::Files)) {
        QByteArray bytes = readBytes(QDir(folder).filePath(name));
        const qsizetype start = bytes.indexOf('\n') + 1;
        bytes.replace(start, bytes.indexOf('\n', start) - start, QByteArray::number(pid));
        writeBytes(QDir(folder).filePath(name), bytes);
    }
}

// The file as left, once the next start has put back what a write in place cut off left.
QByteArray leftAfterRecovery(const QString& path) {
    for (const InPlaceWrite::Restored& restored : InPlaceWrite::recover())
        if (!restored.result.ok())
            qWarning("not put back: %s", qPrintable(restored.result.error));
    return readBytes(path);
}

// A kill at the worst moment of a write in place: half of the new bytes over the old ones.
// The journal puts the old file back at the next start.
void KilledSaveTest::killInsideAnInPlaceWriteIsPutBackAtStart() {
    QTemporaryDir dir;
    const QByteArray before = QByteArray("Apple;52;;;;\r\n").repeated(100000);
    const QString path = killedInPlace(dir, before, "--stop-mid-in-place", "half");
    QVERIFY(readBytes(path) != before);
    QCOMPARE(leftAfterRecovery(path), before);
    QCOMPARE(QDir(journals_.path()).entryList(QDir::Files), QStringList());
}

QString KilledSaveTest::killedInPlace(QTemporaryDir& dir, const QByteArray& before,
                                      const char* mode, const QByteArray& said) {
    const QString path = dir.filePath("brindavo_en.txt");
    writeBytes(path, before);
    QProcess child;
    start(child, {mode, path, journals_.path()});
    waitForLine(child, said);
    kill(child);
    return path;
}

QStringList journalsIn(const QString& folder) {
    return QDir(folder).entryList({"*.journal"}, QDir::Files);
}

// A write in place under way in another process: its journal is locked, and nobody else's to
// put back, until that process ends.
void KilledSaveTest::journalOfARunningWriterIsLeftAlone() {
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo_en.txt");
    const QByteArray before = QByteArray("Apple;52;;;;\r\n").repeated(100000);
    writeBytes(path, before);
    QProcess child;
    start(child, {"--stop-mid-in-place", path, journals_.path()});
    waitForLine(child, "half");
    QCOMPARE(InPlaceWrite::recover().size(), size_t(0));
    QCOMPARE(journalsIn(journals_.path()).size(), 1);
    kill(child);
    QCOMPARE(leftAfterRecovery(path), before);
}

// The killed writer's process id is taken by another running process, as after a reboot: the
// journal is put back all the same, since nothing holds it.
void KilledSaveTest::journalWhoseProcessIdIsTakenIsPutBack() {
    QTemporaryDir dir;
    const QByteArray before = QByteArray("Apple;52;;;;\r\n").repeated(100000);
    const QString path = killedInPlace(dir, before, "--stop-mid-in-place", "half");
    QProcess other; // an unrelated process, alive
    other.start("sleep", {"60"});
    QVERIFY(other.waitForStarted());
    const QString journal = journals_.filePath(journalsIn(journals_.path()).value(0));
    QByteArray bytes = readBytes(journal);
    const qsizetype pidStart = bytes.indexOf('\n') + 1;
    bytes.replace(pidStart, bytes.indexOf('\n', pidStart) - pidStart,
                  QByteArray::number(other.processId()));
    writeBytes(journal, bytes);
    QCOMPARE(InPlaceWrite::readJournalHead(readBytes(journal))->writer, other.processId());
    QCOMPARE(leftAfterRecovery(path), before);
    QCOMPARE(journalsIn(journals_.path()), QStringList());
    other.kill();
    other.waitForFinished();
}

void KilledSaveTest::journalPutsBackOnlyTheFileAsItsWriteLeftIt_data() {
    QTest::addColumn<QString>("since"); // what became of the file after the kill
    QTest::addColumn<int>("outcome");   // -1: nothing to tell
    QTest::newRow("left as cut") << "" << int(InPlaceWrite::Restored::Outcome::PutBack);
    QTest::newRow("saved again in place")
        << "written" << int(InPlaceWrite::Restored::Outcome::SavedSince);
    QTest::newRow("saved again, replaced")
        << "replaced" << int(InPlaceWrite::Restored::Outcome::SavedSince);
    QTest::newRow("grown by a line")
        << "appended" << int(InPlaceWrite::Restored::Outcome::SavedSince);
    QTest::newRow("cut short since")
        << "truncated" << int(InPlaceWrite::Restored::Outcome::SavedSince);
    QTest::newRow("copied over as it was cut")
        << "copied" << int(InPlaceWrite::Restored::Outcome::SavedSince);
    QTest::newRow("gone") << "removed" << int(InPlaceWrite::Restored::Outcome::Gone);
    QTest::newRow("written whole") << "whole" << -1;
}

// A journal restores its own file as the write left it, and nothing else: a file saved
// again since (in place or replaced) or gone keeps what it is, the old bytes kept aside and
// told once; a write that went through keeps its new bytes without a word.
void KilledSaveTest::journalPutsBackOnlyTheFileAsItsWriteLeftIt() {
    QFETCH(QString, since);
    QFETCH(int, outcome);
    QTemporaryDir dir;
    const QByteArray before = QByteArray("Apple;52;;;;\r\n").repeated(100000);
    const QString path = since == "whole"
                             ? killedInPlace(dir, before, "--stop-in-place-at-sync", "synced")
                             : killedInPlace(dir, before, "--stop-mid-in-place", "half");
    const QByteArray later = "Saved later;1;;;;";
    if (since == "written") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write(later);
    } else if (since == "replaced") { // through a file beside it, as a writable folder allows
        QVERIFY(FileIO::writeAtomically(path, before.left(before.size() / 2) + later).ok());
    } else if (since == "truncated") {
        QVERIFY(QFile::resize(path, QFileInfo(path).size() - 1000));
    } else if (since == "copied") { // the same bytes, but another file in its place
        writeBytes(path + ".copy", readBytes(path));
        QCOMPARE(::rename(QFile::encodeName(path + ".copy").constData(),
                          QFile::encodeName(path).constData()),
                 0);
    } else if (since == "appended") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(later);
    } else if (since == "removed") {
        QVERIFY(QFile::remove(path));
    }
    const QByteArray left = QFile::exists(path) ? readBytes(path) : QByteArray();
    const std::vector<InPlaceWrite::Restored> restored = InPlaceWrite::recover();
    QCOMPARE(journalsIn(journals_.path()), QStringList());
    QVERIFY(InPlaceWrite::recover().empty()); // told once
    if (outcome < 0) {
        QVERIFY(restored.empty());
        QCOMPARE(readBytes(path), inPlaceNew);
        return;
    }
    QCOMPARE(restored.size(), size_t(1));
    QCOMPARE(int(restored[0].outcome), outcome);
    QVERIFY2(restored[0].result.ok(), qPrintable(restored[0].result.error));
    if (InPlaceWrite::Restored::Outcome(outcome) == InPlaceWrite::Restored::Outcome::PutBack) {
        QCOMPARE(readBytes(path), before);
        return;
    }
    QCOMPARE(readBytes(restored[0].keptCopy), before);
    if (since != "removed")
        QCOMPARE(readBytes(path), left); // left as it stood
    else
        QVERIFY(!QFile::exists(path));
}

// The rounds are few here; scripts/soak-saves.sh runs many more (BRINDAVO_KILL_ROUNDS).
void KilledSaveTest::killAtAnyMomentLeavesOneWholeVersion() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(bool, inPlace);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QByteArrayList versions;
    QElapsedTimer oneSave;
    for (int version : {1, 2}) {
        writeBytes(path, settingsBefore);
        oneSave.start();
        QVERIFY(save(Kind(kind), path, version).ok());
        versions.append(readBytes(path));
    }
    QVERIFY(versions[0] != versions[1]);
    // Kills spread over the next two saves, wherever their time goes.
    const int latest = int(std::max<qint64>(40, 2 * oneSave.elapsed()));

    QRandomGenerator delays(12);
    int putBackRounds = 0;
    QProcess other; // takes the killed writers' process ids
    other.start("sleep", {"600"});
    QVERIFY(other.waitForStarted());
    const int rounds = qEnvironmentVariableIntValue("BRINDAVO_KILL_ROUNDS");
    for (int round = 0; round < (rounds > 0 ? rounds : 12); ++round) {
        QProcess child;
        start(child, {inPlace ? "--save-in-place-forever" : "--save-forever", QString::number(kind),
                      path, journals_.path()});
        waitForLine(child, "saved");
        QThread::msleep(delays.bounded(1, latest));
        kill(child);
        const bool journalLeft = !QDir(journals_.path()).entryList(QDir::Files).isEmpty();
        putBackRounds += journalLeft;
        giveJournalsTo(journals_.path(), other.processId());
        const QByteArray left = leftAfterRecovery(path);
        QVERIFY2(versions.contains(left),
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(left.size())));
    }
    other.kill();
    other.waitForFinished();
    if (rounds > 0)
        qInfo("%d rounds, %d of them cut a write in place off", rounds, putBackRounds);
    QFile::setPermissions(dir.path(), QFile::Permissions(0x7700)); // as the child left it
}

// Each mode's last argument is the journal folder.
int runChild(int argc, char* argv[]) {
    InPlaceWrite::setJournalFolder(QString::fromLocal8Bit(argv[argc - 1]));
    const QByteArray mode = argv[1];
    const QString path = QString::fromLocal8Bit(argv[argc == 5 ? 3 : 2]);
    if (mode == "--stop-mid-save")
        return stopMidSave(path);
    if (mode == "--stop-mid-in-place" || mode == "--stop-in-place-at-sync")
        return stopMidInPlace(path, mode == "--stop-in-place-at-sync");
    return saveForever(Kind(QByteArray(argv[2]).toInt()), path, mode == "--save-in-place-forever");
}

int main(int argc, char* argv[]) {
    if (argc >= 4 && QByteArray(argv[1]).startsWith("--"))
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    KilledSaveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killedsave.moc"
