// Shows the history window over two months of kept days and weekly weighings, in the
// language given (1, 2 or 3), for the given seconds, so that a screenshot of the display can
// be taken: scripts/screenshots.sh.
#include "ScreenShow.h"

#include "diary/DiaryStore.h"
#include "diary/DiaryWindow.h"

#include <QComboBox>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const ScreenShow show(argc, argv);
    QTemporaryDir dir;
    DiaryStore store;
    store.open(dir.filePath(QStringLiteral("diary.sqlite")));
    const QDate today(2026, 12, 16);
    const QStringList foods = {"Oat porridge", "Milk", "Bread", "Cheese", "Apple", "Soup"};
    for (int back = 60; back >= 0; --back) {
        if (back % 9 == 4)
            continue; // a day not kept
        const QDate day = today.addDays(-back);
        std::vector<DiaryStore::Row> rows;
        std::vector<double> kcal;
        double total = 0;
        for (int i = 0; i < 5; ++i) {
            const double grams = 100 + 37 * ((back + i) % 5);
            const double energy = grams * (60 + 45 * ((back * 7 + i) % 6)) / 100;
            rows.push_back({{foods[(back + i) % foods.size()], QString::number(grams) + " g",
                             QString::number(energy * 100 / grams), QString::number(grams),
                             QString::number(energy)},
                            3.0,
                            2.0,
                            12.0});
            kcal.push_back(energy);
            total += energy;
        }
        store.keepDay(day, 2000, rows, kcal);
        if (back % 7 == 0)
            store.recordWeight(day, 82.0 - (60 - back) * 0.03 + (back % 3) * 0.2);
    }
    DiaryWindow::Services services;
    services.store = &store;
    services.today = [today] { return today; };
    DiaryWindow window(services, show.language);
    window.findChild<QComboBox*>(QStringLiteral("DiaryRangeComboBox"))->setCurrentIndex(2);
    window.move(0, 0);
    window.show();
    return show.run(application);
}
