// The grid's model of text cells: rows, columns, cells shared with a file's text, and
// the signals views rely on.

#include "platform/TextCellModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <random>

namespace {

// Runs into a base, one a row.
PackedRefs packed(const std::vector<TextRef>& refs) {
    PackedRefs packed(refs.size());
    for (size_t row = 0; row < refs.size(); ++row)
        packed.set(row, refs[row]);
    return packed;
}

} // namespace

class TextCellModelTest : public QObject {
    Q_OBJECT

private slots:
    void cellModelRows();
    void cellModelRemoveRow();
    void cellModelSetColumnCells();
    void cellModelResetRows();
    void cellModelLongCell();
    void cellModelRepeatedSetCell();
    void cellsOfEveryLengthKeepTheirRows();
};

void TextCellModelTest::cellModelRows() {
    TextCellModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCount(2);
    model.setRowCount(3);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    model.setCell(0, 0, u"a");
    model.setCell(1, 2, u"z");
    QCOMPARE(model.cell(0, 0), u"a");
    QCOMPARE(model.cell(1, 2), u"z");
    QCOMPARE(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("z"));
    QVERIFY(model.cell(1, 0).isEmpty());

    model.setRowCount(5);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.cell(1, 2), u"z");
    QVERIFY(model.cell(1, 4).isEmpty());

    model.setRowCount(2);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.cell(0, 0), u"a");
    QVERIFY(model.cell(1, 2).isEmpty()); // out of range now

    // Rows that come back after a shrink start empty, not with their old texts.
    model.setRowCount(3);
    QVERIFY(model.cell(1, 2).isEmpty());

    QVERIFY(model.setData(model.index(1, 1), QStringLiteral("edited"), Qt::EditRole));
    QCOMPARE(model.cell(1, 1), u"edited");
    model.setCell(1, 1, u"");
    QVERIFY(model.cell(1, 1).isEmpty());
}

void TextCellModelTest::cellModelRemoveRow() {
    TextCellModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCount(2);
    model.setRowCount(4);
    const QByteArray base = "abcd";
    model.setColumnCells(0, base, packed({{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    for (int row = 0; row < 4; ++row)
        model.setCell(1, row, QString(QChar(u'A' + row)));

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.removeRow(1);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(model.rowCount(), 3);
    QStringList rows;
    for (int row = 0; row < 3; ++row)
        rows << model.cell(0, row) + model.cell(1, row);
    QCOMPARE(rows, (QStringList{"aA", "cC", "dD"}));

    model.removeRow(3);
    model.removeRow(-1);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(removed.size(), 1);
}

void TextCellModelTest::cellModelSetColumnCells() {
    TextCellModel model;
    model.setColumnCount(2);
    model.setRowCount(3);
    model.setCell(0, 0, u"old");
    model.setCell(1, 0, u"other");

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QByteArray base = "applebanana";
    // One ref fewer than rows: the last row is left empty.
    model.setColumnCells(0, base, packed({{0, 5}, {5, 6}}));

    QCOMPARE(changed.size(), 1);
    const auto topLeft = changed[0][0].value<QModelIndex>();
    const auto bottomRight = changed[0][1].value<QModelIndex>();
    QCOMPARE(topLeft, model.index(0, 0));
    QCOMPARE(bottomRight, model.index(2, 0));

    QCOMPARE(model.cell(0, 0), u"apple");
    QCOMPARE(model.cell(0, 1), u"banana");
    QVERIFY(model.cell(0, 2).isEmpty());
    QCOMPARE(model.cell(1, 0), u"other");

    // A cell set afterwards lies beside the shared text without disturbing it.
    model.setCell(0, 1, u"cherry");
    QCOMPARE(model.cell(0, 0), u"apple");
    QCOMPARE(model.cell(0, 1), u"cherry");
}

void TextCellModelTest::cellModelResetRows() {
    TextCellModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCount(3);
    model.setRowCount(5);
    model.setCell(2, 4, u"gone");

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QByteArray base = "Apple52Pear57";
    model.resetRows(2, base, {packed({{0, 5}, {7, 4}}), packed({{5, 2}, {11, 2}})});
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.cell(0, 0), u"Apple");
    QCOMPARE(model.cell(1, 0), u"52");
    QCOMPARE(model.cell(0, 1), u"Pear");
    QCOMPARE(model.cell(1, 1), u"57");
    QVERIFY(model.cell(2, 0).isEmpty());
    QVERIFY(model.cell(2, 1).isEmpty());
}

void TextCellModelTest::cellModelLongCell() {
    TextCellModel model;
    model.setColumnCount(1);
    model.setRowCount(1);
    const QString text = QString(999, u'x') + QStringLiteral("yz") + QString(1500, u'w');
    model.setCell(0, 0, text);
    const QModelIndex index = model.index(0, 0);
    const QString shown = model.data(index, Qt::DisplayRole).toString();
    QCOMPARE(shown.size(), 1000);
    QCOMPARE(shown, text.first(1000));
    QCOMPARE(model.data(index, Qt::EditRole).toString(), text);
    QCOMPARE(model.cell(0, 0), text);
}

void TextCellModelTest::cellModelRepeatedSetCell() {
    TextCellModel model;
    model.setColumnCount(2);
    model.setRowCount(2);
    model.setCell(0, 1, u"neighbour");
    for (int i = 0; i < 20000; ++i)
        model.setCell(0, 0, QString::number(i));
    QCOMPARE(model.cell(0, 0), u"19999");
    QCOMPARE(model.cell(0, 1), u"neighbour");
}

// A cell's length is kept in one byte up to 254 and beside it from 255 on: rows that come
// and go must carry both kinds with them, from the shared text and from the column's own.
void TextCellModelTest::cellsOfEveryLengthKeepTheirRows() {
    const QList<qsizetype> lengths{0, 1, 254, 255, 256, 300, 70000, 5};
    QByteArray base;
    std::vector<TextRef> refs;
    QStringList expected;
    for (qsizetype i = 0; i < lengths.size(); ++i) {
        const QByteArray text(lengths[i], char('a' + i));
        refs.push_back({quint32(base.size()), quint32(text.size())});
        base += text;
        expected << QString::fromLatin1(text);
    }
    TextCellModel model;
    model.setColumnCount(1);
    model.resetRows(int(refs.size()), base, {packed(refs)});
    std::mt19937 random(7);
    const auto pick = [&random](qsizetype count) {
        return int(std::uniform_int_distribution<qsizetype>(0, count - 1)(random));
    };
    for (int step = 0; step < 300; ++step) {
        const int row = pick(expected.size() + 1);
        switch (pick(3)) {
        case 0:
            model.insertRow(row);
            expected.insert(row, QString());
            break;
        case 1:
            if (row < expected.size() && expected.size() > 1) {
                model.removeRow(row);
                expected.remove(row);
            }
            break;
        default:
            if (row < expected.size()) {
                const QString text(lengths[pick(lengths.size())], QChar(u'A' + step % 26));
                model.setCell(0, row, text);
                expected[row] = text;
            }
        }
        QCOMPARE(model.rowCount(), expected.size());
        for (int r = 0; r < model.rowCount(); ++r)
            QCOMPARE(model.cell(0, r), expected[r]);
    }
}

QTEST_MAIN(TextCellModelTest)
#include "tst_textcellmodel.moc"
