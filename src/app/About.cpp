// The About text, shown over the tables in place of a dialog window: AboutButtonClick.
#include "form/Brindavo_main_unit.h"

#include "lang/InterfaceTexts.h"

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
