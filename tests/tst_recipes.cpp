// Recipes: a day's list made a food per 100 g of the cooked dish, through the day list's menu
// and the recipe dialog; what the dialog refuses and asks; edited and saved again in place; a
// recipe of recipes; and undo of saving and editing.
#include "support/ShownWindow.h"

#include "catalogue/ProductListFile.h"
#include "diary/DiaryStore.h"
#include "platform/FilteredEdit.h"
#include "platform/NameAndGramsDialog.h"
#include "recipes/RecipeRules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

namespace {

using RecipeRules::Ingredient;

const QStringList pantry = {"Water;0;0;0;0;", "Lentils;116;9;0.4;20.1;", "Bread;250;9;3.2;49;"};
enum Pantry { BreadRow = 0, Lentils = 1, Water = 2 }; // as the catalogue sorts them

// The recipe dialog and its fields, found by name.
struct Dialog {
    NameAndGramsDialog* dialog = nullptr;
    template <typename T> T* child(const char* name) const {
        T* found = dialog ? dialog->findChild<T*>(QLatin1String(name)) : nullptr;
        if (!found)
            qWarning("no %s in the recipe dialog", name);
        return found;
    }
    FilteredEdit* name() const { return child<FilteredEdit>("RecipeNameEdit"); }
    FilteredEdit* grams() const { return child<FilteredEdit>("RecipeGramsEdit"); }
    QLabel* preview() const { return child<QLabel>("RecipePreview"); }
    QLabel* unknownNote() const { return child<QLabel>("RecipeNote"); }
    QPushButton* save() const { return child<QPushButton>("RecipeSaveButton"); }
    QPushButton* cancel() const { return child<QPushButton>("RecipeCancelButton"); }
};

Dialog openDialog(ShownWindow& w) {
    w.useMenu(w.form->SelectedProductstListStringGrid,
              w.form->PopupMenuSelectedProductstListStringGrid, w.form->MenuItemSaveRecipe);
    return Dialog{w.form->findChild<NameAndGramsDialog*>()};
}

// The recipe dialog the day list's menu opens, filled in and saved.
void saveRecipe(ShownWindow& w, const QString& name, const QString& grams) {
    const Dialog dialog = openDialog(w);
    if (!dialog.dialog)
        return qWarning("no recipe dialog");
    typeInto(dialog.name(), name);
    if (!grams.isEmpty())
        typeInto(dialog.grams(), grams);
    QTest::mouseClick(dialog.save(), Qt::LeftButton);
}

// 1000 g of water and 200 g of lentils cooked down to 1000 g, saved as "Lentil soup"; the
// day's list then cleared.
void cookLentilSoup(ShownWindow& w) {
    w.add(Water, "1", "0");
    w.add(Lentils, "0", "200");
    saveRecipe(w, "Lentil soup", "1000");
    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
}

QStringList catalogueRow(const ShownWindow& w, int row) {
    QStringList cells;
    for (int column = 0; column < 5; ++column)
        cells.append(w.form->ProductStringGrid->cell(column, row));
    return cells;
}

// The recipes the diary holds, as "name|kcal|ingredients", read through a second connection.
QStringList keptRecipes(const QString& path, const QStringList& names) {
    DiaryStore second;
    if (!second.open(path).ok())
        return {QStringLiteral("not open")};
    QStringList recipes;
    for (const QString& name : names)
        for (double kcal : {23.0, 35.0, 40.0, 116.0})
            if (const auto recipe = second.recipeFor(1, name, kcal))
                recipes.append(
                    QStringLiteral("%1|%2|%3").arg(name).arg(kcal).arg(recipe->ingredients.size()));
    return recipes;
}

} // namespace

class RecipesTest : public QObject {
    Q_OBJECT

private slots:
    void dishPer100gOfTheCookedWeight_data();
    void dishPer100gOfTheCookedWeight();
    void namesAreCleanedOnce_data();
    void namesAreCleanedOnce();
    void theDayListBecomesAFood();
    void theDialogRefusesAndStaysOpen_data();
    void theDialogRefusesAndStaysOpen();
    void aNameTheCatalogueHoldsIsAskedAbout();
    void anEmptyListIsTold();
    void escapeCancels();
    void anUnknownNutrientStaysEmpty();
    void editingPutsTheIngredientsBackAndSavesInPlace();
    void aRecipeOfRecipes();
    void savingIsOneStepOfUndo();
    void undoInsideAnEditStaysInside();
    void aPastedLineBreakIsOneNameEverywhere();
    void aRenamedRecipeIsFoundByItsNewNameOnly();
    void theNameRefusesTheCatalogueSeparator();
};

void RecipesTest::dishPer100gOfTheCookedWeight_data() {
    QTest::addColumn<std::vector<Ingredient>>("ingredients");
    QTest::addColumn<double>("cooked");
    QTest::addColumn<QList<double>>("dish"); // kcal, protein, fat, carbohydrate per 100 g
    const Ingredient water{1000, 0, 0, 0, 0};
    const Ingredient lentils{200, 116, 9, 0.4, 20.1};
    QTest::newRow("lentil soup cooked down to 1000 g")
        << std::vector{water, lentils} << 1000.0 << QList<double>{23, 1.8, 0.1, 4};
    QTest::newRow("the same soup, water kept")
        << std::vector{water, lentils} << 1200.0 << QList<double>{19, 1.5, 0.1, 3.4};
    QTest::newRow("dried out to half")
        << std::vector{lentils} << 100.0 << QList<double>{232, 18, 0.8, 40.2};
    QTest::newRow("a half to the even whole kcal")
        << std::vector{Ingredient{100, 25, 1, 1, 1}} << 200.0 << QList<double>{12, 0.5, 0.5, 0.5};
}

// 1000 g of water and 200 g of lentils give 232 kcal; cooked to 1000 g, 23 kcal per 100 g.
void RecipesTest::dishPer100gOfTheCookedWeight() {
    QFETCH(std::vector<Ingredient>, ingredients);
    QFETCH(double, cooked);
    QFETCH(QList<double>, dish);
    const std::optional<RecipeRules::Dish> made = RecipeRules::dishOf(ingredients, cooked);
    QVERIFY(made);
    QCOMPARE(made->kcalPer100g, dish[0]);
    QCOMPARE(*made->protein, dish[1]);
    QCOMPARE(*made->fat, dish[2]);
    QCOMPARE(*made->carbohydrate, dish[3]);
    QVERIFY(!made->someUnknown());
    QVERIFY(!RecipeRules::dishOf(ingredients, 0));
    const RecipeRules::CookedRange range =
        RecipeRules::cookedRange(RecipeRules::rawGrams(ingredients));
    QVERIFY(range.holds(cooked));
}

void RecipesTest::namesAreCleanedOnce_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("as typed") << "Lentil soup"
                              << "Lentil soup";
    QTest::newRow("a pasted line break") << "Lentil\nsoup"
                                         << "Lentil soup";
    QTest::newRow("CR LF and a tab") << "Lentil\r\n\tsoup"
                                     << "Lentil soup";
    QTest::newRow("spaces around, and as typed between") << "  Lentil  soup "
                                                         << "Lentil  soup";
    QTest::newRow("the catalogue's separator") << "Soup; lentil"
                                               << "Soup, lentil";
    QTest::newRow("a control character") << QString("Lentil\x01soup") << "Lentil soup";
    QTest::newRow("a line separator") << QString("Lentil\u2028soup") << "Lentil soup";
    QTest::newRow("nothing but spaces") << " \n "
                                        << "";
}

void RecipesTest::namesAreCleanedOnce() {
    QFETCH(QString, typed);
    QTEST(ProductListFile::cleanName(typed), "kept");
}

// The dialog offers the ingredients' weight and, as it is typed, the dish's figures per
// 100 g; the dish becomes the catalogue's last food, chosen, found by quick search, kept in
// the diary with its ingredients, and in the catalogue file after closing, as any food.
void RecipesTest::theDayListBecomesAFood() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    w.add(Water, "1", "0");
    w.add(Lentils, "0", "200");
    Dialog dialog = openDialog(w);
    QVERIFY(dialog.dialog);
    QCOMPARE(QApplication::activeModalWidget(), dialog.dialog);
    QCOMPARE(dialog.grams()->text(), QString("1200"));
    QCOMPARE(dialog.preview()->text(),
             QString("Per 100 g: 19 kcal, protein 1.5 g, fat 0.1 g, carbohydrate 3.4 g"));
    QVERIFY(dialog.unknownNote()->isHidden());
    // Cancelled, with a name typed: nothing changes.
    typeInto(dialog.name(), "Lentil soup");
    const QPointer<NameAndGramsDialog> cancelled = dialog.dialog;
    QTest::mouseClick(dialog.cancel(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!cancelled); // closed and gone
    QCOMPARE(w.form->ProductStringGrid->rowCount(), 3);
    QVERIFY(!w.fx.probe().productListChanged());
    dialog = openDialog(w);
    QVERIFY(dialog.dialog);
    typeInto(dialog.name(), "Lentil soup");
    typeInto(dialog.grams(), "1000");
    QCOMPARE(dialog.preview()->text(),
             QString("Per 100 g: 23 kcal, protein 1.8 g, fat 0.1 g, carbohydrate 4 g"));
    const QPointer<NameAndGramsDialog> saved = dialog.dialog;
    QTest::keyClick(dialog.grams(), Qt::Key_Return); // Save is the dialog's default
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!saved);
    const int soup = w.form->ProductStringGrid->rowCount() - 1;
    QCOMPARE(soup, 3);
    QCOMPARE(catalogueRow(w, soup), (QStringList{"Lentil soup", "23", "1.8", "0.1", "4"}));
    QCOMPARE(w.form->ProductStringGrid->selectedRow(), soup);
    QVERIFY(w.fx.probe().productListChanged());
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 2); // the day's list stays
    QCOMPARE(keptRecipes(w.fx.diaryPath(), {"Lentil soup"}), QStringList("Lentil soup|23|2"));
    w.form->ProductStringGrid->setSelectedRow(0);
    w.search("lentil s");
    QCOMPARE(w.selectedName(), QString("Lentil soup"));
    w.fx.close();
    QVERIFY(w.fx.listBytes(1).endsWith("\r\nLentil soup;23;1.8;0.1;4;"));
}

void RecipesTest::theDialogRefusesAndStaysOpen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("grams");
    QTest::addColumn<QString>("said");
    const QString weight = "Type the weight of the cooked dish in grams, from 120 to 12000.";
    QTest::newRow("no name") << ""
                             << "1000"
                             << "Type the name of the dish.";
    QTest::newRow("a name of spaces") << "   "
                                      << "1000"
                                      << "Type the name of the dish.";
    QTest::newRow("no weight") << "Soup"
                               << "" << weight;
    QTest::newRow("0 g") << "Soup"
                         << "0" << weight;
    QTest::newRow("1e5 typed: 15 g") << "Soup"
                                     << "1e5" << weight;
    QTest::newRow("too heavy") << "Soup"
                               << "99999999" << weight;
    QTest::newRow("two separators") << "Soup"
                                    << "1.000,5" << weight;
}

// What makes no dish is refused with a message; the dialog stays open with what was typed,
// and nothing changes in the catalogue or the diary.
void RecipesTest::theDialogRefusesAndStaysOpen() {
    QFETCH(QString, name);
    QFETCH(QString, grams);
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    w.add(Water, "1", "0");
    w.add(Lentils, "0", "200");
    const Dialog dialog = openDialog(w);
    QVERIFY(dialog.dialog);
    typeInto(dialog.name(), name);
    typeInto(dialog.grams(), grams);
    const QString typedGrams = dialog.grams()->text();
    QCOMPARE(dialog.preview()->text().isEmpty(), name.trimmed().size() > 0); // no dish, no figures
    QTest::mouseClick(dialog.save(), Qt::LeftButton);
    QTEST(w.fx.dialogs.messages.value(0), "said");
    QVERIFY(dialog.dialog->isVisible());
    QCOMPARE(dialog.name()->text(), name);
    QCOMPARE(dialog.grams()->text(), typedGrams);
    QCOMPARE(w.form->ProductStringGrid->rowCount(), 3);
    QVERIFY(!w.fx.probe().productListChanged());
    QCOMPARE(w.form->UndoStack->count(), 2); // the two foods added, nothing more
    // Mended, it saves; a weight with a decimal comma is a weight.
    typeInto(dialog.name(), "Soup");
    typeInto(dialog.grams(), "1000,0");
    QTest::mouseClick(dialog.save(), Qt::LeftButton);
    QCOMPARE(catalogueRow(w, 3), (QStringList{"Soup", "23", "1.8", "0.1", "4"}));
}

// A name the catalogue already holds, in any case, is asked about: No keeps the dialog open,
// Yes saves a second food of that name.
void RecipesTest::aNameTheCatalogueHoldsIsAskedAbout() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    w.add(Lentils, "0", "200");
    const Dialog dialog = openDialog(w);
    QVERIFY(dialog.dialog);
    typeInto(dialog.name(), "bread");
    w.fx.dialogs.answers.enqueue(false);
    QTest::mouseClick(dialog.save(), Qt::LeftButton);
    QCOMPARE(w.fx.dialogs.questions,
             QStringList("A food named “bread” is already in the catalogue.\nSave the recipe "
                         "under this name as well?"));
    QVERIFY(dialog.dialog->isVisible());
    QCOMPARE(w.form->ProductStringGrid->rowCount(), 3);
    w.fx.dialogs.answers.enqueue(true);
    QTest::mouseClick(dialog.save(), Qt::LeftButton);
    QCOMPARE(catalogueRow(w, 3), (QStringList{"bread", "116", "9", "0.4", "20.1"}));
}

void RecipesTest::anEmptyListIsTold() {
    ShownWindow w(pantry);
    w.form->MenuItemSaveRecipe->trigger();
    QVERIFY(!w.form->findChild<NameAndGramsDialog*>());
    QCOMPARE(w.fx.dialogs.messages,
             QStringList("The day's list is empty. Add the dish's ingredients to it with their "
                         "weights, then save it as a recipe."));
}

// Escape in either field closes the dialog as Cancel does: nothing is saved.
void RecipesTest::escapeCancels() {
    ShownWindow w(pantry);
    w.add(Lentils, "0", "200");
    for (const char* field : {"RecipeNameEdit", "RecipeGramsEdit"}) {
        const Dialog dialog = openDialog(w);
        QVERIFY(dialog.dialog);
        typeInto(dialog.name(), "Soup");
        auto* edit = dialog.child<FilteredEdit>(field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!dialog.dialog->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(w.form->ProductStringGrid->rowCount(), 3);
}

// A food of unknown make-up, from a saved list or with empty cells in the catalogue, leaves
// the dish's nutrients empty, and the dialog says so.
void RecipesTest::anUnknownNutrientStaysEmpty() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(QStringList(pantry) << "Mystery stew;80;;;;");
    w.add(Lentils, "0", "200");
    w.add(w.rowNamed("Mystery stew"), "0", "100");
    writeBytes(w.path("stew.cal"), bom + "Mystery stock;500 g;10;500;50;");
    for (bool withStock : {false, true}) {
        if (withStock)
            w.loadDayList(w.path("stew.cal"));
        const Dialog dialog = openDialog(w);
        QVERIFY(dialog.dialog);
        QVERIFY(!dialog.unknownNote()->isHidden());
        QVERIFY(dialog.unknownNote()->text().contains("left empty"));
        QVERIFY2(dialog.preview()->text().endsWith(", protein unknown, fat unknown, carbohydrate "
                                                   "unknown"),
                 qPrintable(dialog.preview()->text()));
        QTest::mouseClick(dialog.cancel(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    saveRecipe(w, "Stew", "");
    // 232 + 80 + 50 kcal in 800 g.
    QCOMPARE(catalogueRow(w, w.rowNamed("Stew")), (QStringList{"Stew", "45", "", "", ""}));
}

// The recipe's ingredients come into the day's list, the list that stood there is set
// aside; saved again, the same food changes in place and the list comes back. The diary
// keeps no ingredient as a food eaten.
void RecipesTest::editingPutsTheIngredientsBackAndSavesInPlace() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    cookLentilSoup(w);
    w.add(BreadRow, "0", "50");
    const QStringList day = FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid);
    const QByteArray diaryBefore = readBytes(w.fx.diaryPath());
    const int foods = w.form->ProductStringGrid->rowCount();
    w.form->ProductStringGrid->setSelectedRow(foods - 1);
    w.fx.dialogs.choices.enqueue(0); // set the day's list aside
    w.useMenu(w.form->ProductStringGrid, w.form->PopupMenuProductStringGrid,
              w.form->MenuItemEditRecipe);
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid),
             (QStringList{"Water|1 kg 0 g|0|1000|0", "Lentils|200 g|116|200|232"}));
    w.form->SelectedProductstListStringGrid->setSelectedRow(1);
    QTest::mouseClick(w.form->DeleteProductButton, Qt::LeftButton);
    w.add(Lentils, "0", "300");
    QCOMPARE(readBytes(w.fx.diaryPath()).size(), diaryBefore.size());
    {
        DiaryStore second;
        QVERIFY(second.open(w.fx.diaryPath()).ok());
        QCOMPARE(second.rowsOf(w.fx.today, 1).size(), size_t(1)); // the bread alone
    }
    saveRecipe(w, "Lentil soup", "");
    QCOMPARE(w.form->ProductStringGrid->rowCount(), foods);
    QCOMPARE(catalogueRow(w, foods - 1), (QStringList{"Lentil soup", "35", "2.7", "0.1", "6"}));
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid), day);
    QCOMPARE(keptRecipes(w.fx.diaryPath(), {"Lentil soup"}), QStringList("Lentil soup|35|2"));
    w.fx.close();
    w.fx.start();
    QCOMPARE(FormFixture::rowsOf(*w.fx.form->SelectedProductstListStringGrid), day);
}

// A soup made of the lentil soup and bread: its figures come from the lentil soup's.
void RecipesTest::aRecipeOfRecipes() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    cookLentilSoup(w);
    w.add(w.form->ProductStringGrid->rowCount() - 1, "0", "500");
    w.add(BreadRow, "0", "100");
    saveRecipe(w, "Soup with bread", "");
    // 500 g at 23 kcal, 1.8, 0.1, 4 and 100 g at 250, 9, 3.2, 49: 365 kcal, 18, 3.7, 69 g
    // in 600 g.
    QCOMPARE(catalogueRow(w, w.form->ProductStringGrid->rowCount() - 1),
             (QStringList{"Soup with bread", "61", "3", "0.6", "11.5"}));
}

// Ctrl+Z right after saving takes the recipe back, the food, its search entry and its
// record in the diary, and leaves the ingredients; Ctrl+Y saves it again.
void RecipesTest::savingIsOneStepOfUndo() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    w.add(Water, "1", "0");
    w.add(Lentils, "0", "200");
    saveRecipe(w, "Lentil soup", "1000");
    QCOMPARE(w.form->ProductStringGrid->rowCount(), 4);
    QCOMPARE(w.form->MenuItemUndo->text(), QString("Undo Save list as a recipe"));
    w.form->SelectedProductstListStringGrid->setFocus();
    QTest::keyClick(w.form->SelectedProductstListStringGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.form->ProductStringGrid->rowCount(), 3);
    QCOMPARE(w.fx.probe().searchList()->size(), 3);
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 2);
    QCOMPARE(keptRecipes(w.fx.diaryPath(), {"Lentil soup"}), QStringList());
    QTest::keyClick(w.form->SelectedProductstListStringGrid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(catalogueRow(w, 3), (QStringList{"Lentil soup", "23", "1.8", "0.1", "4"}));
    QCOMPARE(keptRecipes(w.fx.diaryPath(), {"Lentil soup"}), QStringList("Lentil soup|23|2"));
    w.form->ProductStringGrid->setSelectedRow(3);
    w.fx.dialogs.choices.enqueue(0);
    w.form->MenuItemEditRecipe->trigger();
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 2);
}

// Inside an edit each Ctrl+Z takes back one change of the ingredients, then the edit itself,
// which brings the day's list back as it was; an edited recipe's save undone puts the old
// figures and ingredients back, in the catalogue and the diary, and the edit with them.
void RecipesTest::undoInsideAnEditStaysInside() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    cookLentilSoup(w);
    w.add(BreadRow, "0", "50");
    const QStringList day = FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid);
    const QStringList ingredients = {"Water|1 kg 0 g|0|1000|0", "Lentils|200 g|116|200|232"};
    w.form->ProductStringGrid->setSelectedRow(3);
    w.fx.dialogs.choices.enqueue(0);
    w.form->MenuItemEditRecipe->trigger();
    QCOMPARE(w.form->MenuItemUndo->text(), QString("Undo Edit recipe"));
    w.add(Lentils, "0", "100");
    const auto undo = [&] { w.form->MenuItemUndo->trigger(); };
    const auto list = [&] { return FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid); };
    undo();
    QCOMPARE(list(), ingredients);
    w.add(Lentils, "0", "100");
    saveRecipe(w, "Lentil soup", "");
    QCOMPARE(catalogueRow(w, 3), (QStringList{"Lentil soup", "35", "2.7", "0.1", "6"}));
    QCOMPARE(list(), day);
    const auto keptToday = [&] {
        DiaryStore second;
        second.open(w.fx.diaryPath());
        return second.rowsOf(w.fx.today, 1).size();
    };
    undo(); // the save
    QCOMPARE(catalogueRow(w, 3), (QStringList{"Lentil soup", "23", "1.8", "0.1", "4"}));
    QCOMPARE(keptRecipes(w.fx.diaryPath(), {"Lentil soup"}), QStringList("Lentil soup|23|2"));
    QCOMPARE(list(), QStringList(ingredients) << "Lentils|100 g|116|100|116");
    QCOMPARE(keptToday(), size_t(1)); // back inside the edit: the ingredients are no food eaten
    undo();                           // the lentils added inside the edit
    QCOMPARE(list(), ingredients);
    undo(); // the edit itself
    QCOMPARE(list(), day);
    QCOMPARE(keptToday(), size_t(1));
    // Out of the edit, saving makes a new recipe: the edit is truly left.
    w.add(Water, "0", "100");
    saveRecipe(w, "Bread and water", "");
    QCOMPARE(w.form->ProductStringGrid->rowCount(), 5);
    QCOMPARE(catalogueRow(w, 3), (QStringList{"Lentil soup", "23", "1.8", "0.1", "4"}));
}

// A name pasted with a line break is the same name in the catalogue and in the diary, so that
// after a restart the food is still known as the recipe it is.
void RecipesTest::aPastedLineBreakIsOneNameEverywhere() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    w.add(Water, "1", "0");
    w.add(Lentils, "0", "200");
    const Dialog dialog = openDialog(w);
    QVERIFY(dialog.dialog);
    dialog.name()->insert("Lentil\r\nsoup");
    typeInto(dialog.grams(), "1000");
    QTest::mouseClick(dialog.save(), Qt::LeftButton);
    QCOMPARE(catalogueRow(w, 3).value(0), QString("Lentil soup"));
    QCOMPARE(keptRecipes(w.fx.diaryPath(), {"Lentil soup"}), QStringList("Lentil soup|23|2"));
    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    w.fx.close();
    w.fx.start();
    w.form = w.fx.form.get();
    w.form->show();
    w.form->ProductStringGrid->setSelectedRow(w.rowNamed("Lentil soup"));
    w.form->MenuItemEditRecipe->trigger();
    QVERIFY2(w.fx.dialogs.messages.isEmpty(), qPrintable(w.fx.dialogs.messages.join('|')));
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 2);
}

// A recipe edited and saved under another name: quick search finds it by the new name, and
// the old one finds nothing; the diary knows it by the new name too.
void RecipesTest::aRenamedRecipeIsFoundByItsNewNameOnly() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    cookLentilSoup(w);
    w.form->ProductStringGrid->setSelectedRow(3);
    w.form->MenuItemEditRecipe->trigger();
    w.add(Lentils, "0", "100");
    saveRecipe(w, "Dal", "");
    QCOMPARE(catalogueRow(w, 3), (QStringList{"Dal", "35", "2.7", "0.1", "6"}));
    const QStringList names = [&] {
        QStringList all;
        for (qsizetype i = 0; i < w.fx.probe().searchList()->size(); ++i)
            all.append(w.fx.probe().searchList()->at(i));
        return all;
    }();
    QCOMPARE(names, (QStringList{"bread", "lentils", "water", "dal"}));
    w.form->ProductStringGrid->setSelectedRow(0);
    w.search("dal");
    QCOMPARE(w.selectedName(), QString("Dal"));
    w.form->ProductStringGrid->setSelectedRow(0);
    w.search("lentil soup"); // the old name leads nowhere near the renamed food
    QVERIFY2(w.selectedName() != "Dal", qPrintable(w.selectedName()));
    QCOMPARE(w.rowNamed("Lentil soup"), -1);
    QCOMPARE(keptRecipes(w.fx.diaryPath(), {"Dal", "Lentil soup"}), QStringList("Dal|35|3"));
}

// ";" ends a field of a catalogue line: typed into the name, it is refused; pasted, it is a
// ","; the name kept holds none.
void RecipesTest::theNameRefusesTheCatalogueSeparator() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    w.add(Lentils, "0", "200");
    const Dialog dialog = openDialog(w);
    QVERIFY(dialog.dialog);
    dialog.name()->setFocus();
    QTest::keyClicks(dialog.name(), "Soup;one");
    QCOMPARE(dialog.name()->text(), QString("Soupone"));
    dialog.name()->clear();
    QGuiApplication::clipboard()->setText("Soup;two");
    QTest::keyClick(dialog.name(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(dialog.name()->text(), QString("Soup,two"));
    QTest::mouseClick(dialog.save(), Qt::LeftButton);
    QCOMPARE(catalogueRow(w, 3).value(0), QString("Soup,two"));
    w.fx.close();
    QVERIFY(w.fx.listBytes(1).endsWith("\r\nSoup,two;116;9;0.4;20.1;"));
}

QTEST_MAIN(RecipesTest)
#include "tst_recipes.moc"
