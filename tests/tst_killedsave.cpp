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
#include "platform/IniFile.h"
#include "platform/TextLines.h"
#include "support/Bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

enum class Kind { Catalogue, Settings, DayList };

const QByteArray settingsBefore =
    "; kept by hand\r\n[Calories]\r\nweight_in_kg=60\r\nheight=170\r\n";

// Large enough that a kill at a random moment often lands inside the write.
std::vector<QByteArray> catalogueCells(int version) {
    std::vector<QByteArray> cells;
    const int rows = 150000;
    cells.reserve(size_t(rows) * ProductListFile::fieldCount);
    for (int row = 0; row < rows; ++row) {
        cells.push_back(QByteArray("Food ") + QByteArray::number(row) + " version " +
                        QByteArray::number(version));
        for (int field = 1; field < ProductListFile::fieldCount; ++field)
            cells.push_back(QByteArray::number(row % 500 + field + version));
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
        static const std::vector<QByteArray> versions[] = {catalogueCells(1), catalogueCells(2)};
        const std::vector<QByteArray>& cells = versions[version - 1];
        const int rows = int(cells.size()) / ProductListFile::fieldCount;
        return TextLines::writeUtf8File(path, [&](QIODevice& file) {
            return ProductListFile::writeText(
                rows,
                [&](int field, int row) {
                    return QByteArrayView(
                        cells[size_t(row) * ProductListFile::fieldCount + size_t(field)]);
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
    return {false, QString()};
}

// Child mode: saves versions 1 and 2 by turns until killed, saying "saved" after the first.
int saveForever(Kind kind, const QString& path) {
    for (int round = 0;; ++round) {
        if (!save(kind, path, 1 + round % 2).ok)
            return 2;
        if (round == 0) {
            std::fputs("saved\n", stdout);
            std::fflush(stdout);
        }
    }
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
    return result.ok ? 0 : 2;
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
    void killInsideTheWriteKeepsTheOldFile();
    void killAtAnyMomentLeavesOneWholeVersion_data();
    void killAtAnyMomentLeavesOneWholeVersion();
};

void KilledSaveTest::killInsideTheWriteKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    writeBytes(path, settingsBefore);
    QProcess child;
    start(child, {"--stop-mid-save", path});
    waitForLine(child, "half");
    kill(child);
    QCOMPARE(readBytes(path), settingsBefore);

    // What the killed save left behind does not stand in the way of the next one.
    QVERIFY(IniFile(path).writeFloat(u"Calories", u"weight_in_kg", 65).ok);
    QVERIFY(readBytes(path).contains("weight_in_kg=65\r\n"));
}

void KilledSaveTest::killAtAnyMomentLeavesOneWholeVersion_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("catalogue") << int(Kind::Catalogue) << "brindavo_en.txt";
    QTest::newRow("settings") << int(Kind::Settings) << "brindavo.ini";
    QTest::newRow("day list") << int(Kind::DayList) << "monday.cal";
}

void KilledSaveTest::killAtAnyMomentLeavesOneWholeVersion() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QByteArrayList versions;
    for (int version : {1, 2}) {
        writeBytes(path, settingsBefore);
        QVERIFY(save(Kind(kind), path, version).ok);
        versions.append(readBytes(path));
    }
    QVERIFY(versions[0] != versions[1]);

    QRandomGenerator delays(12);
    for (int round = 0; round < 12; ++round) {
        QProcess child;
        start(child, {"--save-forever", QString::number(kind), path});
        waitForLine(child, "saved");
        QThread::msleep(delays.bounded(1, 40));
        kill(child);
        const QByteArray left = readBytes(path);
        QVERIFY2(versions.contains(left),
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(left.size())));
    }
}

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], "--stop-mid-save") == 0)
        return stopMidSave(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && qstrcmp(argv[1], "--save-forever") == 0)
        return saveForever(Kind(QByteArray(argv[2]).toInt()), QString::fromLocal8Bit(argv[3]));
    QCoreApplication application(argc, argv);
    KilledSaveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killedsave.moc"
