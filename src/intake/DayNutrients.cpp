// The day's protein, fat and carbohydrate beside the totals: each row's grams at its
// food's values per 100 g, and a chart of the day's energy against the targets.
#include "app/Brindavo_main_unit.h"

#include "NutrientChart.h"
#include "lang/InterfaceTexts.h"

#include <QSet>

namespace {

enum SelectedColumn { Name = 0, Grams = 3, RowKcal = 4 };
enum ProductColumn { Protein = 2, Fat = 3, Carbohydrate = 4 };

} // namespace

// A row keeps the values its food had when it was added, whatever becomes of the catalogue.
void TBrindavoMainForm::rememberNutrients(int food) {
    const StringGrid* catalogue = ProductStringGrid;
    DayListNutrients.insert(
        catalogue->cell(Name, food),
        Nutrition::per100g(catalogue->cell(Protein, food), catalogue->cell(Fat, food),
                           catalogue->cell(Carbohydrate, food), NumberFormat()));
}

// A saved day list holds no nutrients: its foods are looked up by name, in one pass over
// the catalogue, the first food of a name winning as quick search's first match does.
void TBrindavoMainForm::matchNutrientsByName(int firstRow) {
    const StringGrid* list = SelectedProductstListStringGrid;
    QSet<QString> wanted;
    for (int row = firstRow; row < list->rowCount(); ++row)
        if (!DayListNutrients.contains(list->cell(Name, row)))
            wanted.insert(list->cell(Name, row));
    for (int food = 0; food < ProductStringGrid->rowCount() && !wanted.isEmpty(); ++food)
        if (wanted.remove(ProductStringGrid->cell(Name, food)))
            rememberNutrients(food);
}

std::optional<Nutrition::Nutrients> TBrindavoMainForm::rowNutrients(int row) const {
    const StringGrid* list = SelectedProductstListStringGrid;
    const auto known = DayListNutrients.constFind(list->cell(Name, row));
    if (known == DayListNutrients.constEnd())
        return std::nullopt;
    return Nutrition::inGrams(*known, NumberFormat().toReal(list->cell(Grams, row), 0));
}

Nutrition::Day TBrindavoMainForm::dayNutrients() const {
    const NumberFormat numbers;
    Nutrition::Day day;
    const StringGrid* list = SelectedProductstListStringGrid;
    for (int row = 0; row < list->rowCount(); ++row) {
        const double kcal = numbers.toReal(list->cell(RowKcal, row), 0);
        if (const auto nutrients = rowNutrients(row))
            day.add(*nutrients, kcal);
        else
            day.addUnknown(kcal);
    }
    return day;
}

namespace {

NutrientChartData chartData(const Nutrition::Day& day, double need, int languageIndex) {
    using namespace InterfaceTexts;
    NutrientChartData data;
    data.energyCaption = *textIn(languageIndex, energyCaption);
    data.energyKcal = day.energyKcal;
    data.targetKcal = {need - 1000, need - 500, need};
    for (size_t k = 0; k < 3; ++k) {
        data.targetNames[k] = *textIn(languageIndex, targetMarks[k]);
        data.splitNames[k] = *textIn(languageIndex, nutrientNames[k]);
    }
    data.splitNames[3] = *textIn(languageIndex, unknownShare);
    const Nutrition::Nutrients kcal = Nutrition::energyOf(day.grams);
    data.splitKcal = {kcal.protein, kcal.fat, kcal.carbohydrate, day.unknownKcal};
    return data;
}

} // namespace

// Nothing is worked out while the panel is hidden, so that the totals of a long list cost
// what they did before the panel existed.
void TBrindavoMainForm::showDayNutrients() {
    if (!DayNutrientsPanel || DayNutrientsPanel->isHidden() || !isLanguage(LanguageIndex))
        return;
    const Nutrition::Day day = dayNutrients();
    if (const auto lines = Nutrition::dayLines(day, LanguageIndex, NumberFormat()))
        DayNutrientsText->setText(lines->join(u'\n'));
    DayNutrientsChart->setData(chartData(day, CaloriesPerDayToMaintainWeight, LanguageIndex));
}
