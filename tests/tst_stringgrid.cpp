// The string grid: selecting a row by code, mouse and keys, the yellow selected row, and
// editing cells in place.

#include "platform/StringGrid.h"

#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr QRgb yellow = 0xFFFFFF00;

// A grid of `rows` rows and three columns with short texts, so that the right part of
// every cell is background.
void fillGrid(StringGrid& grid, int rows) {
    grid.setColumnCount(3);
    grid.setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 3; ++column)
            grid.setCell(column, row, QString::number(row * 10 + column));
}

// The grid filled as above, on screen at a size that shows about eight rows.
bool showGrid(StringGrid& grid, int rows) {
    fillGrid(grid, rows);
    grid.resize(400, 200);
    grid.show();
    return QTest::qWaitForWindowExposed(&grid);
}

// A point in the right part of a cell, in the coordinates of the whole grid (as grabbed).
QPoint backgroundPointOf(const StringGrid& grid, int column, int row) {
    const QRect cell = grid.visualRect(grid.cells().index(row, column));
    return grid.viewport()->mapTo(&grid, QPoint(cell.right() - 4, cell.center().y()));
}

bool containsColor(const QImage& image, QRgb color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

// The in-place editor, while one is open.
QLineEdit* openEditor(const StringGrid& grid) {
    for (QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

} // namespace

class StringGridTest : public QObject {
    Q_OBJECT

private slots:
    void gridSetSelectedRow_data();
    void gridSetSelectedRow();
    void gridSelectedRowIsShown();
    void gridClickAndKeys();
    void gridPaintsSelectedRowYellow();
    void gridRepaintsRowsSelectedAndLeft();
    void gridReadOnly();
};

void StringGridTest::gridSetSelectedRow_data() {
    QTest::addColumn<bool>("firstColumnHidden");
    QTest::addColumn<int>("expectedColumn");
    QTest::newRow("all columns shown") << false << 0;
    QTest::newRow("first column hidden") << true << 1;
}

void StringGridTest::gridSetSelectedRow() {
    QFETCH(bool, firstColumnHidden);
    QFETCH(int, expectedColumn);

    StringGrid grid;
    fillGrid(grid, 5);
    grid.setColumnVisible(0, !firstColumnHidden);
    QCOMPARE(grid.selectedRow(), -1);

    QSignalSpy selected(&grid, &StringGrid::selectCell);
    grid.setSelectedRow(3);
    QCOMPARE(grid.selectedRow(), 3);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0][0].toInt(), expectedColumn);
    QCOMPARE(selected[0][1].toInt(), 3);

    grid.setSelectedRow(-1);
    QCOMPARE(grid.selectedRow(), -1);
    grid.setSelectedRow(1);
    QCOMPARE(grid.selectedRow(), 1);
    grid.setSelectedRow(5); // past the end: nothing selected
    QCOMPARE(grid.selectedRow(), -1);
}

// Selecting a row scrolls it wholly into view, also when it is selected already and has
// been scrolled away since; selecting the row that is selected announces nothing again,
// but a row that is current without being selected, or is current in a column since
// hidden, is selected anew.
void StringGridTest::gridSelectedRowIsShown() {
    StringGrid grid;
    QVERIFY(showGrid(grid, 200));
    const auto whollyShown = [&grid](int row) {
        const QRect cell = grid.visualRect(grid.cells().index(row, 1));
        return cell.top() >= 0 && cell.bottom() < grid.viewport()->height();
    };
    QSignalSpy selected(&grid, &StringGrid::selectCell);

    grid.setSelectedRow(150);
    QVERIFY(whollyShown(150));
    grid.verticalScrollBar()->setValue(0);
    QVERIFY(!whollyShown(150));
    grid.setSelectedRow(150);
    QVERIFY(whollyShown(150));
    QCOMPARE(grid.selectedRow(), 150);
    QCOMPARE(selected.size(), 1);

    grid.selectionModel()->clearSelection();
    QCOMPARE(grid.selectedRow(), -1);
    grid.setSelectedRow(150);
    QCOMPARE(grid.selectedRow(), 150);

    grid.setColumnVisible(0, false);
    grid.setSelectedRow(150);
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected.last()[0].toInt(), 1);
    QCOMPARE(selected.last()[1].toInt(), 150);

    // The keys still bring the row they move to into view.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid.selectedRow(), 199);
    QVERIFY(whollyShown(199));
}

void StringGridTest::gridClickAndKeys() {
    StringGrid grid;
    QVERIFY(showGrid(grid, 5));

    QSignalSpy selected(&grid, &StringGrid::selectCell);
    const QRect cell = grid.visualRect(grid.cells().index(1, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid.selectedRow(), 1);
    QVERIFY(!selected.isEmpty());
    QCOMPARE(selected.last()[0].toInt(), 2);
    QCOMPARE(selected.last()[1].toInt(), 1);

    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.selectedRow(), 2);
    QCOMPARE(selected.last()[1].toInt(), 2);
}

void StringGridTest::gridPaintsSelectedRowYellow() {
    StringGrid grid;
    fillGrid(grid, 4);
    grid.resize(400, 200);
    grid.show();
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    QTRY_VERIFY(grid.hasFocus());

    QVERIFY(!containsColor(grid.grab().toImage(), yellow));

    grid.setSelectedRow(1);
    const QImage image = grid.grab().toImage();
    for (int column = 0; column < 3; ++column)
        QCOMPARE(image.pixelColor(backgroundPointOf(grid, column, 1)), QColor(255, 255, 0));
    QVERIFY(image.pixel(backgroundPointOf(grid, 0, 2)) != yellow);

    grid.setSelectedRow(-1);
    QVERIFY(!containsColor(grid.grab().toImage(), yellow));
}

// What the window shows once it has repainted, not a fresh drawing of the whole grid: a
// row left yellow or a row selected but not repainted shows here.
QImage shownOnScreen(StringGrid& grid) {
    QCoreApplication::processEvents();
    return grid.screen()->grabWindow(grid.winId()).toImage();
}

void StringGridTest::gridRepaintsRowsSelectedAndLeft() {
    StringGrid grid;
    QVERIFY(showGrid(grid, 30));
    QVERIFY(!containsColor(shownOnScreen(grid), yellow));
    const auto yellowRows = [&grid] {
        const QImage image = shownOnScreen(grid);
        QList<int> rows;
        for (int row = 0; row < grid.rowCount(); ++row) {
            const QPoint point = backgroundPointOf(grid, 1, row);
            if (image.rect().contains(point) && image.pixel(point) == yellow)
                rows.append(row);
        }
        return rows;
    };

    grid.setSelectedRow(1);
    QCOMPARE(yellowRows(), QList<int>{1});
    grid.setSelectedRow(3);
    QCOMPARE(yellowRows(), QList<int>{3});
    grid.setSelectedRow(25); // scrolled to
    QCOMPARE(yellowRows(), QList<int>{25});
    grid.setSelectedRow(24);
    QCOMPARE(yellowRows(), QList<int>{24});
    grid.setSelectedRow(-1);
    QCOMPARE(yellowRows(), QList<int>{});
}

void StringGridTest::gridReadOnly() {
    StringGrid grid;
    QVERIFY(showGrid(grid, 3));
    grid.setSelectedRow(1);

    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    QTest::keyClick(&grid, Qt::Key_F2);
    QVERIFY(!openEditor(grid));

    grid.setReadOnly(false);
    QVERIFY(grid.editTriggers() != QAbstractItemView::NoEditTriggers);
    QSignalSpy done(&grid, &StringGrid::editingDone);
    QTest::keyClick(&grid, Qt::Key_F2);
    QLineEdit* editor = openEditor(grid);
    QVERIFY(editor);
    editor->setText(QStringLiteral("new"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(done.size(), 1); // the item delegate commits from a queued call
    QCOMPARE(done[0][0].toInt(), 0);
    QCOMPARE(done[0][1].toInt(), 1);
    QCOMPARE(grid.cell(0, 1), QStringLiteral("new"));
    QVERIFY(!openEditor(grid));

    grid.setReadOnly(true);
    QTest::keyClick(&grid, Qt::Key_F2);
    QVERIFY(!openEditor(grid));
}

QTEST_MAIN(StringGridTest)
#include "tst_stringgrid.moc"
