// Recipes: a day's list made a food per 100 g of the cooked dish, through the day list's menu
// and the recipe dialog; edited and saved again in place; a recipe of recipes.
#include "support/ShownWindow.h"

#include "platform/FilteredEdit.h"
#include "recipes/RecipeDialog.h"
#include "recipes/RecipeRules.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using RecipeRules::Ingredient;

const QStringList pantry = {"Water;0;0;0;0;", "Lentils;116;9;0.4;20.1;", "Bread;250;9;3.2;49;"};
enum Pantry { BreadRow = 0, Lentils = 1, Water = 2 }; // as the catalogue sorts them

// The recipe dialog the day list's menu opens, filled in and saved.
void saveRecipe(ShownWindow& w, const QString& name, const QString& grams) {
    w.useMenu(w.form->SelectedProductstListStringGrid,
              w.form->PopupMenuSelectedProductstListStringGrid, w.form->MenuItemSaveRecipe);
    auto* dialog = w.form->findChild<RecipeDialog*>();
    if (!dialog)
        return qWarning("no recipe dialog");
    typeInto(dialog->nameEdit(), name);
    if (!grams.isEmpty())
        typeInto(dialog->gramsEdit(), grams);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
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

} // namespace

class RecipesTest : public QObject {
    Q_OBJECT

private slots:
    void dishPer100gOfTheCookedWeight_data();
    void dishPer100gOfTheCookedWeight();
    void theDayListBecomesAFood();
    void anUnknownNutrientStaysEmpty();
    void editingPutsTheIngredientsBackAndSavesInPlace();
    void aRecipeOfRecipes();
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
}

// The dialog offers the ingredients' weight; the dish becomes the catalogue's last food,
// chosen, and the catalogue file holds it after closing, as any food.
void RecipesTest::theDayListBecomesAFood() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    w.add(Water, "1", "0");
    w.add(Lentils, "0", "200");
    w.useMenu(w.form->SelectedProductstListStringGrid,
              w.form->PopupMenuSelectedProductstListStringGrid, w.form->MenuItemSaveRecipe);
    auto* dialog = w.form->findChild<RecipeDialog*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->gramsEdit()->text(), QString("1200"));
    QVERIFY(dialog->unknownNote()->isHidden());
    // Cancelled, with a name typed: nothing changes.
    typeInto(dialog->nameEdit(), "Lentil soup");
    const QPointer<RecipeDialog> cancelled = dialog;
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!cancelled); // closed and gone
    QCOMPARE(w.form->ProductStringGrid->rowCount(), 3);
    QVERIFY(!w.fx.probe().productListChanged());
    w.useMenu(w.form->SelectedProductstListStringGrid,
              w.form->PopupMenuSelectedProductstListStringGrid, w.form->MenuItemSaveRecipe);
    dialog = w.form->findChild<RecipeDialog*>();
    QVERIFY(dialog);
    typeInto(dialog->nameEdit(), "Lentil soup");
    typeInto(dialog->gramsEdit(), "1000");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    const int soup = w.form->ProductStringGrid->rowCount() - 1;
    QCOMPARE(soup, 3);
    QCOMPARE(catalogueRow(w, soup), (QStringList{"Lentil soup", "23", "1.8", "0.1", "4"}));
    QCOMPARE(w.form->ProductStringGrid->selectedRow(), soup);
    QVERIFY(w.fx.probe().productListChanged());
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 2); // the day's list stays
    w.fx.close();
    QVERIFY(w.fx.listBytes(1).endsWith("\r\nLentil soup;23;1.8;0.1;4;"));
}

void RecipesTest::anUnknownNutrientStaysEmpty() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(pantry);
    w.add(Lentils, "0", "200");
    writeBytes(w.path("stew.cal"), bom + "Mystery stock;500 g;10;500;50;");
    w.loadDayList(w.path("stew.cal"));
    w.useMenu(w.form->SelectedProductstListStringGrid,
              w.form->PopupMenuSelectedProductstListStringGrid, w.form->MenuItemSaveRecipe);
    auto* dialog = w.form->findChild<RecipeDialog*>();
    QVERIFY(dialog);
    QVERIFY(!dialog->unknownNote()->isHidden());
    QVERIFY(dialog->unknownNote()->text().contains("left empty"));
    typeInto(dialog->nameEdit(), "Stew");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QCOMPARE(catalogueRow(w, 3), (QStringList{"Stew", "40", "", "", ""}));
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
    saveRecipe(w, "Lentil soup", "");
    QCOMPARE(w.form->ProductStringGrid->rowCount(), foods);
    QCOMPARE(catalogueRow(w, foods - 1), (QStringList{"Lentil soup", "35", "2.7", "0.1", "6"}));
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid), day);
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

QTEST_MAIN(RecipesTest)
#include "tst_recipes.moc"
