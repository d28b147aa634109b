// Recipes: the day's list made a food of the catalogue, per 100 g of the cooked dish, and
// its ingredients kept in the diary so that the dish can be edited and saved again:
// MenuItemSaveRecipeClick, MenuItemEditRecipeClick.
//
// While a recipe is edited its ingredients stand in the day's list, which the diary then
// does not keep (they are no food eaten); saving the recipe brings back the day's list as
// it was when the editing began.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "RecipeDialog.h"
#include "RecipeEditing.h"
#include "RecipeRules.h"
#include "catalogue/PerDayAmount.h"
#include "catalogue/engine/SearchList.h"
#include "diary/DayListRows.h"
#include "diary/DiaryStore.h"
#include "lang/InterfaceTexts.h"

namespace {

QString nutrientText(const std::optional<double>& value, const NumberFormat& numbers) {
    return value ? numbers.text(*value) : QString();
}

std::vector<RecipeRules::Ingredient> ingredientsOf(const std::vector<DiaryStore::Row>& rows) {
    const NumberFormat numbers;
    std::vector<RecipeRules::Ingredient> ingredients;
    for (const DiaryStore::Row& row : rows)
        ingredients.push_back({numbers.toReal(row.cells.value(DayColumn::Grams), 0),
                               numbers.toReal(row.cells.value(DayColumn::KcalPer100g), 0),
                               row.protein, row.fat, row.carbohydrate});
    return ingredients;
}

} // namespace

// What the recipe handlers do with the form's private fields.
struct RecipeWork {
    TBrindavoMainForm& f;

    void save(const QString& name, const QString& cookedText,
              const std::vector<DiaryStore::Row>& rows);
    void keep(const QString& name, double kcalPer100g, double cookedGrams,
              const std::vector<DiaryStore::Row>& rows);
    int rowOf(const DiaryStore::Recipe& recipe) const;
    std::optional<DiaryStore::Recipe> chosenRecipe() const;
    void begin(const DiaryStore::Recipe& recipe, bool setAside);
    void end();
};

void TBrindavoMainForm::MenuItemSaveRecipeClick() {
    const std::vector<DiaryStore::Row> rows = dayListRows<DiaryStore::Row>();
    if (rows.empty())
        return;
    const std::vector<RecipeRules::Ingredient> ingredients = ingredientsOf(rows);
    const bool someUnknown = RecipeRules::dishOf(ingredients, 1)->someUnknown();
    const int language = shownLanguage();
    using namespace InterfaceTexts;
    const RecipeDialog::Texts texts = {
        *textIn(language, recipeTitle),      *textIn(language, recipeNameLabel),
        *textIn(language, recipeGramsLabel), *textIn(language, recipeUnknownNote),
        *textIn(language, recipeSave),       *textIn(language, recipeCancel)};
    const QString name = RecipeEdit ? RecipeEdit->recipe.name : QString();
    const double cooked =
        RecipeEdit ? RecipeEdit->recipe.cookedGrams : RecipeRules::rawGrams(ingredients);
    auto* dialog = new RecipeDialog(texts, name, cooked, someUnknown, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &RecipeDialog::saved, this,
            [this, rows](const QString& name, const QString& grams) {
                runGuarded([&] { RecipeWork{*this}.save(name, grams, rows); });
            });
    dialog->show();
}

// The dish as a food of the catalogue: a new last row, chosen, as "Add new product" adds
// one; or, for a recipe being edited, its own row changed in place.
void RecipeWork::save(const QString& name, const QString& cookedText,
                      const std::vector<DiaryStore::Row>& rows) {
    const NumberFormat numbers;
    const double cooked = numbers.toReal(cookedText, 0);
    const std::optional<RecipeRules::Dish> dish = RecipeRules::dishOf(ingredientsOf(rows), cooked);
    if (!dish)
        return f.showMessageIn(InterfaceTexts::newProductGramsAboveZero);
    f.finishLoading();
    StringGrid* grid = f.ProductStringGrid;
    const int row = f.RecipeEdit ? rowOf(f.RecipeEdit->recipe) : -1;
    f.unhookProductSelection();
    const int food = row >= 0 ? row : grid->rowCount();
    if (row < 0) {
        grid->setRowCount(food + 1);
        f.ProductSearchList->append(name.toLower());
    } else {
        f.ProductSearchList->replaceAt(food, name.toLower());
    }
    grid->setCell(ProductColumn::Name, food, name);
    grid->setCell(ProductColumn::Kcal, food, numbers.text(dish->kcalPer100g));
    grid->setCell(ProductColumn::Protein, food, nutrientText(dish->protein, numbers));
    grid->setCell(ProductColumn::Fat, food, nutrientText(dish->fat, numbers));
    grid->setCell(ProductColumn::Carbohydrate, food, nutrientText(dish->carbohydrate, numbers));
    grid->setSelectedRow(food);
    f.ProductListChanged = true;
    f.hookProductSelection();
    keep(name, dish->kcalPer100g, cooked, rows);
    if (f.RecipeEdit)
        end();
}

void RecipeWork::keep(const QString& name, double kcalPer100g, double cookedGrams,
                      const std::vector<DiaryStore::Row>& rows) {
    if (!f.Diary)
        return;
    DiaryStore::Recipe recipe;
    recipe.id = f.RecipeEdit ? f.RecipeEdit->recipe.id : 0;
    recipe.languageIndex = f.LanguageIndex;
    recipe.name = name;
    recipe.kcalPer100g = kcalPer100g;
    recipe.cookedGrams = cookedGrams;
    recipe.ingredients = rows;
    QString error;
    if (!f.Diary->keepRecipe(recipe, &error))
        f.dialogs_.showError(FileIO::WriteResult{false, error}.message(f.Diary->path()));
}

// The catalogue's row of the recipe: its name and energy per 100 g as kept.
int RecipeWork::rowOf(const DiaryStore::Recipe& recipe) const {
    const NumberFormat numbers;
    const StringGrid* grid = f.ProductStringGrid;
    for (int food = 0; food < grid->rowCount(); ++food)
        if (grid->cell(ProductColumn::Name, food) == recipe.name &&
            numbers.toReal(grid->cell(ProductColumn::Kcal, food), -1) == recipe.kcalPer100g)
            return food;
    return -1;
}

std::optional<DiaryStore::Recipe> RecipeWork::chosenRecipe() const {
    const int food = f.ProductStringGrid->selectedRow();
    if (food < 0 || !f.Diary)
        return std::nullopt;
    return f.Diary->recipeFor(
        f.LanguageIndex, f.ProductStringGrid->cell(ProductColumn::Name, food),
        NumberFormat().toReal(f.ProductStringGrid->cell(ProductColumn::Kcal, food), -1));
}

// The ingredients into the day's list for changing; a list on screen is set aside until
// the recipe is saved, or kept, as the user chooses.
void TBrindavoMainForm::MenuItemEditRecipeClick() {
    const std::optional<DiaryStore::Recipe> recipe = RecipeWork{*this}.chosenRecipe();
    if (!recipe)
        return showMessageIn(InterfaceTexts::notARecipe);
    bool setAside = true;
    if (SelectedProductstListStringGrid->rowCount() > 0) {
        const int language = shownLanguage();
        using namespace InterfaceTexts;
        const int chosen =
            dialogs_.choose(*textIn(language, recipeListQuestion),
                            {*textIn(language, recipeSetAside), *textIn(language, recipeKeepList),
                             *textIn(language, recipeCancel)});
        if (chosen != 0 && chosen != 1)
            return;
        setAside = chosen == 0;
    }
    RecipeWork{*this}.begin(*recipe, setAside);
}

void RecipeWork::begin(const DiaryStore::Recipe& recipe, bool setAside) {
    f.RecipeEdit =
        std::make_unique<RecipeEditing>(RecipeEditing{recipe, f.dayListRows<DiaryStore::Row>()});
    if (setAside) {
        f.SelectedProductstListStringGrid->setRowCount(0);
        f.DayListNutrients.clear();
    }
    f.appendDayRows(recipe.ingredients);
    f.RecalculateTotals();
}

// The day's list as it was when the editing began, kept by the diary again.
void RecipeWork::end() {
    const std::vector<DiaryStore::Row> dayList = std::move(f.RecipeEdit->dayList);
    f.RecipeEdit.reset();
    f.SelectedProductstListStringGrid->setRowCount(0);
    f.DayListNutrients.clear();
    f.appendDayRows(dayList);
    f.RecalculateTotals();
    f.keepDayInDiary();
}
