// Writing a catalogue's text: a device that fails at any point of the write, in the first
// block, after a block went out or inside a field larger than a block, makes the write
// fail.
#include "catalogue/ProductListFile.h"
#include "support/FailingDevice.h"

#include <QTest>

using Rows = QList<QByteArrayList>;

namespace {

constexpr qint64 MiB = 1024 * 1024;

QByteArrayList food(const QByteArray& name, int kcal) {
    return {name, QByteArray::number(kcal), "1.5", "0.2", "12"};
}

Rows smallCatalogue() {
    return {food("Apple", 52), food("Banana", 89), food("Cherry", 50)};
}

// Foods enough for a file of a few write blocks.
Rows largeCatalogue() {
    Rows rows;
    for (int i = 0; i < 60000; ++i)
        rows << food("Generated food number " + QByteArray::number(i), i % 900);
    return rows;
}

// A food whose name alone is larger than a write block, between ordinary foods.
Rows catalogueWithHugeName() {
    return {food("Apple", 52), food(QByteArray(3 * MiB, 'x'), 1), food("Cherry", 50)};
}

// The file's text as the format defines it; the fields here hold no ";" nor line break.
QByteArray fileText(const Rows& rows) {
    QByteArrayList lines;
    for (const QByteArrayList& row : rows)
        lines << row.join(';') + ';';
    return lines.join("\r\n");
}

} // namespace

class ProductListFileTest : public QObject {
    Q_OBJECT

private slots:
    void failingDeviceFailsTheWrite_data();
    void failingDeviceFailsTheWrite();
};

void ProductListFileTest::failingDeviceFailsTheWrite_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<bool>("written");

    const Rows small = smallCatalogue();
    const Rows large = largeCatalogue();
    const Rows huge = catalogueWithHugeName();
    const qint64 beforeHugeName = fileText(huge.first(1)).size() + 2;
    QVERIFY(fileText(large).size() > 2 * MiB);

    // The rows where the device has room enough show that a false comes from the failure.
    QTest::newRow("small, room enough") << small << qint64(fileText(small).size()) << true;
    QTest::newRow("small, fails in the first block") << small << qint64(20) << false;
    QTest::newRow("small, one byte short") << small << fileText(small).size() - 1 << false;
    QTest::newRow("large, room enough") << large << qint64(fileText(large).size()) << true;
    QTest::newRow("large, fails after a block went out") << large << 3 * MiB / 2 << false;
    QTest::newRow("large, one byte short") << large << fileText(large).size() - 1 << false;
    QTest::newRow("huge name, room enough") << huge << qint64(fileText(huge).size()) << true;
    QTest::newRow("huge name, fails inside it") << huge << beforeHugeName + MiB << false;
    QTest::newRow("huge name, fails after it") << huge << beforeHugeName + 3 * MiB + 3 << false;
}

void ProductListFileTest::failingDeviceFailsTheWrite() {
    QFETCH(Rows, rows);
    QFETCH(qint64, room);
    QFETCH(bool, written);
    const QByteArray expected = fileText(rows);
    const auto cell = [&rows](int field, int row) { return QByteArrayView(rows[row][field]); };

    for (const auto after :
         {FailingDevice::AfterFailure::StaysFailed, FailingDevice::AfterFailure::Recovers}) {
        FailingDevice device(room, after);
        const bool ok = ProductListFile::writeText(int(rows.size()), cell, device);
        QCOMPARE(ok, written);
        QCOMPARE(device.hasFailed(), !written);
        if (written)
            QCOMPARE(device.data(), expected);
        else // nothing written after the failure
            QVERIFY(expected.startsWith(device.data()));
    }
}

QTEST_MAIN(ProductListFileTest)
#include "tst_productlistfile.moc"
