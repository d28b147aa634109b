// Shows the window over the catalogue that ships in the language given (1, 2 or 3), a day's
// list weighed by portions, and the chosen food's portions open beside the weight fields, for
// the given seconds, so that a screenshot of the display can be taken: scripts/screenshots.sh.
#include "ScreenShow.h"

#include "support/Bytes.h"

#include <QComboBox>

namespace {

const char* const catalogues[] = {"brindavo_en.txt", "brindavo_ru.txt", "brindavo_lt.txt"};

// The grid's row of the food on line `line` of the shipped file, which sorting moved.
int rowOf(TBrindavoMainForm& form, const QByteArray& file, int line) {
    const QString name = QString::fromUtf8(file.split('\n').value(line).split(';').value(0))
                             .remove(QChar(0xFEFF));
    for (int row = 0; row < form.ProductStringGrid->rowCount(); ++row)
        if (form.ProductStringGrid->cell(0, row) == name)
            return row;
    return 0;
}

void choose(TBrindavoMainForm& form, int row) {
    form.ProductStringGrid->setSelectedRow(row);
    form.ProductStringGrid->scrollTo(form.ProductStringGrid->model()->index(row, 0));
}

// A food chosen, weighed by its portion `item`, `count` times.
void addByPortion(TBrindavoMainForm& form, int row, int item, const QString& count) {
    choose(form, row);
    form.PortionComboBox->setCurrentIndex(item);
    emit form.PortionComboBox->activated(item);
    form.QuantityEdit->setText(count);
    form.AddProductButton->click();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const ScreenShow show(argc, argv);
    FormFixture fx;
    const QByteArray file =
        readBytes(QString(SHIPPED_DATA_DIR "/") + catalogues[show.language - 1]);
    TBrindavoMainForm& form = show.startWindow(fx, {});
    fx.writeListBytes(show.language, file);
    fx.probe().loadProductList();
    fx.probe().fillPerDayColumn();
    addByPortion(form, rowOf(form, file, 0), 0, "1");     // milk, a cup
    addByPortion(form, rowOf(form, file, 1964), 0, "1");  // buckwheat groats, a cup
    addByPortion(form, rowOf(form, file, 1234), 1, "2");  // two bananas
    choose(form, rowOf(form, file, 1123));                // an apple, its portions open
    QTimer::singleShot(500, &form, [&form] { form.PortionComboBox->showPopup(); });
    return show.run(application);
}
