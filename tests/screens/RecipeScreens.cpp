// Shows the window with a day's list of ingredients, one of unknown make-up, and the recipe
// dialog open over it, in the language given (1, 2 or 3), for the given seconds, so that a
// screenshot of the display can be taken: scripts/screenshots.sh.
#include "support/FormFixture.h"

#include "recipes/RecipeDialog.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace {

const QStringList foods[3] = {
    {"Water;0;0;0;0;", "Lentils;116;9;0.4;20.1;", "Carrot;41;0.9;0.2;9.6;"},
    {"Вода;0;0;0;0;", "Чечевица;116;9;0.4;20.1;", "Морковь;41;0.9;0.2;9.6;"},
    {"Vanduo;0;0;0;0;", "Lęšiai;116;9;0.4;20.1;", "Morkos;41;0.9;0.2;9.6;"},
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int language = argc > 1 ? std::clamp(QByteArray(argv[1]).toInt(), 1, 3) : 1;
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    FormFixture fx;
    fx.writeSettings(QByteArray(laterRunSettings) + "language=" + QByteArray::number(language) +
                     "\n");
    fx.writeList(language, foods[language - 1]);
    writeBytes(fx.dir.filePath("stock.cal"), "\xEF\xBB\xBFStock cube;10 g;250;10;25;");
    TBrindavoMainForm& form = fx.start();
    form.move(0, 0);
    form.show();
    for (const auto& [food, kg, grams] : {std::tuple{2, "1", "0"}, std::tuple{1, "0", "250"},
                                           std::tuple{0, "0", "150"}}) {
        form.ProductStringGrid->setSelectedRow(food);
        form.ProductKgEdit->setText(kg);
        form.ProductGEdit->setText(grams);
        form.AddProductButton->click();
    }
    fx.dialogs.fileNames.enqueue(fx.dir.filePath("stock.cal"));
    form.MenuItemLoadSelectedProductsList->trigger();
    form.MenuItemSaveRecipe->trigger();
    if (auto* dialog = form.findChild<RecipeDialog*>())
        dialog->move(120, 300);
    QTimer::singleShot(seconds * 1000, &application, &QApplication::quit);
    return application.exec();
}
