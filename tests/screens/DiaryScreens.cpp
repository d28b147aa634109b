// Shows the main window and, opened from its day list's menu, the history window over two
// months of kept days and weekly weighings, in the language given (1, 2 or 3), for the given
// seconds, so that a screenshot of the display can be taken: scripts/screenshots.sh.
#include "ScreenShow.h"

#include "diary/DiaryStore.h"
#include "diary/DiaryWindow.h"

namespace {

const QStringList foods[3] = {
    {"Oat porridge", "Milk", "Rye bread", "Cheese", "Apple", "Soup"},
    {"Овсяная каша", "Молоко", "Ржаной хлеб", "Сыр", "Яблоко", "Суп"},
    {"Avižų košė", "Pienas", "Ruginė duona", "Sūris", "Obuoliai", "Sriuba"},
};

// Sixty days, one in nine not kept, five foods a day, a weighing a week.
void keepTwoMonths(const QString& path, QDate today, const QStringList& names) {
    DiaryStore store;
    store.open(path);
    for (int back = 60; back >= 0; --back) {
        if (back % 9 == 4)
            continue;
        const QDate day = today.addDays(-back);
        std::vector<DiaryStore::Row> rows;
        for (int i = 0; i < 5; ++i) {
            const double grams = 100 + 37 * ((back + i) % 5);
            const double energy = grams * (60 + 45 * ((back * 7 + i) % 6)) / 100;
            rows.push_back({{names[(back + i) % names.size()], QString::number(grams) + " g",
                             QString::number(energy * 100 / grams), QString::number(grams),
                             QString::number(energy)},
                            3.0,
                            2.0,
                            12.0});
        }
        store.keepDay(day, 2000, rows);
        if (back % 7 == 0)
            store.recordWeight(day, 82.0 - (60 - back) * 0.03 + (back % 3) * 0.2);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const ScreenShow show(argc, argv);
    FormFixture fx;
    const QStringList& names = foods[show.language - 1];
    keepTwoMonths(fx.diaryPath(), fx.today, names);
    QStringList catalogue;
    for (const QString& name : names)
        catalogue.append(name + ";120;5;3;15;");
    TBrindavoMainForm& form = show.startWindow(fx, catalogue, ScreenShow::Placed::AsAtStart);
    form.MenuItemDiary->trigger();
    return show.run(application);
}
