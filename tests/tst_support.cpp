// The test doubles the other tests rely on: scripted dialogs and a device that fails.

#include "support/FailingDevice.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

// Exercises the scripted dialogs and the failing device directly, through the calls that code
// under test would make. The dialog test queues answers and file names first, calls in mixed
// order, then runs the queues dry. The device test fills ten bytes exactly and writes past them,
// once for each row of its data table.
class SupportTest : public QObject {
    Q_OBJECT

private slots:
    void scriptedDialogs();
    void failingDevice_data();
    void failingDevice();
};

void SupportTest::scriptedDialogs() {
    ScriptedDialogs dialogs;
    // Answers and file names are separate queues, each used from the front. Opening and saving
    // share the second, so the open call gets a.cal and the save call b.cal.
    dialogs.answers << true << false;
    dialogs.fileNames << "/tmp/a.cal"
                      << "/tmp/b.cal";

    QCOMPARE(dialogs.confirm("first?"), true);
    QCOMPARE(dialogs.openFileName("Lists (*.cal)|*.cal"), QStringLiteral("/tmp/a.cal"));
    QCOMPARE(dialogs.confirm("second?"), false);
    QCOMPARE(dialogs.saveFileName("Lists (*.cal)|*.cal"), QStringLiteral("/tmp/b.cal"));
    QVERIFY(dialogs.unexpected.isEmpty());

    // Nothing left: answered No and cancelled, and both noted.
    QCOMPARE(dialogs.confirm("third?"), false);
    QVERIFY(dialogs.openFileName("Text (*.txt)|*.txt").isEmpty());
    QCOMPARE(dialogs.unexpected.size(), 2);
    QVERIFY(dialogs.unexpected[0].contains("third?"));
    QVERIFY(dialogs.unexpected[1].contains("Text (*.txt)|*.txt"));

    QCOMPARE(dialogs.questions, (QStringList{"first?", "second?", "third?"}));
    // Two open calls and one save call make three, the cancelled one included.
    QCOMPARE(dialogs.filters.size(), 3);

    dialogs.showMessage("saved");
    dialogs.showError("broken");
    QCOMPARE(dialogs.messages, QStringList{"saved"});
    QCOMPARE(dialogs.errors, QStringList{"broken"});
}

void SupportTest::failingDevice_data() {
    QTest::addColumn<bool>("recovers");
    QTest::newRow("stays failed") << false;
    QTest::newRow("recovers") << true;
}

void SupportTest::failingDevice() {
    QFETCH(bool, recovers);
    FailingDevice device(10, recovers ? FailingDevice::AfterFailure::Recovers
                                      : FailingDevice::AfterFailure::StaysFailed);
    QVERIFY(device.isWritable());
    QCOMPARE(device.write("12345678"), 8);
    QCOMPARE(device.write("90"), 2); // just fits
    QVERIFY(!device.hasFailed());
    QCOMPARE(device.write("x"), -1);
    QVERIFY(device.hasFailed());
    QCOMPARE(device.errorString(), QStringLiteral("No space left on device"));
    // The refused "x" leaves no trace in the data. A recovered device takes "yz" although ten
    // bytes are already held, ending with twelve.
    QCOMPARE(device.write("yz"), recovers ? 2 : -1);
    QCOMPARE(device.data(), recovers ? QByteArray("1234567890yz") : QByteArray("1234567890"));
}

QTEST_MAIN(SupportTest)
#include "tst_support.moc"
