// The day's protein, fat and carbohydrate beside the totals: each row's grams at its
// food's values per 100 g, and a chart of the day's energy against the targets.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "NutrientChart.h"
#include "NutrientRules.h"
#include "lang/InterfaceTexts.h"

#include <QHash>
#include <QList>

#include <utility>

NutrientRules::MakeUp TBrindavoMainForm::catalogueNutrients(int food) const {
    const StringGrid* catalogue = ProductStringGrid;
    return NutrientRules::makeUpOf(
        catalogue->cell(ProductColumn::Protein, food), catalogue->cell(ProductColumn::Fat, food),
        catalogue->cell(ProductColumn::Carbohydrate, food), NumberFormat());
}

// A saved day list holds no nutrients: each of its rows takes the values of the first
// catalogue food with its name and its energy per 100 g, as quick search's first match
// would be, found in one pass over the catalogue.
void TBrindavoMainForm::matchNutrients(int firstRow) {
    const NumberFormat numbers;
    const StringGrid* list = SelectedProductstListStringGrid;
    QHash<QString, QList<int>> wanted; // rows of the list, by name
    for (int row = firstRow; row < list->rowCount(); ++row)
        wanted[list->cell(DayColumn::Name, row)].append(row);
    DayListNutrients.resize(size_t(list->rowCount()));
    for (int food = 0; food < ProductStringGrid->rowCount() && !wanted.isEmpty(); ++food) {
        const auto rows = wanted.find(ProductStringGrid->cell(ProductColumn::Name, food));
        if (rows == wanted.end())
            continue;
        const double kcal = numbers.toReal(ProductStringGrid->cell(ProductColumn::Kcal, food), 0);
        rows->removeIf([&](int row) {
            if (numbers.toReal(list->cell(DayColumn::KcalPer100g, row), 0) != kcal)
                return false;
            DayListNutrients[size_t(row)] = catalogueNutrients(food);
            return true;
        });
        if (rows->isEmpty())
            wanted.erase(rows);
    }
}

std::optional<NutrientRules::Nutrients> TBrindavoMainForm::rowNutrients(int row) const {
    if (row < 0 || size_t(row) >= DayListNutrients.size())
        return std::nullopt;
    const std::optional<NutrientRules::Nutrients> known = DayListNutrients[size_t(row)].known();
    if (!known)
        return std::nullopt;
    const StringGrid* list = SelectedProductstListStringGrid;
    return NutrientRules::inGrams(*known,
                                  NumberFormat().toReal(list->cell(DayColumn::Grams, row), 0));
}

NutrientRules::Day TBrindavoMainForm::dayNutrients() const {
    const NumberFormat numbers;
    NutrientRules::Day day;
    const StringGrid* list = SelectedProductstListStringGrid;
    for (int row = 0; row < list->rowCount(); ++row) {
        const double kcal = numbers.toReal(list->cell(DayColumn::RowKcal, row), 0);
        if (const auto nutrients = rowNutrients(row))
            day.add(*nutrients, kcal);
        else
            day.addUnknown(kcal);
    }
    return day;
}

namespace {

NutrientChartData chartData(const NutrientRules::Day& day, double need, int languageIndex) {
    using namespace InterfaceTexts;
    NutrientChartData data;
    data.energyCaption = shownText(languageIndex, energyCaption);
    data.energyKcal = day.energyKcal;
    data.targetKcal = {need - 1000, need - 500, need};
    for (size_t k = 0; k < 3; ++k)
        data.targetNames[k] = shownText(languageIndex, targetMarks[k]);
    data.splitShares = NutrientRules::splitShares(day);
    const std::array<const Translated*, 4> names = {&nutrientNames[0], &nutrientNames[1],
                                                    &nutrientNames[2], &unknownShare};
    for (size_t k = 0; k < names.size(); ++k)
        data.splitLegends[k] = shownText(languageIndex, *names[k]) + u' ' +
                               NutrientRules::shareText(data.splitShares[k], NumberFormat());
    return data;
}

} // namespace

// Nothing is worked out while the panel is hidden, so that the totals of a long list cost
// what they did before the panel existed.
void TBrindavoMainForm::showDayNutrients() {
    if (!DayNutrientsPanel || DayNutrientsPanel->isHidden() || !isLanguage(LanguageIndex))
        return;
    const NutrientRules::Day day = dayNutrients();
    if (const auto lines = NutrientRules::dayLines(day, LanguageIndex, NumberFormat()))
        DayNutrientsText->setText(lines->join(u'\n'));
    DayNutrientsChart->setData(chartData(day, plannedNeed(), LanguageIndex));
}
