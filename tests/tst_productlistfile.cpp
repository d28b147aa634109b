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
    QTest::addColumn<FailingDevice::AfterFailure>("after");
    QTest::addColumn<bool>("written");

    const auto add = [](const char* name, const Rows& rows, qint64 room, bool written) {
        QTest::addRow("%s, device stays failed", name)
            << rows << room << FailingDevice::AfterFailure::StaysFailed << written;
        QTest::addRow("%s, device recovers", name)
            << rows << room << FailingDevice::AfterFailure::Recovers << written;
    };
    const Rows small = smallCatalogue();
    const Rows large = largeCatalogue();
    const Rows huge = catalogueWithHugeName();
    const qint64 beforeHugeName = fileText(huge.first(1)).size() + 2;
    QVERIFY(fileText(large).size() > 2 * MiB);

    // The rows where the device has room enough show that a false comes from the failure.
    add("small, room enough", small, fileText(small).size(), true);
    add("small, fails in the first block", small, 20, false);
    add("small, one byte short", small, fileText(small).size() - 1, false);
    add("large, room enough", large, fileText(large).size(), true);
    add("large, fails after a block went out", large, 3 * MiB / 2, false);
    add("large, one byte short", large, fileText(large).size() - 1, false);
    add("huge name, room enough", huge, fileText(huge).size(), true);
    add("huge name, fails inside it", huge, beforeHugeName + MiB, false);
    add("huge name, fails after it", huge, beforeHugeName + 3 * MiB + 3, false);
}

void ProductListFileTest::failingDeviceFailsTheWrite() {
    QFETCH(Rows, rows);
    QFETCH(qint64, room);
    QFETCH(FailingDevice::AfterFailure, after);
    QFETCH(bool, written);
    const QByteArray expected = fileText(rows);
    const auto cell = [&rows](int field, int row) { return QByteArrayView(rows[row][field]); };

    FailingDevice device(room, after);
    QCOMPARE(ProductListFile::writeText(int(rows.size()), cell, device), written);
    QCOMPARE(device.hasFailed(), !written);
    if (written)
        QCOMPARE(device.data(), expected);
    else // and nothing written after the failure
        QVERIFY(expected.startsWith(device.data()));
}

QTEST_MAIN(ProductListFileTest)
#include "tst_productlistfile.moc"
