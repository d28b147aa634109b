// Recipes: the day's list made a food of the catalogue, per 100 g of the cooked dish, and
// its ingredients kept in the diary so that the dish can be edited and saved again:
// MenuItemSaveRecipeClick, MenuItemEditRecipeClick.
//
// While a recipe is edited its ingredients stand in the day's list, which the diary then
// does not keep (they are no food eaten); saving the recipe brings back the day's list as
// it was when the editing began. Beginning the edit and saving are steps of undo like any
// other: undone, the edit begun is left and the day's list comes back; steps taken inside
// the edit are undone inside it.
//
// A new recipe's ingredients stay in the day's list after it is saved: the list is what the
// user entered, and may be what they ate; "Clear all" or undo takes them out.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "RecipeEditing.h"
#include "RecipeRules.h"
#include "catalogue/ProductListFile.h"
#include "diary/DiaryStore.h"
#include "intake/DayRow.h"
#include "lang/InterfaceTexts.h"
#include "platform/NameAndGramsDialog.h"
#include "platform/UndoStep.h"

#include <QUndoStack>

namespace {

QString nutrientText(const std::optional<double>& value, const NumberFormat& numbers) {
    return value ? numbers.text(*value) : QString();
}

std::vector<RecipeRules::Ingredient> ingredientsOf(const std::vector<DayRow>& rows) {
    const NumberFormat numbers;
    std::vector<RecipeRules::Ingredient> ingredients;
    for (const DayRow& row : rows)
        ingredients.push_back({numbers.toReal(row.cells.value(DayColumn::Grams), 0),
                               numbers.toReal(row.cells.value(DayColumn::KcalPer100g), 0),
                               row.protein, row.fat, row.carbohydrate});
    return ingredients;
}

// "Per 100 g: 23 kcal, protein 1.8 g, fat unknown, carbohydrate 4 g"
QString previewText(const std::vector<RecipeRules::Ingredient>& ingredients,
                    const QString& cookedText, int language) {
    using namespace InterfaceTexts;
    const std::optional<double> cooked = NumberText::measure(cookedText);
    if (!cooked || !RecipeRules::cookedRange(RecipeRules::rawGrams(ingredients)).holds(*cooked))
        return {};
    const RecipeRules::Dish dish = *RecipeRules::dishOf(ingredients, *cooked);
    const NumberFormat numbers;
    QString text = shownText(language, recipePreview).arg(numbers.text(dish.kcalPer100g));
    const std::optional<double> figures[] = {dish.protein, dish.fat, dish.carbohydrate};
    for (size_t k = 0; k < nutrientNames.size(); ++k)
        text += QStringLiteral(", ") + shownText(language, nutrientNames[k]).toLower() + u' ' +
                (figures[k] ? numbers.text(*figures[k]) +
                                  shownText(language, gramUnit).trimmed().prepend(u' ')
                            : shownText(language, unknownShare));
    return text;
}

} // namespace

// What the recipe handlers do with the form's private fields.
struct RecipeWork {
    TBrindavoMainForm& f;

    bool save(const QString& typedName, const QString& cookedText);
    void apply(const QStringList& cells, DiaryStore::Recipe recipe);
    void putRow(int food, const QStringList& cells, bool added);
    qint64 keep(const DiaryStore::Recipe& recipe);
    int rowOf(const DiaryStore::Recipe& recipe) const;
    bool nameTaken(const QString& name, int own) const;
    std::optional<DiaryStore::Recipe> chosenRecipe() const;
    void begin(const DiaryStore::Recipe& recipe, bool setAside);
    void end();
};

void TBrindavoMainForm::MenuItemSaveRecipeClick() {
    const std::vector<DayRow> rows = dayListRows();
    if (rows.empty())
        return showMessageIn(InterfaceTexts::recipeEmptyList);
    const std::vector<RecipeRules::Ingredient> ingredients = ingredientsOf(rows);
    const bool someUnknown = RecipeRules::dishOf(ingredients, 1)->someUnknown();
    const int language = shownLanguage();
    using namespace InterfaceTexts;
    const NameAndGramsDialog::Texts texts = {shownText(language, recipeTitle),
                                             shownText(language, recipeNameLabel),
                                             shownText(language, recipeGramsLabel),
                                             someUnknown ? shownText(language, recipeUnknownNote)
                                                         : QString(),
                                             shownText(language, recipeSave),
                                             shownText(language, recipeCancel)};
    const QString name = RecipeEdit ? RecipeEdit->recipe.name : QString();
    const double cooked =
        RecipeEdit ? RecipeEdit->recipe.cookedGrams : RecipeRules::rawGrams(ingredients);
    const auto preview = [ingredients, language](const QString& grams) {
        return previewText(ingredients, grams, language);
    };
    const auto save = [this](const QString& name, const QString& grams) {
        bool saved = false;
        runGuarded([&] { saved = RecipeWork{*this}.save(name, grams); });
        return saved;
    };
    auto* dialog = new NameAndGramsDialog(QStringLiteral("Recipe"), texts, name,
                                          NumberFormat().text(cooked), preview, save, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// A name and a weight that make a dish, or a message and the dialog left open to mend them.
bool RecipeWork::save(const QString& typedName, const QString& cookedText) {
    using namespace InterfaceTexts;
    const QString name = ProductListFile::cleanName(typedName);
    if (name.isEmpty()) {
        f.showMessageIn(recipeNameMissing);
        return false;
    }
    const std::vector<DayRow> rows = f.dayListRows();
    const std::vector<RecipeRules::Ingredient> ingredients = ingredientsOf(rows);
    const RecipeRules::CookedRange range =
        RecipeRules::cookedRange(RecipeRules::rawGrams(ingredients));
    const std::optional<double> cooked = NumberText::measure(cookedText);
    const NumberFormat numbers;
    if (!cooked || !range.holds(*cooked)) {
        f.dialogs_.showMessage(
            shownText(f.shownLanguage(), recipeGramsRefused)
                .arg(numbers.text(range.lightest), numbers.text(range.heaviest)));
        return false;
    }
    f.finishLoading();
    const int own = f.RecipeEdit ? rowOf(f.RecipeEdit->recipe) : -1;
    if (nameTaken(name, own) &&
        !f.dialogs_.confirm(shownText(f.shownLanguage(), recipeNameTaken).arg(name)))
        return false;
    const RecipeRules::Dish dish = *RecipeRules::dishOf(ingredients, *cooked);
    const QStringList cells = {name, numbers.text(dish.kcalPer100g),
                               nutrientText(dish.protein, numbers), nutrientText(dish.fat, numbers),
                               nutrientText(dish.carbohydrate, numbers)};
    DiaryStore::Recipe recipe;
    recipe.id = f.RecipeEdit ? f.RecipeEdit->recipe.id : 0;
    recipe.languageIndex = f.LanguageIndex;
    recipe.name = name;
    recipe.kcalPer100g = dish.kcalPer100g;
    recipe.cookedGrams = *cooked;
    recipe.ingredients = rows;
    apply(cells, recipe);
    return true;
}

// The dish as a food of the catalogue: a new last row, chosen, as "Add new product" adds
// one; or, for a recipe being edited, its own row changed in place and the edit ended. One
// step of undo takes back all of it: the row, the recipe kept and the day's list.
void RecipeWork::apply(const QStringList& cells, DiaryStore::Recipe recipe) {
    const auto dayBefore = f.daySnapshot();
    const std::optional<DiaryStore::Recipe> recipeBefore =
        f.RecipeEdit ? std::optional(f.RecipeEdit->recipe) : std::nullopt;
    const int own = f.RecipeEdit ? rowOf(f.RecipeEdit->recipe) : -1;
    const bool added = own < 0;
    const int food = added ? f.ProductStringGrid->rowCount() : own;
    const QStringList cellsBefore = added ? QStringList() : f.catalogueRow(food);
    putRow(food, cells, added);
    auto kept = std::make_shared<DiaryStore::Recipe>(std::move(recipe));
    kept->id = keep(*kept);
    if (f.RecipeEdit)
        end();
    const auto dayAfter = f.daySnapshot();
    // The steps outlive this work: they hold the form itself.
    TBrindavoMainForm* form = &f;
    const auto undo = [form, food, added, cellsBefore, recipeBefore, kept, dayBefore] {
        RecipeWork work{*form};
        if (added) {
            form->removeCatalogueRow(food);
            const TBrindavoMainForm::SelectionPause pause(*form);
            form->ProductStringGrid->setSelectedRow(-1);
        } else
            work.putRow(food, cellsBefore, false);
        if (form->Diary && recipeBefore)
            work.keep(*recipeBefore);
        else if (form->Diary)
            if (const FileIO::WriteResult forgot = form->Diary->forgetRecipe(kept->id);
                !forgot.ok())
                form->dialogs_.showError(forgot.message(form->Diary->path()));
        if (recipeBefore)
            form->restoreDay(*dayBefore);
    };
    const auto redo = [form, food, added, cells, recipeBefore, kept, dayAfter] {
        RecipeWork work{*form};
        work.putRow(food, cells, added);
        if (!recipeBefore)
            kept->id = 0; // forgotten by the undo: kept anew
        kept->id = work.keep(*kept);
        if (recipeBefore)
            form->restoreDay(*dayAfter);
    };
    f.UndoStack->push(new UndoStep(
        f.MenuItemSaveRecipe->text().remove(u'&').remove(u'…'),
        [form, undo] { form->runGuarded(undo); }, [form, redo] { form->runGuarded(redo); }));
}

// The food's row as the dish gives it, chosen, and its search entry with it.
void RecipeWork::putRow(int food, const QStringList& cells, bool added) {
    if (added)
        return f.insertCatalogueRow(food, cells);
    for (int column = 0; column < ProductColumn::stored; ++column)
        f.setCatalogueCell(column, food, cells.value(column));
    const TBrindavoMainForm::SelectionPause pause(f);
    f.ProductStringGrid->setSelectedRow(food);
}

// The recipe's id in the diary; 0 where it could not be kept, which the user is told.
qint64 RecipeWork::keep(const DiaryStore::Recipe& recipe) {
    if (!f.Diary)
        return 0;
    const DiaryStore::KeptRecipe kept = f.Diary->keepRecipe(recipe);
    if (!kept.ok())
        f.dialogs_.showError(kept.message(f.Diary->path()));
    return kept.id;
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

// Another food of the catalogue goes by the name, as quick search reads names.
bool RecipeWork::nameTaken(const QString& name, int own) const {
    const StringGrid* grid = f.ProductStringGrid;
    for (int food = 0; food < grid->rowCount(); ++food)
        if (food != own &&
            grid->cell(ProductColumn::Name, food).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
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
        const int chosen = dialogs_.choose(shownText(language, recipeListQuestion),
                                           {shownText(language, recipeSetAside),
                                            shownText(language, recipeKeepList),
                                            shownText(language, recipeCancel)});
        if (chosen != 0 && chosen != 1)
            return;
        setAside = chosen == 0;
    }
    const auto before = daySnapshot();
    RecipeWork{*this}.begin(*recipe, setAside);
    dayListChanged(DayChange::RecipeEditBegun, before);
}

void RecipeWork::begin(const DiaryStore::Recipe& recipe, bool setAside) {
    f.RecipeEdit = std::make_shared<const RecipeEditing>(RecipeEditing{recipe, f.dayListRows()});
    if (setAside)
        f.replaceDayList(recipe.ingredients);
    else
        f.appendToDayList(recipe.ingredients);
    f.RecalculateTotals();
}

// The day's list as it was when the editing began, kept by the diary again.
void RecipeWork::end() {
    const std::vector<DayRow> dayList = f.RecipeEdit->dayList;
    f.RecipeEdit.reset();
    f.replaceDayList(dayList);
    f.RecalculateTotals();
    f.keepDayInDiary();
}
