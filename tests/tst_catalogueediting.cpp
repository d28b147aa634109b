// Adding, editing and deleting foods through the catalogue's context menu.
#include "support/FormFixture.h"

#include "form/GridColumns.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

namespace {

// Drives the real window over a small catalogue with synthetic mouse and key events, then checks
// what the user would see and what the program holds. Catalogue writes the settings and the food
// list, starts the form on them and offers helpers that click cells, pick menu items and read rows
// back. The tests compare the grid with the search list and the changed flag, because an edit has
// to keep all three in step. Questions and file choices are answered from queues in the fixture's
// dialogs, so an answer must be queued before the action that asks for it.
const QByteArray laterRun = laterRunSettings;

// A right click as the window system delivers it: the press, then the context menu event
// it turns into (QTest's mouse events go to the widget directly and skip that step).
void rightClick(QWidget* widget, QPoint at) {
    // The press goes first because it selects the row under the pointer; the delete tests rely on
    // this, as they remove a row that was never clicked with the left button.
    QTest::mousePress(widget, Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    // The event is handled before this call returns, so the menu has to open without blocking: a
    // menu running its own loop here would keep choose() from ever clicking an item.
    QApplication::sendEvent(widget, &menu);
    QTest::mouseRelease(widget, Qt::RightButton, {}, at);
}

// A shown window over a catalogue, with the daily need of 2000 kcal.
struct Catalogue {
    // Declared first because form and grid point at objects that the fixture started; they are
    // plain pointers that own nothing.
    FormFixture fx;
    TBrindavoMainForm* form = nullptr;
    StringGrid* grid = nullptr;

    explicit Catalogue(const QStringList& foods) {
        // Settings and list must be on disk before start(), which builds the window from them.
        fx.writeSettings(laterRun);
        fx.writeList(1, foods);
        form = &fx.start();
        grid = form->ProductStringGrid;
        // The need is set behind the window's back, so the per-day column has to be refilled by
        // hand afterwards. With 2000 kcal a food of 100 kcal per 100 g shows 2000 g, written "2 kg
        // ".
        fx.probe().need() = 2000;
        fx.probe().fillPerDayColumn(); // as a new need does in the window
        form->show();
        // Focus checks and key events to the editor need an active window. A failure here only
        // warns, since a constructor cannot end the test; the checks that follow would then fail.
        if (!QTest::qWaitForWindowActive(form))
            qWarning("window not active");
    }

    // In viewport coordinates, so clicks must be sent to grid->viewport(). The column has to be
    // visible: a hidden one has no area to click.
    QPoint cellCentre(int row, int column = 0) const {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
    void click(int row, int column = 0) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(row, column));
    }
    // Opens the context menu on a cell with the right mouse button and picks an item.
    void useMenu(int row, QAction* item, int column = 0) {
        // Selects the row as well as opening the menu, so a caller that needs an unselected grid
        // must trigger the action directly.
        rightClick(grid->viewport(), cellCentre(row, column));
        choose(item);
    }
    void choose(QAction* item) {
        QMenu* menu = form->PopupMenuProductStringGrid;
        // The items have a usable geometry once the menu is laid out and shown, so the wait comes
        // before the click.
        if (!QTest::qWaitForWindowExposed(menu))
            qWarning("menu not shown");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
    // The cell editor that the menu opened, once it has the keyboard.
    QLineEdit* cellEditor() const {
        // The grid creates its editor as a child of the viewport, and it is the only line edit
        // looked for there. With none open the result is null, after a warning, so callers check
        // it with QVERIFY before use.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        if (!editor || !QTest::qWaitFor([editor] { return editor->hasFocus(); }))
            qWarning("no cell editor with the focus");
        return editor;
    }
    // Cells come in the order name, energy, protein, fat, carbohydrate, amount per day. Note that
    // cell() takes the column first, while the model's index() takes the row first.
    QStringList row(int r) const {
        QStringList cells;
        for (int column = 0; column < 6; ++column)
            cells.append(grid->cell(column, r));
        return cells;
    }
    // The search list holds lower-case names in the same order as the grid rows, which is why
    // tests compare it by position: entry 3 must belong to row 3.
    QStringList searchEntries() {
        QStringList entries;
        for (qsizetype i = 0; i < fx.probe().searchList()->size(); ++i)
            entries.append(fx.probe().searchList()->at(i));
        return entries;
    }
};

// Already in alphabetical order, so sorting on load leaves Banana, Bread and Rice at rows 0, 1 and
// 2. Tests use these row numbers directly.
const QStringList threeFoods = {"Banana;89;1.1;0.3;23;", "Bread;265;9;3.2;49;",
                                "Rice;130;2.7;0.3;28;"};

} // namespace

// Each test builds its own window and files, so no test depends on what another left behind. A
// slot ending in _data supplies the rows for the slot of the same name without that ending.
class CatalogueEditingTest : public QObject {
    Q_OBJECT

private slots:
    void adding_data();
    void adding();
    void addingKeepsNutrientFieldsAndResetsTheRest();
    void cancellingKeepsFields();
    void gramsOfZeroAddNothing();
    void fieldSeparatorIsKeptOutOfNames();
    void editingANameInPlace();
    void editingAnEnergyRenewsThePerDayCell();
    void numberCellsTakeNumbersOnly_data();
    void numberCellsTakeNumbersOnly();
    void choosingRowsWhileEditingKeepsTheCurrentFood();
    void deletingMovesRowsUp();
    void deletingTheLastRowSelectsTheNewLast();
    void answeringNoKeepsEverything();
    void deletingWithoutSelectionOrRows();
    void deletionQuestionInEachLanguage_data();
    void deletionQuestionInEachLanguage();
    void menuKeyOpensTheMenu();
    void changesSurviveClosingSortedAndSearchable();
    void importAddsTheFoodsItLacksAsOneStep();
    void importOfTheWholeUsdaTable();
};

// The energy typed is for the grams typed and is stored per 100 g, rounded to a whole number. The
// per-day amount is 2000 * 100 / kcal in grams: 52 gives 3846 g, shown as "3 kg 846 g".
void CatalogueEditingTest::adding_data() {
    QTest::addColumn<QString>("energy");
    QTest::addColumn<QString>("grams");
    QTest::addColumn<QString>("kcal");
    QTest::addColumn<QString>("perDay");
    QTest::newRow("per 100 g") << "52"
                               << "100"
                               << "52"
                               << "3 kg 846 g";
    // 250 kcal in 50 g is 500 per 100 g, and 2000 kcal of that weigh 400 g; below a kilogram no kg
    // part is shown.
    QTest::newRow("scaled up") << "250"
                               << "50"
                               << "500"
                               << "400 g";
    // 1 * 100 / 8 is 12.5, which goes to the even neighbour 12. The per-day amount follows from
    // the rounded energy: 200000 / 12 is 16667 g, whereas 12.5 would have given 16000 g.
    QTest::newRow("half to even, down") << "1"
                                        << "8"
                                        << "12"
                                        << "16 kg 667 g";
    // 3 * 100 / 8 is 37.5, and here the even neighbour is the upper one, 38. 200000 / 38 gives
    // 5263 g.
    QTest::newRow("rounded up") << "3"
                                << "8"
                                << "38"
                                << "5 kg 263 g";
    // Empty grams become 1, so 2 kcal turn into 200 per 100 g. The amount is exactly 1000 g: the
    // grams part is left out but the space after "kg" stays, and the comparison includes it.
    QTest::newRow("grams not converting count as 1") << "2"
                                                     << ""
                                                     << "200"
                                                     << "1 kg ";
    // Empty energy is stored as "0"; a food without energy has no limit per day, so the cell holds
    // a word and no division by zero takes place.
    QTest::newRow("no energy") << ""
                               << "100"
                               << "0"
                               << "unlimited";
}

void CatalogueEditingTest::adding() {
    QFETCH(QString, energy);
    QFETCH(QString, grams);
    Catalogue c(threeFoods);
    // Makes Bread the current food, so that a later change of the name by the added row would be
    // noticed.
    c.click(1);
    const QString current = c.form->CurrentProductText->text();
    c.useMenu(1, c.form->MenuItemAddNewProduct);
    QVERIFY(c.form->AddNewProductPanel->isVisible());
    // The panel opens with 100 g filled in and the name focused, so a user who knows the energy
    // per 100 g need not touch the grams.
    QCOMPARE(c.form->AddNewProductGramsEdit->text(), QString("100"));
    QCOMPARE(QApplication::focusWidget(), c.form->AddNewProductNameEdit);
    QTest::keyClicks(c.form->AddNewProductNameEdit, "Apple");
    typeInto(c.form->AddNewProductkcalEdit, energy);
    typeInto(c.form->AddNewProductGramsEdit, grams);
    typeInto(c.form->ProteinEdit, "0.3");
    typeInto(c.form->FatEdit, "0.2");
    typeInto(c.form->CarbohydrateEdit, "14");
    QTest::mouseClick(c.form->AddNewProductButton, Qt::LeftButton);

    QCOMPARE(c.grid->rowCount(), 4);
    QFETCH(QString, kcal);
    QFETCH(QString, perDay);
    QCOMPARE(c.row(3), (QStringList{"Apple", kcal, "0.3", "0.2", "14", perDay}));
    QCOMPARE(c.grid->selectedRow(), 3);
    QCOMPARE(c.form->CurrentProductText->text(), current); // chosen without the response
    // The new food must be searchable at once, at the same place as its row: last in both.
    QCOMPARE(c.searchEntries().last(), QString("apple"));
    QVERIFY(c.fx.probe().productListChanged());
    QVERIFY(!c.form->AddNewProductPanel->isVisible());
    c.click(0); // the response is hooked again
    QCOMPARE(c.form->CurrentProductText->text(), QString("Banana"));
}

void CatalogueEditingTest::addingKeepsNutrientFieldsAndResetsTheRest() {
    Catalogue c(threeFoods);
    c.useMenu(0, c.form->MenuItemAddNewProduct);
    QTest::keyClicks(c.form->AddNewProductNameEdit, "Kefir");
    typeInto(c.form->AddNewProductkcalEdit, "41");
    typeInto(c.form->AddNewProductGramsEdit, "100");
    typeInto(c.form->ProteinEdit, "3.4");
    QTest::mouseClick(c.form->AddNewProductButton, Qt::LeftButton);
    QCOMPARE(c.form->AddNewProductNameEdit->text(), QString());
    QCOMPARE(c.form->AddNewProductkcalEdit->text(), QString());
    QCOMPARE(c.form->AddNewProductGramsEdit->text(), QString("100"));
    // The nutrient fields survive adding, while name, energy and grams return to their starting
    // values. The second food below therefore takes 3.4 as its protein although nothing was typed.
    QCOMPARE(c.form->ProteinEdit->text(), QString("3.4"));
    // An empty name and the same food twice are added as they stand.
    c.useMenu(0, c.form->MenuItemAddNewProduct);
    QTest::mouseClick(c.form->AddNewProductButton, Qt::LeftButton);
    QCOMPARE(c.row(4), (QStringList{"", "0", "3.4", "", "", "unlimited"}));
}

void CatalogueEditingTest::cancellingKeepsFields() {
    Catalogue c(threeFoods);
    c.useMenu(0, c.form->MenuItemAddNewProduct);
    QTest::keyClicks(c.form->AddNewProductNameEdit, "Kefir");
    typeInto(c.form->AddNewProductGramsEdit, "250");
    QTest::mouseClick(c.form->CancelAddProductButton, Qt::LeftButton);
    QVERIFY(!c.form->AddNewProductPanel->isVisible());
    QCOMPARE(c.grid->rowCount(), 3);
    // Opening, filling and cancelling the panel must not mark the catalogue as changed.
    QVERIFY(!c.fx.probe().productListChanged());
    c.useMenu(0, c.form->MenuItemAddNewProduct);
    QCOMPARE(c.form->AddNewProductNameEdit->text(), QString("Kefir"));
    // Opening the panel sets the grams to 100 again, so the 250 typed before cancelling is gone
    // while the name is still there.
    QCOMPARE(c.form->AddNewProductGramsEdit->text(), QString("100"));
}

// Energy for 0 g cannot be spread over 100 g: nothing is added, nothing is left unhooked
// or half filled, and the user is told why.
void CatalogueEditingTest::gramsOfZeroAddNothing() {
    Catalogue c(threeFoods);
    c.useMenu(0, c.form->MenuItemAddNewProduct);
    QTest::keyClicks(c.form->AddNewProductNameEdit, "Kefir");
    typeInto(c.form->AddNewProductkcalEdit, "41");
    // Zero is treated differently from an empty field: empty counts as 1 g, but "0.0" converts to
    // a real zero and is refused.
    typeInto(c.form->AddNewProductGramsEdit, "0.0");
    QTest::mouseClick(c.form->AddNewProductButton, Qt::LeftButton);
    QCOMPARE(c.fx.dialogs.messages, QStringList("The weight in grams must be bigger than 0."));
    QCOMPARE(c.grid->rowCount(), 3);
    QCOMPARE(c.searchEntries().size(), 3);
    QVERIFY(!c.fx.probe().productListChanged());
    QVERIFY(c.form->AddNewProductPanel->isVisible());
    QCOMPARE(c.form->AddNewProductNameEdit->text(), QString("Kefir"));
    // Choosing a row must still name its food, which shows that the refusal left the selection
    // response connected.
    c.click(2);
    QCOMPARE(c.form->CurrentProductText->text(), QString("Rice"));
}

// The file cannot carry ";" inside a field: typed it is refused, pasted it becomes ",".
void CatalogueEditingTest::fieldSeparatorIsKeptOutOfNames() {
    Catalogue c(threeFoods);
    c.useMenu(0, c.form->MenuItemAddNewProduct);
    QTest::keyClicks(c.form->AddNewProductNameEdit, "Fish;chips");
    QCOMPARE(c.form->AddNewProductNameEdit->text(), QString("Fishchips"));
    c.form->AddNewProductNameEdit->clear();
    // The key filter sees single characters and drops ";", but a paste arrives as a whole text, so
    // it takes another path and has to be tested separately.
    QGuiApplication::clipboard()->setText("Fish;chips");
    QTest::keyClick(c.form->AddNewProductNameEdit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(c.form->AddNewProductNameEdit->text(), QString("Fish,chips"));
    // A pasted line break is a space in the name kept, as everywhere a name comes in.
    c.form->AddNewProductNameEdit->setText(" Fish\r\nand chips ");
    typeInto(c.form->AddNewProductkcalEdit, "200");
    QTest::mouseClick(c.form->AddNewProductButton, Qt::LeftButton);
    QCOMPARE(c.grid->cell(0, 3), QString("Fish and chips"));
    QCOMPARE(c.searchEntries().last(), QString("fish and chips"));
    c.useMenu(1, c.form->MenuItemEditProduct);
    QLineEdit* editor = c.cellEditor();
    QVERIFY(editor);
    editor->setText("Rye\nbread");
    QTest::keyClick(editor, Qt::Key_Return);
    // The in-place editor applies the same clean-up to its line break, and the search entry must
    // be renewed from the cleaned name.
    QTRY_COMPARE(c.grid->cell(0, 1), QString("Rye bread"));
    QCOMPARE(c.searchEntries().value(1), QString("rye bread"));
}

void CatalogueEditingTest::editingANameInPlace() {
    Catalogue c(threeFoods);
    c.useMenu(1, c.form->MenuItemEditProduct);
    // The menu both raises the editing flag and opens the grid's edit triggers for this one edit;
    // both must be back to rest once the editor commits.
    QVERIFY(c.fx.probe().productCellEditing());
    QVERIFY(c.grid->editTriggers() != QAbstractItemView::NoEditTriggers);
    QLineEdit* editor = c.cellEditor();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Rye;bread");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(c.grid->cell(0, 1), QString("Ryebread")); // the editor commits on the next turn
    QVERIFY(!c.fx.probe().productCellEditing());
    QCOMPARE(c.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(c.fx.probe().productListChanged());
    QCOMPARE(c.searchEntries(), (QStringList{"banana", "ryebread", "rice"}));
    // One use of the menu allows one edit.
    c.grid->setCurrentIndex(c.grid->model()->index(2, 0));
    // F2 is Qt's usual edit key. It must open nothing here, since the triggers were closed again
    // after the edit.
    QTest::keyClick(c.grid, Qt::Key_F2);
    QVERIFY(!c.grid->viewport()->findChild<QLineEdit*>());
}

void CatalogueEditingTest::editingAnEnergyRenewsThePerDayCell() {
    Catalogue c(threeFoods);
    // The energy column is hidden until the details are switched on, and the menu can be opened
    // only on a visible cell.
    QTest::mouseClick(c.form->KgKcalSwitch, Qt::LeftButton); // full details: energy shown
    c.useMenu(0, c.form->MenuItemEditProduct, 1);
    QLineEdit* editor = c.cellEditor();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "1x00"); // the energy takes digits and "." only
    // This is the keypad's Enter, where the other tests use Return; both have to end the edit.
    QTest::keyClick(editor, Qt::Key_Enter);
    // The "x" is dropped, leaving 100, and 2000 kcal then take 2000 g. The per-day cell must be
    // recomputed from the new energy while the other cells stay.
    QTRY_COMPARE(c.row(0), (QStringList{"Banana", "100", "1.1", "0.3", "23", "2 kg "}));
}

void CatalogueEditingTest::numberCellsTakeNumbersOnly_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    // The counter-case: the name column takes letters and digits alike, so the number filter must
    // depend on the column being edited.
    QTest::newRow("name") << 0 << "Rye 2g"
                          << "Rye 2g";
    QTest::newRow("energy") << 1 << "1x2g.5"
                            << "12.5";
    QTest::newRow("protein") << 2 << "1x2g.5"
                             << "12.5";
    QTest::newRow("fat") << 3 << "abc5"
                         << "5";
    QTest::newRow("carbohydrate") << 4 << "12g"
                                  << "12";
}

// The in-place editor of each number cell takes what the panel's number fields take.
void CatalogueEditingTest::numberCellsTakeNumbersOnly() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    Catalogue c(threeFoods);
    QTest::mouseClick(c.form->KgKcalSwitch, Qt::LeftButton); // every column shown
    c.useMenu(1, c.form->MenuItemEditProduct, column);
    QLineEdit* editor = c.cellEditor();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit comes on a later turn of the event loop, so the cell is read only after the
    // editing flag has fallen.
    QTRY_VERIFY(!c.fx.probe().productCellEditing());
    QTEST(c.grid->cell(column, 1), "cell");
}

// The click that ends an edit is made while editing: the row it chooses is not named, the
// weight fields keep what they hold and the focus stays in the grid. The edit itself ends
// on the row edited.
void CatalogueEditingTest::choosingRowsWhileEditingKeepsTheCurrentFood() {
    Catalogue c(threeFoods);
    c.click(0);
    // A value to be left alone: were the later click answered as an ordinary choice, the weight
    // fields could change.
    c.form->ProductGEdit->setText("250");
    c.useMenu(0, c.form->MenuItemEditProduct);
    QLineEdit* editor = c.cellEditor();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Plantain");
    // Clicking another row takes the focus from the editor and so commits it. The text must land
    // in row 0, where the edit began, although row 2 is selected by then.
    c.click(2);
    QTRY_VERIFY(!c.fx.probe().productCellEditing());
    QCOMPARE(c.grid->selectedRow(), 2);
    QCOMPARE(c.form->CurrentProductText->text(), QString("Banana"));
    QCOMPARE(c.form->ProductGEdit->text(), QString("250"));
    QCOMPARE(QApplication::focusWidget(), c.grid);
    QCOMPARE(c.grid->cell(0, 0), QString("Plantain"));
    QCOMPARE(c.searchEntries(), (QStringList{"plantain", "bread", "rice"}));
    c.click(1); // once the edit has ended, choosing is answered again
    QCOMPARE(c.form->CurrentProductText->text(), QString("Bread"));
}

// Ten foods, the fourth chosen and deleted: the rest move up, the selection stays on the
// fourth place, now the next food, which is not named until chosen.
void CatalogueEditingTest::deletingMovesRowsUp() {
    QStringList foods;
    // Food i has 100 + i kcal, so name, energy and per-day amount all tell which food a row holds
    // after the move. One-digit numbers keep the sorted order equal to the numeric one.
    for (int i = 0; i < 10; ++i)
        foods.append(QString("Food %1;%2;;;;").arg(i).arg(100 + i));
    Catalogue c(foods);
    c.click(3);
    c.fx.dialogs.answers.enqueue(true);
    c.useMenu(3, c.form->MenuItemDeleteSelectedProduct);
    QCOMPARE(c.fx.dialogs.questions, QStringList("Do you realy want to delete\nFood 3\n?"));
    QCOMPARE(c.grid->rowCount(), 9);
    // Whole rows must move, the per-day cell included: 200000 / 104 is 1923 g for Food 4, and
    // 200000 / 109 is 1835 g for Food 9.
    QCOMPARE(c.row(3), (QStringList{"Food 4", "104", "", "", "", "1 kg 923 g"}));
    QCOMPARE(c.row(8), (QStringList{"Food 9", "109", "", "", "", "1 kg 835 g"}));
    QCOMPARE(c.grid->selectedRow(), 3);
    QCOMPARE(c.form->CurrentProductText->text(), QString("Food 3"));
    QCOMPARE(c.searchEntries().size(), 9);
    QCOMPARE(c.searchEntries()[3], QString("food 4"));
    QCOMPARE(QApplication::focusWidget(), c.grid);
    QVERIFY(c.fx.probe().productListChanged());
    typeInto(c.form->SearchEdit, "food 7");
    // Food 7 stood at row 7 and is now at row 6. Search would select the wrong food if its list
    // had not lost the same entry as the grid.
    QCOMPARE(c.grid->selectedRow(), 6);
}

void CatalogueEditingTest::deletingTheLastRowSelectsTheNewLast() {
    Catalogue c(threeFoods);
    c.fx.dialogs.answers.enqueue(true);
    c.useMenu(2, c.form->MenuItemDeleteSelectedProduct);
    QCOMPARE(c.grid->rowCount(), 2);
    QCOMPARE(c.grid->selectedRow(), 1);
    // Unlike a deletion in the middle, row 2 no longer exists, so the selection really moves to
    // row 1 and the food there is named.
    QCOMPARE(c.form->CurrentProductText->text(), QString("Bread"));
    QCOMPARE(c.searchEntries(), (QStringList{"banana", "bread"}));
}

void CatalogueEditingTest::answeringNoKeepsEverything() {
    Catalogue c(threeFoods);
    c.fx.dialogs.answers.enqueue(false);
    c.useMenu(1, c.form->MenuItemDeleteSelectedProduct);
    QCOMPARE(c.fx.dialogs.questions.size(), 1);
    QCOMPARE(c.grid->rowCount(), 3);
    QCOMPARE(c.searchEntries().size(), 3);
    QVERIFY(!c.fx.probe().productListChanged());
}

void CatalogueEditingTest::deletingWithoutSelectionOrRows() {
    Catalogue c(threeFoods);
    // Triggered directly, because a right click would select a row first. With rows but no
    // selection the user gets a message and no question.
    c.form->MenuItemDeleteSelectedProduct->trigger();
    QCOMPARE(c.fx.dialogs.messages, QStringList("Please select the product for deletion."));
    QCOMPARE(c.grid->rowCount(), 3);

    // With no rows at all the action does nothing and says nothing, not even the request to select
    // a product.
    Catalogue empty({});
    empty.form->MenuItemDeleteSelectedProduct->trigger();
    QVERIFY(empty.fx.dialogs.messages.isEmpty());
    QVERIFY(empty.fx.dialogs.questions.isEmpty());
}

void CatalogueEditingTest::deletionQuestionInEachLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("question");
    QTest::newRow("English") << 1 << "Do you realy want to delete\nRice\n?";
    QTest::newRow("Russian") << 2 << "Вы действительно хотите удалить\nRice\n?";
    QTest::newRow("Lithuanian") << 3 << "Ar tikrai norite ištrinti\nRice\n?";
}

void CatalogueEditingTest::deletionQuestionInEachLanguage() {
    QFETCH(int, language);
    Catalogue c(threeFoods);
    // Set after the window has started, so the wording must be looked up when the question is
    // asked. The food's name is inserted as it stands in the list, whatever the language.
    c.fx.probe().languageIndex() = language;
    c.fx.dialogs.answers.enqueue(false);
    c.useMenu(2, c.form->MenuItemDeleteSelectedProduct);
    QTEST(c.fx.dialogs.questions.value(0), "question");
}

void CatalogueEditingTest::menuKeyOpensTheMenu() {
    Catalogue c(threeFoods);
    c.click(0);
    c.grid->setFocus();
    // The menu key as the window system delivers it to the focused grid.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
    QApplication::sendEvent(c.grid, &menuKey);
    QVERIFY(QTest::qWaitForWindowExposed(c.form->PopupMenuProductStringGrid));
    c.choose(c.form->MenuItemAddNewProduct);
    QVERIFY(c.form->AddNewProductPanel->isVisible());
}

// Added, edited and deleted, then closed: the file loads back with exactly those changes,
// sorted, and quick search finds the new names.
void CatalogueEditingTest::changesSurviveClosingSortedAndSearchable() {
    Catalogue c(threeFoods);
    c.useMenu(0, c.form->MenuItemAddNewProduct);
    QTest::keyClicks(c.form->AddNewProductNameEdit, "Apple");
    typeInto(c.form->AddNewProductkcalEdit, "52");
    // The grams stay at the 100 set by the panel, so 52 is stored unscaled.
    QTest::mouseClick(c.form->AddNewProductButton, Qt::LeftButton);
    c.useMenu(1, c.form->MenuItemEditProduct);
    QLineEdit* editor = c.cellEditor();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Zwieback");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!c.fx.probe().productCellEditing());
    c.fx.dialogs.answers.enqueue(true);
    // Banana is still row 0 at this point: neither adding nor renaming sorts the open catalogue
    // again.
    c.useMenu(0, c.form->MenuItemDeleteSelectedProduct);
    c.fx.close();
    // Rows are saved in grid order, not sorted: the renamed Bread keeps its place and Apple stays
    // last. Lines are separated by "\r\n" with none after the last, and unset nutrients remain as
    // empty fields.
    QCOMPARE(c.fx.listBytes(1), QByteArray("\xEF\xBB\xBF"
                                           "Zwieback;265;9;3.2;49;\r\nRice;130;2.7;0.3;28;\r\n"
                                           "Apple;52;;;;"));

    // A second window on the saved bytes shows the sorting on load: Apple, Rice, Zwieback. Search
    // must follow the new order, so "zwie" finds row 2 and "appl" row 0.
    FormFixture again;
    again.writeSettings(laterRun);
    again.writeListBytes(1, c.fx.listBytes(1));
    TBrindavoMainForm& form = again.start();
    QCOMPARE(FormFixture::rowsOf(*form.ProductStringGrid).size(), 3);
    QCOMPARE(form.ProductStringGrid->cell(0, 0), QString("Apple"));
    QCOMPARE(form.ProductStringGrid->cell(0, 2), QString("Zwieback"));
    typeInto(form.SearchEdit, "zwie");
    QCOMPARE(form.ProductStringGrid->selectedRow(), 2);
    typeInto(form.SearchEdit, "appl");
    QCOMPARE(form.ProductStringGrid->selectedRow(), 0);
}

// The foods of another list whose names the catalogue lacks, whatever their case, join it at
// its end in the order the list sorts in, each name once (the first so sorted); the user is told;
// one undo takes them all back and redo brings them again; the catalogue is saved with them.
void CatalogueEditingTest::importAddsTheFoodsItLacksAsOneStep() {
    Catalogue c(threeFoods);
    const QString list = c.fx.dir.filePath("more.txt");
    writeBytes(list, "\xEF\xBB\xBF" + QByteArray("Pear;57;0.4;0.1;15;\r\nbread;250;9;3;49;\r\n"
                                                 "Kefir 2.5 %;53;2.9;2.5;4;\r\n"
                                                 "Kefir 2.5 %;50;3;2.5;4;"));
    c.fx.dialogs.fileNames.enqueue(list);
    c.useMenu(0, c.form->MenuItemImportFoods);
    QCOMPARE(c.fx.dialogs.folders.last(), QString(SHIPPED_DATA_DIR));
    // Of the four lines, "bread" matches Bread apart from case and one Kefir repeats the other's
    // name, so two join and two are left out.
    QCOMPARE(c.fx.dialogs.messages.last(),
             QString("2 foods added to the catalogue; 2 left out, their names being in it "
                     "already."));
    const QStringList rows = FormFixture::rowsOf(*c.grid);
    QCOMPARE(rows.size(), 5);
    // Sorting comes before duplicates are dropped. The Kefir with 50 sorts ahead of the one with
    // 53, so it is kept although it stands later in the file; Pear follows, although it was first.
    QVERIFY2(rows[3].startsWith("Kefir 2.5 %|50|3|2.5|4|") && rows[4].startsWith("Pear|57|"),
             qPrintable(rows.join('\n')));
    // Imported rows must get their per-day amount too, not just the cells read from the file.
    QVERIFY(!c.grid->cell(ProductColumn::PerDay, 4).isEmpty());
    QCOMPARE(c.searchEntries().mid(3), (QStringList{"kefir 2.5 %", "pear"}));
    QCOMPARE(c.form->MenuItemUndo->text(), QString("Undo Import foods"));
    c.form->MenuItemUndo->trigger();
    QCOMPARE(c.grid->rowCount(), 3);
    // Undo has to shorten the search list along with the grid, or later positions would no longer
    // match.
    QCOMPARE(c.searchEntries(), (QStringList{"banana", "bread", "rice"}));
    c.form->MenuItemRedo->trigger();
    // Redo must restore complete rows in the same order, so the whole text taken before the undo
    // is compared.
    QCOMPARE(FormFixture::rowsOf(*c.grid), rows);
    c.fx.close();
    QVERIFY(c.fx.listBytes(1).contains("\r\nKefir 2.5 %;50;3;2.5;4;\r\nPear;57;0.4;0.1;15;"));
}

// The whole USDA table that ships beside the catalogues goes into the English one: each of its
// foods the catalogue lacks, none twice.
void CatalogueEditingTest::importOfTheWholeUsdaTable() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    QVERIFY(QFile::copy(SHIPPED_DATA_DIR "/brindavo_en.txt", fx.listPath(1)));
    TBrindavoMainForm& form = fx.start();
    const int before = form.ProductStringGrid->rowCount();
    // Guards the premise of the test: a short or unreadable catalogue would make the counts below
    // meaningless.
    QVERIFY(before >= 2500);
    fx.dialogs.fileNames.enqueue(SHIPPED_DATA_DIR "/usda-sr24_en.txt");
    form.MenuItemImportFoods->trigger();
    const int after = form.ProductStringGrid->rowCount();
    QVERIFY2(after > before + 4000 && after <= before + 7906, qPrintable(QString::number(after)));
    QSet<QString> names;
    for (int food = 0; food < after; ++food)
        names.insert(form.ProductStringGrid->cell(0, food).toLower());
    // Names are gathered in lower case, so a set as large as the row count proves that no two
    // foods share a name apart from case, among old and new rows together.
    QCOMPARE(names.size(), after);
    QCOMPARE(fx.probe().searchList()->size(), after);
    // The number told to the user must equal the rows really gained, not the number of foods read.
    QVERIFY(fx.dialogs.messages.last().startsWith(QString::number(after - before) + " foods"));
}

QTEST_MAIN(CatalogueEditingTest)
#include "tst_catalogueediting.moc"
