// The foods eaten most often in the last days, from the diary, in the day list's menu: one
// chosen is chosen in the catalogue with its usual weight, so that Enter adds it:
// fillRecentFoods, chooseRecentFood.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "DiaryRules.h"
#include "DiaryStore.h"
#include "intake/IntakeRules.h"
#include "lang/InterfaceTexts.h"

namespace {

int rowNamed(const StringGrid& catalogue, const QString& name) {
    for (int food = 0; food < catalogue.rowCount(); ++food)
        if (catalogue.cell(ProductColumn::Name, food) == name)
            return food;
    return -1;
}

} // namespace

// Made each time the menu opens, of the foods the catalogue shown holds.
void TBrindavoMainForm::fillRecentFoods() {
    MenuRecentFoods->clear();
    const int language = shownLanguage();
    std::vector<DiaryRules::RecentFood> recent;
    if (Diary) {
        const QDate today = today_();
        recent = DiaryRules::recentFoods(
            Diary->rowsBetween(DiaryRules::rangeStart(today, DiaryRules::recentDays), today,
                               LanguageIndex),
            size_t(-1));
    }
    const NumberFormat numbers;
    size_t shown = 0;
    for (const DiaryRules::RecentFood& food : recent) {
        if (shown == DiaryRules::recentFoodsShown || rowNamed(*ProductStringGrid, food.name) < 0)
            continue;
        const QString weight =
            IntakeRules::weightText(IntakeRules::splitWeight(food.grams), language, numbers)
                .value_or(QString());
        QAction* item = MenuRecentFoods->addAction(food.name + QStringLiteral(" — ") + weight);
        connect(item, &QAction::triggered, this, [this, name = food.name, grams = food.grams] {
            runGuarded([&] { chooseRecentFood(name, grams); });
        });
        ++shown;
    }
    if (shown == 0)
        MenuRecentFoods->addAction(shownText(language, InterfaceTexts::noRecentFoods))
            ->setEnabled(false);
}

void TBrindavoMainForm::chooseRecentFood(const QString& name, double grams) {
    const int food = rowNamed(*ProductStringGrid, name);
    if (food < 0)
        return;
    ProductStringGrid->setSelectedRow(food);
    ProductStringGrid->scrollTo(ProductStringGrid->model()->index(food, ProductColumn::Name));
    fillWeightFields(grams);
}
