// Shows the window with a day's list of ingredients, one of unknown make-up, and the recipe
// dialog open over it, in the language given (1, 2 or 3), for the given seconds, so that a
// screenshot of the display can be taken: scripts/screenshots.sh.
#include "ScreenShow.h"

#include "platform/NameAndGramsDialog.h"

namespace {

const QStringList foods[3] = {
    {"Water;0;0;0;0;", "Lentils;116;9;0.4;20.1;", "Carrot;41;0.9;0.2;9.6;"},
    {"Вода;0;0;0;0;", "Чечевица;116;9;0.4;20.1;", "Морковь;41;0.9;0.2;9.6;"},
    {"Vanduo;0;0;0;0;", "Lęšiai;116;9;0.4;20.1;", "Morkos;41;0.9;0.2;9.6;"},
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const ScreenShow show(argc, argv);
    FormFixture fx;
    writeBytes(fx.dir.filePath("stock.cal"), "\xEF\xBB\xBFStock cube;10 g;250;10;25;");
    TBrindavoMainForm& form = show.startWindow(fx, foods[show.language - 1]);
    for (const auto& [food, kg, grams] :
         {std::tuple{2, "1", "0"}, std::tuple{1, "0", "250"}, std::tuple{0, "0", "150"}}) {
        form.ProductStringGrid->setSelectedRow(food);
        form.ProductKgEdit->setText(kg);
        form.ProductGEdit->setText(grams);
        form.AddProductButton->click();
    }
    fx.dialogs.fileNames.enqueue(fx.dir.filePath("stock.cal"));
    form.MenuItemLoadSelectedProductsList->trigger();
    form.MenuItemSaveRecipe->trigger();
    if (auto* dialog = form.findChild<NameAndGramsDialog*>())
        dialog->move(120, 300);
    return show.run(application);
}
