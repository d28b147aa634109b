// Writing a catalogue's text: a device that fails at any point of the write, in the first
// block, after a block went out or inside a field larger than a block, makes the write
// fail.
#include "catalogue/ProductListFile.h"
#include "support/FailingDevice.h"

#include <QBuffer>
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
    void fieldsCutFromOneTextAreWrittenAsTheFormatHasThem_data();
    void fieldsCutFromOneTextAreWrittenAsTheFormatHasThem();
};

// Lines whose fields lie end to end in one text are copied whole; the copy must still
// follow the format wherever the text between or inside the fields is not the format's.
void ProductListFileTest::fieldsCutFromOneTextAreWrittenAsTheFormatHasThem_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("cuts"); // start and length of each field, row by row
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("lines as read")
        << QByteArray("Apple;52;0.3;0.2;14;\r\nPear;57;0.4;0.1;15;")
        << QList<int>{0, 5, 6, 2, 9, 3, 13, 3, 17, 2, 22, 4, 27, 2, 30, 3, 34, 3, 38, 2}
        << QByteArray("Apple;52;0.3;0.2;14;\r\nPear;57;0.4;0.1;15;");
    QTest::newRow("letters beyond ASCII") << QByteArray("Žemuogės, šviežios;32;0.7;0.3;7.7;")
                                          << QList<int>{0, 22, 23, 2, 26, 3, 30, 3, 34, 3}
                                          << QByteArray("Žemuogės, šviežios;32;0.7;0.3;7.7;");
    QTest::newRow("a comma between two fields")
        << QByteArray("Apple,52;0.3;0.2;14;") << QList<int>{0, 5, 6, 2, 9, 3, 13, 3, 17, 2}
        << QByteArray("Apple;52;0.3;0.2;14;");
    QTest::newRow("a line break inside a field")
        << QByteArray("Ap\npl\re;52;0.3;0.2;14;") << QList<int>{0, 7, 8, 2, 11, 3, 15, 3, 19, 2}
        << QByteArray("Ap pl e;52;0.3;0.2;14;");
    QTest::newRow("a semicolon inside a field")
        << QByteArray("A;B;52;0.3;0.2;14;") << QList<int>{0, 3, 4, 2, 7, 3, 11, 3, 15, 2}
        << QByteArray("A,B;52;0.3;0.2;14;");
    QTest::newRow("an empty field")
        << QByteArray("Apple;52;0.3;0.2;;") << QList<int>{0, 5, 6, 2, 9, 3, 13, 3, 17, 0}
        << QByteArray("Apple;52;0.3;0.2;;");
    QTest::newRow("fields out of order")
        << QByteArray("Apple;52;0.3;0.2;14;") << QList<int>{6, 2, 0, 5, 9, 3, 13, 3, 17, 2}
        << QByteArray("52;Apple;0.3;0.2;14;");
}

void ProductListFileTest::fieldsCutFromOneTextAreWrittenAsTheFormatHasThem() {
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, cuts);
    QFETCH(QByteArray, expected);
    const int fields = ProductListFile::fieldCount;
    const auto cell = [&](int field, int row) {
        const qsizetype at = 2 * (qsizetype(row) * fields + field);
        return QByteArrayView(text).sliced(cuts[at], cuts[at + 1]);
    };
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QVERIFY(ProductListFile::writeText(int(cuts.size() / (2 * fields)), cell, device));
    QCOMPARE(device.data(), expected);
}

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
