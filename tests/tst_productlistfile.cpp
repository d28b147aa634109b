// Writing a catalogue's text: a device that fails at any point of the write, in the first
// block, after a block went out or inside a field larger than a block, makes the write
// fail.
#include "catalogue/ProductListFile.h"
#include "support/FailingDevice.h"

#include <QBuffer>
#include <QTest>

#include <algorithm>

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
    void rowsAsTheTableHoldsThemAreWrittenFromIt_data();
    void rowsAsTheTableHoldsThemAreWrittenFromIt();
};

// Rows that still point into a parsed table's text go out straight from it, runs of them
// at a time; rows changed, moved or cut elsewhere must still come out as the format has
// them, in their places.
void ProductListFileTest::rowsAsTheTableHoldsThemAreWrittenFromIt_data() {
    QTest::addColumn<QString>("change");
    for (const char* change :
         {"none", "first row edited", "middle row edited", "last row edited", "rows reversed",
          "middle row removed", "edited name holds a semicolon and a line break"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void ProductListFileTest::rowsAsTheTableHoldsThemAreWrittenFromIt() {
    QFETCH(QString, change);
    const ProductListFile::Table table =
        ProductListFile::parse("Cherry;50;1;0.3;12;\r\nApple;52;0.3;0.2;14;\nBanana;89;1.1;0.3;23;"
                               "\r\nDate;282;2.5;0.4;75;");
    // Row by row, the cells the writer is given: into the table's text, or held apart.
    QList<QList<QByteArrayView>> rows;
    for (int row = 0; row < table.rows; ++row) {
        QList<QByteArrayView> cells;
        for (const auto& field : table.fields)
            cells << QByteArrayView(table.text)
                         .sliced(field[size_t(row)].start, field[size_t(row)].length);
        rows << cells;
    }
    const QByteArray edited = "Edited;1;2;3;4;";
    const QByteArrayList editedCells = edited.split(';');
    const QByteArray odd = "Odd; name\r\n";
    if (change == "first row edited" || change == "middle row edited" ||
        change == "last row edited") {
        const int row = change.startsWith("first") ? 0 : change.startsWith("middle") ? 1 : 3;
        for (int field = 0; field < 5; ++field)
            rows[row][field] = editedCells[field];
    } else if (change == "rows reversed") {
        std::reverse(rows.begin(), rows.end());
    } else if (change == "middle row removed") {
        rows.removeAt(1);
    } else if (change.startsWith("edited name")) {
        rows[2][0] = odd;
    }
    // What the format makes of the cells, one field at a time.
    QByteArrayList lines;
    for (const QList<QByteArrayView>& cells : rows) {
        QByteArray line;
        for (const QByteArrayView cell : cells) {
            QByteArray field = cell.toByteArray();
            field.replace(';', ',').replace('\r', ' ').replace('\n', ' ');
            line += field + ';';
        }
        lines << line;
    }
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QVERIFY(ProductListFile::writeText(
        int(rows.size()), [&](int field, int row) { return rows[row][field]; }, device,
        table.text));
    QCOMPARE(device.data(), lines.join("\r\n"));
}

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
