// Writing a catalogue's text: rows as loaded and rows edited come out as the format has
// them, and a device that fails at any point of the write, in the first block, after a
// block went out, inside a field larger than a block or in a run of loaded rows, makes the
// write fail.
#include "catalogue/ProductListFile.h"
#include "support/FailingDevice.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <random>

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

// A cell the writer is given in place of the loaded one, in the rows written: text held
// apart from the loaded text, as an edit leaves it, or another loaded cell.
struct CellChange {
    int row;
    int field;
    QByteArray text;
    int fromRow = -1; // -1: the text held apart
    int fromField = -1;
};
using CellChanges = QList<CellChange>;

CellChange heldApart(int row, int field, const QByteArray& text) {
    return {row, field, text};
}

CellChange loadedCell(int row, int field, int fromRow, int fromField) {
    return {row, field, QByteArray(), fromRow, fromField};
}

} // namespace

Q_DECLARE_METATYPE(CellChange)

class ProductListFileTest : public QObject {
    Q_OBJECT

private slots:
    void failingDeviceFailsTheWrite_data();
    void failingDeviceFailsTheWrite();
    void rowsAreWrittenAsTheFormatHasThem_data();
    void rowsAreWrittenAsTheFormatHasThem();
    void longFieldsAreCutWholeOnBothCores();
    void twoPartsLoadAsOne_data();
    void twoPartsLoadAsOne();
};

// Rows still as loaded go out straight from the loaded text, runs of them at a time; rows
// edited, moved or removed, and cells taken from elsewhere, must still come out as the
// format has them, in their places.
void ProductListFileTest::rowsAreWrittenAsTheFormatHasThem_data() {
    QTest::addColumn<QByteArray>("loaded"); // a file's text, its lines already in order
    QTest::addColumn<QList<int>>("order");  // the loaded rows written, in the order written
    QTest::addColumn<CellChanges>("changes");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray apple = "Apple;52;0.3;0.2;14;";
    const QByteArray banana = "Banana;89;1.1;0.3;23;";
    const QByteArray cherry = "Cherry;50;1;0.3;12;";
    const auto lines = [](const QByteArrayList& list) { return list.join("\r\n"); };
    const QByteArray three = lines({apple, banana, cherry});
    const QList<int> all = {0, 1, 2};

    QTest::newRow("rows as loaded") << three << all << CellChanges{} << three;
    QTest::newRow("lines ended by LF alone")
        << QByteArray("Apple;52;0.3;0.2;14;\nBanana;89;1.1;0.3;23;\nCherry;50;1;0.3;12;") << all
        << CellChanges{} << three;
    QTest::newRow("letters beyond ASCII")
        << QByteArray("Žemuogės, šviežios;32;0.7;0.3;7.7;") << QList<int>{0} << CellChanges{}
        << QByteArray("Žemuogės, šviežios;32;0.7;0.3;7.7;");
    QTest::newRow("first row's last cell holds a semicolon and a line break")
        << three << all << CellChanges{heldApart(0, 4, "1;4\n")}
        << lines({"Apple;52;0.3;0.2;1,4 ;", banana, cherry});
    QTest::newRow("middle row's name holds a semicolon")
        << three << all << CellChanges{heldApart(1, 0, "Banana; ripe")}
        << lines({apple, "Banana, ripe;89;1.1;0.3;23;", cherry});
    QTest::newRow("last row's name holds line breaks")
        << three << all << CellChanges{heldApart(2, 0, "Cherry\r\nsour\r")}
        << lines({apple, banana, "Cherry  sour ;50;1;0.3;12;"});
    QTest::newRow("middle row edited whole")
        << three << all
        << CellChanges{heldApart(1, 0, "Date"), heldApart(1, 1, "282"), heldApart(1, 2, "2.5"),
                       heldApart(1, 3, "0.4"), heldApart(1, 4, "75")}
        << lines({apple, "Date;282;2.5;0.4;75;", cherry});
    QTest::newRow("a cell emptied") << three << all << CellChanges{heldApart(1, 2, "")}
                                    << lines({apple, "Banana;89;;0.3;23;", cherry});
    QTest::newRow("rows reversed")
        << three << QList<int>{2, 1, 0} << CellChanges{} << lines({cherry, banana, apple});
    QTest::newRow("first row moved to the end")
        << three << QList<int>{1, 2, 0} << CellChanges{} << lines({banana, cherry, apple});
    QTest::newRow("first row removed")
        << three << QList<int>{1, 2} << CellChanges{} << lines({banana, cherry});
    QTest::newRow("middle row removed")
        << three << QList<int>{0, 2} << CellChanges{} << lines({apple, cherry});
    QTest::newRow("last row removed")
        << three << QList<int>{0, 1} << CellChanges{} << lines({apple, banana});
    QTest::newRow("a row written twice")
        << three << QList<int>{0, 0, 1} << CellChanges{} << lines({apple, apple, banana});
    QTest::newRow("two cells of a row swapped")
        << three << all << CellChanges{loadedCell(0, 0, 0, 1), loadedCell(0, 1, 0, 0)}
        << lines({"52;Apple;0.3;0.2;14;", banana, cherry});
    QTest::newRow("a cell from another row") << three << all << CellChanges{loadedCell(1, 4, 0, 4)}
                                             << lines({apple, "Banana;89;1.1;0.3;14;", cherry});
    QTest::newRow("text after the fifth semicolon")
        << QByteArray("Apple;52;0.3;0.2;14;note\r\nBanana;89;1.1;0.3;23;") << QList<int>{0, 1}
        << CellChanges{} << lines({apple, banana});
    QTest::newRow("fields missing")
        << QByteArray("Apple;52\r\nBanana;89;1.1;0.3;23;") << QList<int>{0, 1} << CellChanges{}
        << lines({"Apple;;;;;", banana});
}

void ProductListFileTest::rowsAreWrittenAsTheFormatHasThem() {
    QFETCH(QByteArray, loaded);
    QFETCH(QList<int>, order);
    QFETCH(CellChanges, changes);
    QFETCH(QByteArray, expected);
    const ProductListFile::Table table = ProductListFile::parse(loaded);
    const auto cellOf = [&table](int row, int field) {
        const TextRef ref = table.fields[size_t(field)].at(size_t(row));
        return QByteArrayView(table.text).sliced(ref.start, ref.length);
    };
    QList<QList<QByteArrayView>> rows;
    for (const int row : order) {
        QList<QByteArrayView> cells;
        for (int field = 0; field < ProductListFile::fieldCount; ++field)
            cells << cellOf(row, field);
        rows << cells;
    }
    for (const CellChange& change : changes)
        rows[change.row][change.field] = change.fromRow < 0
                                             ? QByteArrayView(change.text)
                                             : cellOf(change.fromRow, change.fromField);
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QVERIFY(ProductListFile::writeText(
        int(rows.size()), [&](int field, int row) { return rows[row][field]; }, device,
        table.text));
    QCOMPARE(device.data(), expected);
}

// Fields of 255 bytes and more keep their length beside the table's length bytes; each
// core notes those of its own half of a large file.
void ProductListFileTest::longFieldsAreCutWholeOnBothCores() {
    QList<QByteArrayList> rows;
    QByteArray text;
    for (int i = 0; i < 30000; ++i) {
        const bool longOnes = i % 997 == 3;
        const QByteArray number = QByteArray::number(i).rightJustified(5, '0');
        const QByteArrayList fields{
            "Food " + number + (longOnes ? " " + QByteArray(300 + i % 7, 'x') : QByteArray()),
            longOnes ? QByteArray(255, '9') : QByteArray::number(i % 500), "1.5", "0.2",
            longOnes ? QByteArray(70000, '7') : QByteArray("14")};
        rows << fields;
        text += (i ? "\r\n" : "") + fields.join(';') + ';';
    }
    const ProductListFile::Table table = ProductListFile::parse(text);
    QCOMPARE(table.rows, int(rows.size()));
    for (int row = 0; row < table.rows; ++row)
        for (int field = 0; field < ProductListFile::fieldCount; ++field) {
            const TextRef ref = table.fields[size_t(field)].at(size_t(row));
            if (QByteArrayView(table.text).sliced(ref.start, ref.length) != rows[row][field])
                QFAIL(qPrintable(QStringLiteral("row %1, field %2").arg(row).arg(field)));
        }
}

void ProductListFileTest::failingDeviceFailsTheWrite_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<FailingDevice::AfterFailure>("after");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("loaded"); // the rows read from their file, the middle one edited

    const auto add = [](const char* name, const Rows& rows, qint64 room, bool written,
                        bool loaded = false) {
        QTest::addRow("%s, device stays failed", name)
            << rows << room << FailingDevice::AfterFailure::StaysFailed << written << loaded;
        QTest::addRow("%s, device recovers", name)
            << rows << room << FailingDevice::AfterFailure::Recovers << written << loaded;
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
    // Loaded rows go out in runs of their own, around the edited row's block.
    const qint64 firstRun = fileText(small.first(1)).size();
    add("loaded, room enough", small, fileText(small).size(), true, true);
    add("loaded, fails in the first run", small, firstRun / 2, false, true);
    add("loaded, fails in the edited row", small, firstRun + 10, false, true);
    add("loaded, one byte short", small, fileText(small).size() - 1, false, true);
}

void ProductListFileTest::failingDeviceFailsTheWrite() {
    QFETCH(Rows, rows);
    QFETCH(qint64, room);
    QFETCH(FailingDevice::AfterFailure, after);
    QFETCH(bool, written);
    QFETCH(bool, loaded);
    const QByteArray expected = fileText(rows);
    const ProductListFile::Table table =
        loaded ? ProductListFile::parse(expected) : ProductListFile::Table{};
    const auto cell = [&](int field, int row) {
        if (!loaded || row == int(rows.size()) / 2)
            return QByteArrayView(rows[row][field]);
        const TextRef ref = table.fields[size_t(field)].at(size_t(row));
        return QByteArrayView(table.text).sliced(ref.start, ref.length);
    };

    FailingDevice device(room, after);
    QCOMPARE(ProductListFile::writeText(int(rows.size()), cell, device, table.text), written);
    QCOMPARE(device.hasFailed(), !written);
    if (written)
        QCOMPARE(device.data(), expected);
    else // and nothing written after the failure
        QVERIFY(expected.startsWith(device.data()));
}

// Ten thousand foods in order: neighbours are compared two lines apart when a file is first
// looked at, so lines 5 and 6 swapped lie between the pairs compared.
void ProductListFileTest::twoPartsLoadAsOne_data() {
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("lineBreak");
    QTest::addColumn<bool>("looksSorted");
    QTest::addColumn<bool>("reordered");

    QByteArrayList sorted;
    for (int i = 0; i < 10000; ++i)
        sorted << "Food " + QByteArray::number(i).rightJustified(5, '0') + ";" +
                      QByteArray::number(i % 700) + ";1;2;3;";
    QByteArrayList shuffled = sorted;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
    QByteArrayList swapped = sorted;
    swapped.swapItemsAt(5, 6);
    QTest::newRow("shuffled") << shuffled << QByteArray("\r\n") << false << false;
    QTest::newRow("sorted") << sorted << QByteArray("\r\n") << true << false;
    QTest::newRow("sorted, line feeds only") << sorted << QByteArray("\n") << true << false;
    QTest::newRow("sorted but for two neighbours") << swapped << QByteArray("\r\n") << true << true;
}

// A large catalogue loads in two parts, the rows shown between them; together they give
// the foods in order, cell by cell and name by name, a file that only looked sorted
// included.
void ProductListFileTest::twoPartsLoadAsOne() {
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, lineBreak);
    QFETCH(bool, looksSorted);
    QFETCH(bool, reordered);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF" + lines.join(lineBreak));
    file.close();

    ProductListFile::Lines first = ProductListFile::readLines(path);
    QVERIFY(first.read.ok());
    QCOMPARE(qsizetype(first.lines->size()), lines.size());
    QCOMPARE(first.order == nullptr, looksSorted);
    // The names handed over first are those of the rows as they show before the cut: in
    // order, or in the file's order where it only looked sorted; the cut then makes them
    // again only in the new order.
    SearchList shownNames;
    const ProductListFile::Cut namesFirst = ProductListFile::cutNamesFirst(
        first, [&](SearchList names) { shownNames = std::move(names); });
    QByteArrayList shownOrder = lines;
    if (!looksSorted)
        std::sort(shownOrder.begin(), shownOrder.end());
    QCOMPARE(shownNames.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(shownNames.at(i), QString::fromLatin1(shownOrder[i].first(10).toLower()));
    QCOMPARE(namesFirst.searchList.size(), reordered ? lines.size() : 0);
    QCOMPARE(namesFirst.reorder != nullptr, reordered);
    const ProductListFile::Cut second = ProductListFile::cut(std::move(first));
    QCOMPARE(second.reorder != nullptr, reordered);
    if (reordered) {
        QCOMPARE((*second.reorder)[5], size_t(6));
        QCOMPARE((*second.reorder)[6], size_t(5));
    }

    // The foods in order, each line cut at its ";"s; the names lower-cased for the search.
    QByteArrayList expected, names;
    for (int i = 0; i < int(lines.size()); ++i) {
        const QByteArray number = QByteArray::number(i).rightJustified(5, '0');
        expected << "Food " + number << QByteArray::number(i % 700) << "1"
                 << "2"
                 << "3";
        names << "food " + number;
    }
    QByteArrayList cells;
    for (int row = 0; row < second.table.rows; ++row)
        for (const PackedRefs& field : second.table.fields) {
            const TextRef ref = field.at(size_t(row));
            cells << QByteArrayView(second.table.text).sliced(ref.start, ref.length).toByteArray();
        }
    QCOMPARE(cells, expected);
    QCOMPARE(second.searchList.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(second.searchList.at(i), QString::fromLatin1(names[i]));
}

QTEST_MAIN(ProductListFileTest)
#include "tst_productlistfile.moc"
