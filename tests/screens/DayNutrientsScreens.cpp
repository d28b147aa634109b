// Shows the window with a day's list, one food of it unknown to the catalogue, and the
// full details on, in the language given (1, 2 or 3), for the given seconds, so that a
// screenshot of the display can be taken: scripts/screenshots.sh.
#include "ScreenShow.h"

namespace {

const QStringList foods[3] = {
    {"Bread;250;9;3.2;49;", "Cheese;400;25;32;2;", "Apple;52;0.3;0.2;14;"},
    {"Хлеб;250;9;3.2;49;", "Сыр;400;25;32;2;", "Яблоко;52;0.3;0.2;14;"},
    {"Duona;250;9;3.2;49;", "Sūris;400;25;32;2;", "Obuolys;52;0.3;0.2;14;"},
};

void add(TBrindavoMainForm& form, int food, const QString& grams) {
    form.ProductStringGrid->setSelectedRow(food);
    form.ProductGEdit->setText(grams);
    form.AddProductButton->click();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const ScreenShow show(argc, argv);
    FormFixture fx;
    TBrindavoMainForm& form = show.startWindow(fx, foods[show.language - 1]);
    add(form, 1, "200");
    add(form, 0, "150");
    add(form, 2, "300");
    // A food of a saved list that this catalogue does not hold.
    StringGrid* list = form.SelectedProductstListStringGrid;
    fx.probe().recalculateTotals();
    const int row = list->rowCount();
    list->setRowCount(row + 1);
    for (int column = 0; column < 5; ++column)
        list->setCell(column, row, QStringList{"Borscht", "350 g", "60", "350", "210"}[column]);
    fx.probe().recalculateTotals();
    form.KgKcalSwitch->click();
    return show.run(application);
}
