// Undo and redo of every change the user makes in the two grids: each step taken back and
// done again leaves the window exactly as it was, the history ends at a change of
// language, and the keys work wherever no text field keeps its own undo.
#include "support/KeptDays.h"
#include "support/ShownWindow.h"

#include "catalogue/engine/SearchList.h"
#include "diary/DiaryStore.h"
#include "intake/IntakeRules.h"

#include <QProgressBar>
#include <QRandomGenerator>
#include <QTest>
#include <QUndoStack>

#include <map>

namespace {

// Everything a step may change: both grids, the search list, the totals, the bar, the
// indicator, the weekly sentence and whether the catalogue differs from its file.
QStringList stateOf(ShownWindow& w) {
    TBrindavoMainForm& form = *w.form;
    QStringList state = FormFixture::rowsOf(*form.ProductStringGrid);
    state << "--" << FormFixture::rowsOf(*form.SelectedProductstListStringGrid) << "--";
    const SearchList& names = *w.fx.probe().searchList();
    for (qsizetype i = 0; i < names.size(); ++i)
        state << "search: " + names.at(i);
    state << form.TotalCaloriesEdit->text() << form.TotalCaloriesPercentLabel->text()
          << QString::number(form.TotalCaloriesProgressBar->value())
          << QString::number(form.TotalCaloriesColorBox->color(), 16) << form.OutputText->text();
    return state;
}

void editCell(ShownWindow& w, int row, int column, const QString& text) {
    w.form->KgKcalSwitch->setChecked(true);
    w.editCell(row, column, text);
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void eachStepUndoneAndRedone_data();
    void eachStepUndoneAndRedone();
    void theMenusNameTheStep();
    void historyEndsAtAChangeOfLanguage();
    void keysOutsideAndInsideTextFields();
    void undoRightAfterAddingWithEnter();
    void eachStepAcrossMidnight_data();
    void eachStepAcrossMidnight();
    void aLongRandomDayAgainstItsModel();
};

void UndoTest::eachStepUndoneAndRedone_data() {
    QTest::addColumn<QString>("step");
    for (const char* step :
         {"add to the day", "delete from the day", "clear all", "add a saved list", "add a food",
          "edit a name", "edit an energy", "delete a food"})
        QTest::newRow(step) << QString(step);
}

void UndoTest::eachStepUndoneAndRedone() {
    QFETCH(QString, step);
    ShownWindow w({"Apple;52;0.3;0.2;14;", "Bread;250;9;3.2;49;", "Cheese;400;25;32;2;"});
    w.fx.probe().fillPerDayColumn(); // for the need the window was given
    w.add(1, "0", "100");
    w.add(2, "0", "50");
    w.fx.probe().productListChanged() = false;
    const QStringList before = stateOf(w);
    if (step == "add to the day") {
        w.add(0, "0", "300");
    } else if (step == "delete from the day") {
        w.form->SelectedProductstListStringGrid->setSelectedRow(0);
        QTest::mouseClick(w.form->DeleteProductButton, Qt::LeftButton);
    } else if (step == "clear all") {
        QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    } else if (step == "add a saved list") {
        writeBytes(w.path("menu.cal"), bom + "Apple;150 g;52;150;78;\r\nStew;300 g;120;300;360;");
        w.loadDayList(w.path("menu.cal"));
    } else if (step == "add a food") {
        w.useMenu(w.form->ProductStringGrid, w.form->PopupMenuProductStringGrid,
                  w.form->MenuItemAddNewProduct);
        QTest::keyClicks(w.form->AddNewProductNameEdit, "Kefir");
        typeInto(w.form->AddNewProductkcalEdit, "41");
        QTest::mouseClick(w.form->AddNewProductButton, Qt::LeftButton);
    } else if (step == "edit a name") {
        editCell(w, 1, 0, "Rye bread");
    } else if (step == "edit an energy") {
        editCell(w, 1, 1, "265");
    } else if (step == "delete a food") {
        w.form->ProductStringGrid->setSelectedRow(1);
        w.fx.dialogs.answers.enqueue(true);
        w.form->MenuItemDeleteSelectedProduct->trigger();
    }
    const QStringList after = stateOf(w);
    QVERIFY(after != before);
    const bool catalogue = step.contains("food") || step.startsWith("edit");
    QCOMPARE(w.fx.probe().productListChanged(), catalogue);
    w.form->UndoStack->undo();
    if (w.form->KgKcalSwitch->isChecked())
        w.form->KgKcalSwitch->setChecked(false);
    QCOMPARE(stateOf(w), before);
    QCOMPARE(w.fx.probe().productListChanged(), catalogue); // marked changed as the step was
    w.form->UndoStack->redo();
    QCOMPARE(stateOf(w), after);
    if (!catalogue) { // the diary follows the day's list
        w.fx.close();
        w.fx.start();
        w.form = w.fx.form.get();
        QCOMPARE(
            FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid),
            after.mid(after.indexOf("--") + 1, after.lastIndexOf("--") - after.indexOf("--") - 1));
    }
}

// After the items of the first design, behind a separator: "Undo" and "Redo", greyed while
// there is nothing to take back, then naming the step, in the language shown.
void UndoTest::theMenusNameTheStep() {
    ShownWindow w(breadAndCheese, 2);
    for (QMenu* menu :
         {w.form->PopupMenuProductStringGrid, w.form->PopupMenuSelectedProductstListStringGrid}) {
        const QList<QAction*> items = menu->actions();
        QCOMPARE(items.mid(items.size() - 3, 1).value(0)->isSeparator(), true);
        QCOMPARE(items.value(items.size() - 2), w.form->MenuItemUndo);
        QCOMPARE(items.value(items.size() - 1), w.form->MenuItemRedo);
    }
    QVERIFY(!w.form->MenuItemUndo->isEnabled());
    QCOMPARE(w.form->MenuItemUndo->text(), QString("Отменить"));
    w.add(Cheese, "0", "200");
    QVERIFY(w.form->MenuItemUndo->isEnabled());
    QCOMPARE(w.form->MenuItemUndo->text(), "Отменить " + w.form->AddProductButton->text());
    w.form->MenuItemUndo->trigger();
    QCOMPARE(w.form->MenuItemRedo->text(), "Повторить " + w.form->AddProductButton->text());
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 0);
}

void UndoTest::historyEndsAtAChangeOfLanguage() {
    ShownWindow w;
    w.add(Cheese, "0", "200");
    QVERIFY(w.form->MenuItemUndo->isEnabled());
    w.form->LanguageComboBox->setCurrentIndex(2);
    QCOMPARE(w.form->UndoStack->count(), 0);
    QVERIFY(!w.form->MenuItemUndo->isEnabled());
    QCOMPARE(w.form->MenuItemUndo->text(), QString("Atšaukti"));
}

// Ctrl+Z in the grid takes back the last step; in a text field it takes back the typing
// there, and nothing of the grids; Ctrl+Shift+Z and Ctrl+Y do it again.
void UndoTest::keysOutsideAndInsideTextFields() {
    ShownWindow w;
    w.add(Cheese, "0", "200");
    w.add(Bread, "0", "100");
    w.form->SearchEdit->setFocus();
    QTest::keyClicks(w.form->SearchEdit, "che");
    QTest::keyClick(w.form->SearchEdit, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(w.form->SearchEdit->text() != "che");
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 2);
    w.form->SelectedProductstListStringGrid->setFocus();
    QTest::keyClick(w.form->SelectedProductstListStringGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 1);
    QTest::keyClick(w.form->SelectedProductstListStringGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 0);
    QTest::keyClick(w.form->SelectedProductstListStringGrid, Qt::Key_Z,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 1);
    QTest::keyClick(w.form->SelectedProductstListStringGrid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 2);
    // Both redo keys of the desktops, whichever the platform names.
    const QList<QKeySequence> redo = w.form->MenuItemRedo->shortcuts();
    QVERIFY(redo.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    QVERIFY(redo.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    QVERIFY(w.form->MenuItemUndo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
}

// The commonest undo of all: a food found, its grams typed and Enter pressed, then Ctrl+Z in
// the search field that Enter left empty and focused takes the food back; Ctrl+Y there puts
// it back.
void UndoTest::undoRightAfterAddingWithEnter() {
    ShownWindow w;
    w.form->SearchEdit->setFocus();
    QTest::keyClicks(w.form->SearchEdit, "che");
    QTest::keyClick(w.form->SearchEdit, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.form->ProductGEdit);
    typeInto(w.form->ProductGEdit, "200");
    QTest::keyClick(w.form->ProductGEdit, Qt::Key_Return);
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 1);
    QCOMPARE(QApplication::focusWidget(), w.form->SearchEdit);
    QTest::keyClick(w.form->SearchEdit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 0);
    QCOMPARE(w.form->SearchEdit->text(), QString());
    QTest::keyClick(w.form->SearchEdit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 1);
}

namespace {

QStringList shownRows(ShownWindow& w) {
    QStringList rows;
    const StringGrid& list = *w.form->SelectedProductstListStringGrid;
    for (int row = 0; row < list.rowCount(); ++row)
        rows.append(list.cell(0, row) + u'|' + list.cell(3, row));
    return rows;
}

} // namespace

void UndoTest::eachStepAcrossMidnight_data() {
    QTest::addColumn<QString>("step");
    for (const char* step : {"add", "delete", "clear all", "add a saved list"})
        QTest::newRow(step) << QString(step);
}

// A step taken before midnight, undone and done again after it: the list belongs to the day
// it was begun, and so do the rows each undo and redo keeps; the new day stays untouched. A
// "Clear all" after midnight begins the new day; undone, the old day's list comes back as
// that day's.
void UndoTest::eachStepAcrossMidnight() {
    QFETCH(QString, step);
    ShownWindow w;
    const QDate first = w.fx.today;
    const QDate second = first.addDays(1);
    w.add(Bread, "0", "100");
    w.add(Cheese, "0", "50");
    const QStringList before = shownRows(w);
    if (step == "add") {
        w.add(Bread, "0", "30");
    } else if (step == "delete") {
        w.form->SelectedProductstListStringGrid->setSelectedRow(0);
        QTest::mouseClick(w.form->DeleteProductButton, Qt::LeftButton);
    } else if (step == "add a saved list") {
        writeBytes(w.path("menu.cal"), bom + "Apple;150 g;52;150;78;");
        w.loadDayList(w.path("menu.cal"));
    } else {
        w.fx.today = second; // "Clear all" after midnight
        QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    }
    const QStringList after = shownRows(w);
    w.fx.today = second;
    w.form->MenuItemUndo->trigger();
    QCOMPARE(shownRows(w), before);
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), first), before);
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), second), QStringList());
    w.form->MenuItemRedo->trigger();
    QCOMPARE(shownRows(w), after);
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), first), step == "clear all" ? before : after);
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), second), QStringList());
    w.form->MenuItemUndo->trigger();
    w.add(Cheese, "0", "10"); // after the undo, the list is the first day's again
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), first), QStringList(before) << "Cheese|10");
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), second), QStringList());
}

// Two hundred steps drawn at random from adding, deleting, "Clear all", undo and redo,
// against a model that the test keeps itself: after each, the list shown, the diary's day,
// the total and the sentence or prompt are the model's.
void UndoTest::aLongRandomDayAgainstItsModel() {
    const QStringList foods = {"Apple;52;0.3;0.2;14;", "Bread;250;9;3.2;49;",
                               "Cheese;400;25;32;2;"};
    const std::map<QString, double> kcalOf = {{"Apple", 52}, {"Bread", 250}, {"Cheese", 400}};
    ShownWindow w(foods);
    struct State {
        QStringList rows; // "name|grams"
        bool cleared = false;
    };
    std::vector<State> states = {{}};
    size_t now = 0;
    const auto take = [&](State next) {
        states.resize(now + 1);
        states.push_back(std::move(next));
        ++now;
    };
    QRandomGenerator random(2027);
    for (int action = 0; action < 200; ++action) {
        const int kind = random.bounded(10);
        const QStringList& rows = states[now].rows;
        QString done;
        if (kind < 4) { // add
            const int food = random.bounded(3);
            const int grams = 1 + random.bounded(400);
            w.add(food, "0", QString::number(grams));
            take({QStringList(rows)
                      << foods[food].section(';', 0, 0) + u'|' + QString::number(grams),
                  false});
            done = "add";
        } else if (kind < 6 && !rows.isEmpty()) { // delete a row
            const int row = random.bounded(int(rows.size()));
            w.form->SelectedProductstListStringGrid->setSelectedRow(row);
            QTest::mouseClick(w.form->DeleteProductButton, Qt::LeftButton);
            QStringList left = rows;
            left.removeAt(row);
            take({left, false});
            done = "delete";
        } else if (kind == 6) {
            QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
            take({{}, true});
            done = "clear";
        } else if (kind < 9) {
            w.form->MenuItemUndo->trigger();
            now -= now > 0 ? 1 : 0;
            done = "undo";
        } else {
            w.form->MenuItemRedo->trigger();
            now += now + 1 < states.size() ? 1 : 0;
            done = "redo";
        }
        const State& expected = states[now];
        const QString where = QString("action %1 (%2)").arg(action).arg(done);
        QVERIFY2(shownRows(w) == expected.rows, qPrintable(where));
        QVERIFY2(KeptDays::rows(w.fx.diaryPath(), w.fx.today) == expected.rows, qPrintable(where));
        double total = 0;
        for (const QString& row : expected.rows)
            total += kcalOf.at(row.section('|', 0, 0)) * row.section('|', 1).toDouble() / 100;
        QVERIFY2(w.form->TotalCaloriesEdit->text() ==
                     NumberFormat().figure(NumberText::roundHalfEven(total)),
                 qPrintable(where + ": " + w.form->TotalCaloriesEdit->text()));
        if (expected.rows.isEmpty())
            QVERIFY2(w.form->OutputText->text() == "Please select and add products",
                     qPrintable(where + ": " + w.form->OutputText->text()));
        else
            QVERIFY2(w.form->OutputText->text().startsWith(total < 2000 ? "You will lose"
                                                                        : "You will gain"),
                     qPrintable(where + ": " + w.form->OutputText->text()));
        QVERIFY2(
            w.form->TotalCaloriesColorBox->color() ==
                (expected.cleared ? IntakeRules::green : IntakeRules::indicatorColor(total, 2000)),
            qPrintable(where));
    }
}

QTEST_MAIN(UndoTest)
#include "tst_undo.moc"
