// The About text, shown over the tables in place of a dialog window: AboutButtonClick.
#include "app/Brindavo_main_unit.h"

#include "InterfaceTexts.h"

void TBrindavoMainForm::AboutButtonClick() {
    const bool opening = !AboutTextShown;
    for (QWidget* topRow : std::initializer_list<QWidget*>{
             HowMuchPerDayLabel, KgKcalSwitch, FullDetailsLabel, CalculateCaloriesButton})
        topRow->setVisible(!opening);
    if (opening) {
        AboutButton->setText(QStringLiteral("Ok"));
    } else if (const auto caption = textIn(LanguageIndex, InterfaceTexts::aboutCaption)) {
        AboutButton->setText(*caption);
    }
    AboutMemo->setVisible(opening);
    AboutTextShown = !AboutTextShown;
}

// The About text covers the window below the top row, whatever the window's size.
void TBrindavoMainForm::FormResize() {
    const QSize window = frameGeometry().size();
    AboutMemo->resize(window.width() - AboutMemo->x() - 20, window.height() - AboutMemo->y() - 40);
}
