/*
 * Drives the main window with key presses, clicks and context menus, and reads results from its
 * grid or from an exported file. The constructor starts and shows the window the other methods
 * work on. Exports and loads queue the file name before picking the menu item, since the scripted
 * dialog answers from that queue. A wait that runs out logs a warning and the test goes on.
 */
#include "ShownWindow.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTest>

QByteArray settingsIn(int language) {
    return QByteArray(laterRunSettings) + "language=" + QByteArray::number(language) + "\n";
}

ShownWindow::ShownWindow(const QStringList& foods, int language) {
    fx.writeSettings(settingsIn(language));
    fx.writeList(language, foods);
    form = &fx.start();
    // Set after start(), to replace the 1881 that the settings file carries.
    fx.probe().need() = 2000;
    form->show();
    if (!QTest::qWaitForWindowActive(form))
        qWarning("window not active");
}

void ShownWindow::add(int food, const QString& kg, const QString& g) {
    // food is a row of the grid as it stands now, so a Food value fits while the rows keep their
    // catalogue order.
    form->ProductStringGrid->setSelectedRow(food);
    typeInto(form->ProductKgEdit, kg);
    typeInto(form->ProductGEdit, g);
    typeInto(form->QuantityEdit, "1");
    QTest::mouseClick(form->AddProductButton, Qt::LeftButton);
}

void ShownWindow::fullDetails() {
    QTest::mouseClick(form->KgKcalSwitch, Qt::LeftButton);
}

void ShownWindow::editCell(int row, int column, const QString& text) {
    StringGrid* grid = form->ProductStringGrid;
    // useMenu() clicks at the middle of the grid, not on this cell, so the cell must be made
    // current first.
    grid->setCurrentIndex(grid->model()->index(row, column));
    useMenu(grid, form->PopupMenuProductStringGrid, form->MenuItemEditProduct);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    if (!editor)
        return qWarning("no cell editor");
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Waiting runs the event loop, so that work Return has queued is done before the caller goes
    // on.
    if (!QTest::qWaitFor([this] { return !FormProbe(*form).productCellEditing(); }))
        qWarning("the edit did not end");
}

QList<QStringList> ShownWindow::exportedDay() {
    fx.dialogs.answers.enqueue(true); // replacing an earlier export
    exportDayList(path("day.csv"));
    QList<QStringList> rows;
    for (const QByteArray& line : readBytes(path("day.csv")).split('\n').mid(1))
        if (!line.trimmed().isEmpty())
            rows.append(QString::fromUtf8(line.trimmed()).split(u',').mid(0, portionColumn));
    return rows;
}

QString ShownWindow::path(const QString& name) const {
    return fx.dir.filePath(name);
}

void ShownWindow::useMenu(StringGrid* grid, QMenu* popup, QAction* item) {
    const QPoint at = grid->viewport()->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    // The menu has to open without blocking, because the click that picks the item comes after
    // this call returns.
    QApplication::sendEvent(grid->viewport(), &menu);
    if (!QTest::qWaitForWindowExposed(popup))
        qWarning("menu not shown");
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
}

void ShownWindow::exportDayList(const QString& chosen) {
    fx.dialogs.fileNames.enqueue(chosen);
    useMenu(form->SelectedProductstListStringGrid, form->PopupMenuSelectedProductstListStringGrid,
            form->MenuItemExportDayListCsv);
}

void ShownWindow::exportCatalogue(const QString& chosen) {
    fx.dialogs.fileNames.enqueue(chosen);
    useMenu(form->ProductStringGrid, form->PopupMenuProductStringGrid,
            form->MenuItemExportCatalogueCsv);
}

void ShownWindow::loadDayList(const QString& chosen) {
    fx.dialogs.fileNames.enqueue(chosen);
    useMenu(form->SelectedProductstListStringGrid, form->PopupMenuSelectedProductstListStringGrid,
            form->MenuItemLoadSelectedProductsList);
}

void ShownWindow::search(const QString& text) {
    form->SearchEdit->setFocus();
    form->SearchEdit->selectAll();
    QTest::keyClick(form->SearchEdit, Qt::Key_Backspace);
    // The field passes through each prefix on the way: "br" gives "b", then "br".
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(form->SearchEdit, &press);
    }
}

QString ShownWindow::selectedName() const {
    const int row = form->ProductStringGrid->selectedRow();
    return row < 0 ? QString() : form->ProductStringGrid->cell(0, row);
}

int ShownWindow::rowNamed(const QString& name) const {
    // The match is exact, case included, and the topmost row wins among equal names.
    for (int row = 0; row < form->ProductStringGrid->rowCount(); ++row)
        if (form->ProductStringGrid->cell(0, row) == name)
            return row;
    return -1;
}
