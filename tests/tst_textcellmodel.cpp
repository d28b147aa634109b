// The grid's model of text cells: rows, columns, cells shared with a file's text, and
// the signals views rely on.

#include "platform/FieldLines.h"
#include "platform/TextCellModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <random>

namespace {

// Runs into a base, one a row.
PackedRefs packed(const std::vector<TextRef>& refs) {
    // Sized up front because each ref is then set by its row index. A ref is {start, length} in
    // bytes of the base, and its place in the list is its row.
    PackedRefs packed(refs.size());
    for (size_t row = 0; row < refs.size(); ++row)
        packed.set(row, refs[row]);
    return packed;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot it is named after. The tests build their own models, so none depends on
// another having run first.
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
    void uncutLinesShowAsTheirFields_data();
    void uncutLinesShowAsTheirFields();
    void derivedCellsFollowTheirSource();
};

// Grows, shrinks and regrows one model, checking after each step that the surviving cells keep
// their texts and that any other cell reads as empty.
void TextCellModelTest::cellModelRows() {
    TextCellModel model;
    // Attached while the model is still empty, so that the signals of every later change are
    // checked too; in this mode a broken model rule fails the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCount(2);
    model.setRowCount(3);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    model.setCell(0, 0, u"a");
    model.setCell(1, 2, u"z");
    QCOMPARE(model.cell(0, 0), u"a");
    QCOMPARE(model.cell(1, 2), u"z");
    // Cells are addressed by column then row, model indexes by row then column: cell(1, 2) and
    // index(2, 1) are the same cell.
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
    // Setting an empty text is how a cell is cleared; the row itself stays.
    model.setCell(1, 1, u"");
    QVERIFY(model.cell(1, 1).isEmpty());
}

// Column 0 takes its texts from a shared base and column 1 holds texts set one by one, so removing
// a row must shift both kinds together.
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
    // Each entry joins both columns of a row. Had only one column moved up, row 1 would read "cB"
    // or "bC" instead of "cC".
    QCOMPARE(rows, (QStringList{"aA", "cC", "dD"}));

    // Row 3 was the last row before the removal and is now one past the end. Like -1 it must be
    // ignored, with neither a signal nor a change in the count.
    model.removeRow(3);
    model.removeRow(-1);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(removed.size(), 1);
}

// Handing a column its cells replaces that whole column, including the earlier "old", and leaves
// the other column alone.
void TextCellModelTest::cellModelSetColumnCells() {
    TextCellModel model;
    model.setColumnCount(2);
    model.setRowCount(3);
    model.setCell(0, 0, u"old");
    model.setCell(1, 0, u"other");

    // Created after the setup calls, so that it counts only the signals of the handover.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QByteArray base = "applebanana";
    // One ref fewer than rows: the last row is left empty.
    model.setColumnCells(0, base, packed({{0, 5}, {5, 6}}));

    // One signal covers the whole column, down to row 2, which got no ref: a view has to repaint
    // that cell as well, since it may have shown a text before.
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

// A reset replaces rows and cells in one step: five rows become two, while the column count stays
// at three.
void TextCellModelTest::cellModelResetRows() {
    TextCellModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCount(3);
    model.setRowCount(5);
    model.setCell(2, 4, u"gone");

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QByteArray base = "Apple52Pear57";
    // One list of refs per column, counted from column 0: row 1 is {7, 4} "Pear" and {11, 2} "57".
    // Column 2 gets no list and must come out empty.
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

// Only the displayed text is shortened. An editor must get the whole text, or committing an edit
// would cut the cell for good.
void TextCellModelTest::cellModelLongCell() {
    TextCellModel model;
    model.setColumnCount(1);
    model.setRowCount(1);
    // The limit falls between two distinct letters: 999 x's and the "y" make up the 1000 shown
    // characters, and "z" is the first one left out. A limit off by one would therefore show.
    const QString text = QString(999, u'x') + QStringLiteral("yz") + QString(1500, u'w');
    model.setCell(0, 0, text);
    const QModelIndex index = model.index(0, 0);
    const QString shown = model.data(index, Qt::DisplayRole).toString();
    QCOMPARE(shown.size(), 1000);
    QCOMPARE(shown, text.first(1000));
    QCOMPARE(model.data(index, Qt::EditRole).toString(), text);
    QCOMPARE(model.cell(0, 0), text);
}

// Rewrites one cell 20,000 times. Whatever the column does with the texts that were replaced, the
// last one must stand and the neighbour in the same column must stay intact.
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
    // Both sides of the step from 254 to 255, an empty cell, and 70000, which is more than sixteen
    // bits can hold.
    const QList<qsizetype> lengths{0, 1, 254, 255, 256, 300, 70000, 5};
    QByteArray base;
    std::vector<TextRef> refs;
    QStringList expected;
    for (qsizetype i = 0; i < lengths.size(); ++i) {
        // Each row has a letter of its own, so a cell that ends up in the wrong row differs even
        // where the lengths agree.
        const QByteArray text(lengths[i], char('a' + i));
        // The ref is taken before the text is appended, so the base's current size is the start:
        // the third text gets {1, 254}, after lengths 0 and 1.
        refs.push_back({quint32(base.size()), quint32(text.size())});
        base += text;
        expected << QString::fromLatin1(text);
    }
    TextCellModel model;
    model.setColumnCount(1);
    model.resetRows(int(refs.size()), base, {packed(refs)});
    // The fixed seed repeats the same steps on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    const auto pick = [&random](qsizetype count) {
        return int(std::uniform_int_distribution<qsizetype>(0, count - 1)(random));
    };
    for (int step = 0; step < 300; ++step) {
        // One past the last row is a possible pick, so that rows are also inserted at the end. The
        // other two cases skip that value.
        const int row = pick(expected.size() + 1);
        switch (pick(3)) {
        case 0:
            model.insertRow(row);
            expected.insert(row, QString());
            break;
        case 1:
            // The last remaining row is never removed, so there is always a cell to compare.
            if (row < expected.size() && expected.size() > 1) {
                model.removeRow(row);
                expected.remove(row);
            }
            break;
        default:
            if (row < expected.size()) {
                // Capitals mark texts set later, lower-case letters those of the shared base.
                const QString text(lengths[pick(lengths.size())], QChar(u'A' + step % 26));
                model.setCell(0, row, text);
                expected[row] = text;
            }
        }
        // All rows are compared after each step, so a failure appears at the step that caused it.
        QCOMPARE(model.rowCount(), expected.size());
        for (int r = 0; r < model.rowCount(); ++r)
            QCOMPARE(model.cell(0, r), expected[r]);
    }
}

namespace {

using Rows = QList<QStringList>;

// Reads through cell() rather than data(), so long texts are not shortened. The result is a list
// of rows, each with its cells in column order.
Rows cellsOf(const TextCellModel& model) {
    Rows rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.cell(column, row);
        rows << cells;
    }
    return rows;
}

// What is done to the model once it holds uncut lines; None leaves it as it is.
enum class Change { None, SetCell, InsertRow, RemoveRow, RowCount, CutElsewhere, CutThenSet };

} // namespace

// Runs each of the seven changes with and without an order, since cutting has to respect the order
// as well: fourteen rows.
void TextCellModelTest::uncutLinesShowAsTheirFields_data() {
    QTest::addColumn<bool>("ordered");
    QTest::addColumn<Change>("change");
    for (const bool ordered : {false, true}) {
        const char* order = ordered ? "in an order" : "as they stand";
        QTest::addRow("%s, shown", order) << ordered << Change::None;
        QTest::addRow("%s, a cell set", order) << ordered << Change::SetCell;
        QTest::addRow("%s, a row inserted", order) << ordered << Change::InsertRow;
        QTest::addRow("%s, a row removed", order) << ordered << Change::RemoveRow;
        QTest::addRow("%s, rows added", order) << ordered << Change::RowCount;
        QTest::addRow("%s, cut elsewhere", order) << ordered << Change::CutElsewhere;
        QTest::addRow("%s, cut elsewhere, then a cell set", order) << ordered << Change::CutThenSet;
    }
}

// Lines shown before their fields are cut: each cell is its field of its row's line, a
// line short of fields has empty cells, and the columns after the lines' fields are empty.
// Whatever changes the cells or the rows first cuts the lines, and nothing shown changes
// but what was changed; cells cut elsewhere and handed over show the same.
void TextCellModelTest::uncutLinesShowAsTheirFields() {
    QFETCH(bool, ordered);
    QFETCH(Change, change);
    // The first line ends in a separator, so its fourth field is empty and its fifth is missing.
    // The second has a sixth field, "extra", beyond the five asked for. The third has separators
    // only.
    const QByteArray base = "Pear;57;0.4;\r\nApple;52;0.3;0.2;14;extra\r\n;;;;;";
    // Spans leave out the line breaks: the first line is bytes 0 to 11, its CR LF is 12 and 13,
    // and the next starts at 14.
    auto spans = std::make_shared<std::vector<TextLines::Span>>(
        std::vector<TextLines::Span>{{0, 12}, {14, 25}, {41, 5}});
    const auto order = std::make_shared<std::vector<size_t>>(std::vector<size_t>{1, 0, 2});
    Rows expected{{"Pear", "57", "0.4", "", "", ""},
                  {"Apple", "52", "0.3", "0.2", "14", ""},
                  {"", "", "", "", "", ""}};
    if (ordered)
        expected.swapItemsAt(0, 1);
    TextCellModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCount(6);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Without an order, row r shows line r. Five fields are asked for in a model of six columns,
    // so the last column has no field behind it.
    model.resetLines(base, spans, ordered ? order : nullptr, 5);
    QCOMPARE(resets.size(), 1);
    QVERIFY(model.holdsUncutLines());
    QCOMPARE(model.data(model.index(ordered ? 0 : 1, 0), Qt::DisplayRole).toString(),
             QStringLiteral("Apple"));
    spans.reset(); // the model keeps its own share

    // Cuts the same lines outside the model, one column at a time. Refs are gathered in row order,
    // so the order must be applied here before they are handed over. It has its own list of spans,
    // because the test has given up its share of the other.
    const auto cutElsewhere = [&] {
        std::vector<PackedRefs> cut;
        const std::vector<TextLines::Span> lines{{0, 12}, {14, 25}, {41, 5}};
        for (int field = 0; field < 5; ++field) {
            std::vector<TextRef> refs;
            for (int row = 0; row < 3; ++row) {
                const TextLines::Span line = lines[ordered ? (*order)[size_t(row)] : size_t(row)];
                TextRef found;
                // Cutting stops after field + 1 fields and each reported ref overwrites the one
                // before, so the last one reported is kept.
                FieldLines::cut(base, line.start, line.start + line.length, field + 1,
                                [&found](int, TextRef ref) { found = ref; });
                refs.push_back(found);
            }
            cut.push_back(packed(refs));
        }
        model.takeCutColumns(base, std::move(cut));
    };
    switch (change) {
    case Change::None:
        break;
    case Change::SetCell:
        model.setCell(1, 2, u"99");
        // Row 2 shows the same line in either order, so this expectation needs no case for the
        // order.
        expected[2][1] = "99";
        break;
    case Change::InsertRow:
        model.insertRow(1);
        expected.insert(1, QStringList(6, QString()));
        break;
    case Change::RemoveRow:
        model.removeRow(0);
        expected.removeFirst();
        break;
    case Change::RowCount:
        model.setRowCount(4);
        expected.append(QStringList(6, QString()));
        break;
    case Change::CutElsewhere:
        cutElsewhere();
        break;
    case Change::CutThenSet:
        cutElsewhere();
        model.setCell(0, 0, u"Quince");
        expected[0][0] = "Quince";
        break;
    }
    // Reading a cell, as done above, must not cut the lines. Each change does, and so does taking
    // over cells cut elsewhere.
    QCOMPARE(model.holdsUncutLines(), change == Change::None);
    QCOMPARE(cellsOf(model), expected);
    // Still the one reset from resetLines: later cutting must not reset the model again, since
    // views lose their selection and current cell on a reset.
    QCOMPARE(resets.size(), 1);
}

// A column made from another: each text of the source is made once, the cell follows a
// change of its source at once and says so to views, its own cells cannot be set, and new
// rules remake every cell.
void TextCellModelTest::derivedCellsFollowTheirSource() {
    TextCellModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCount(2);
    model.setRowCount(4);
    // Four rows but only two distinct texts, a, b, a, a, so the rule should run twice.
    for (int row = 0; row < 4; ++row)
        model.setCell(0, row, row == 1 ? u"b" : u"a");
    int made = 0;
    // The rule gets the source cell as UTF-8 and returns the derived text. It counts its calls in
    // a local variable, which must outlive its use by the model.
    model.deriveColumn(1, 0, [&made](QByteArrayView source) {
        ++made;
        return "<" + source.toByteArray() + ">";
    });
    QCOMPARE(cellsOf(model), (Rows{{"a", "<a>"}, {"b", "<b>"}, {"a", "<a>"}, {"a", "<a>"}}));
    QCOMPARE(made, 2);
    // Kept across the changes below to check that the bytes of a made text stay in place while
    // other cells change.
    const QByteArrayView first = model.cellUtf8(1, 0);
    QCOMPARE(cellsOf(model).size(), 4); // read again: nothing made again
    QCOMPARE(made, 2);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCell(0, 1, u"a");
    // Two signals, in order: the source cell, then the derived cell in the same row.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[1][0].toModelIndex(), model.index(1, 1));
    QCOMPARE(model.cell(1, 1), QStringLiteral("<a>"));
    // Setting a derived cell has no effect; it goes on showing what the rule makes of its source.
    model.setCell(1, 2, u"set by hand");
    QCOMPARE(model.cell(1, 2), QStringLiteral("<a>"));
    QCOMPARE(first, QByteArrayView("<a>")); // still valid while the rules stand

    model.deriveColumn(1, 0, [](QByteArrayView source) { return source.toByteArray() + "!"; });
    // New rules announce the whole derived column, rows 0 to 3, in one range. The view taken
    // earlier is not read after this point, as it was only good under the old rules.
    QCOMPARE(changed.last()[0].toModelIndex(), model.index(0, 1));
    QCOMPARE(changed.last()[1].toModelIndex(), model.index(3, 1));
    QCOMPARE(cellsOf(model), (Rows{{"a", "a!"}, {"a", "a!"}, {"a", "a!"}, {"a", "a!"}}));
}

// Supplies main(), which runs the slots above. The moc file is included after it because a
// Q_OBJECT class declared in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TextCellModelTest)
#include "tst_textcellmodel.moc"
