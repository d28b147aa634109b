// What the window offers beyond its first design: the day's nutrients beneath the scroll
// box, shown with the full details, and "Export as CSV…" in both grids' menus. They sit
// outside the scroll box so that no control in it moves.
#include "Brindavo_main_unit.h"

#include "intake/NutrientChart.h"
#include "lang/InterfaceTexts.h"

#include <QHBoxLayout>
#include <QLayout>

namespace {

constexpr int dayNutrientsHeight = 150;

} // namespace

void TBrindavoMainForm::buildExtras() {
    DayNutrientsPanel = new QFrame(this);
    DayNutrientsPanel->setObjectName(QStringLiteral("DayNutrientsPanel"));
    DayNutrientsPanel->setFrameShape(QFrame::StyledPanel);
    DayNutrientsPanel->setFixedHeight(dayNutrientsHeight);
    auto* row = new QHBoxLayout(DayNutrientsPanel);
    DayNutrientsText = new TextBlock(DayNutrientsPanel);
    DayNutrientsText->setObjectName(QStringLiteral("DayNutrientsText"));
    DayNutrientsText->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    DayNutrientsText->setWordWrap(true);
    DayNutrientsChart = new NutrientChart(DayNutrientsPanel);
    DayNutrientsChart->setObjectName(QStringLiteral("DayNutrientsChart"));
    row->addWidget(DayNutrientsText, 1);
    row->addWidget(DayNutrientsChart, 1);
    layout()->setSpacing(0);
    layout()->addWidget(DayNutrientsPanel);
    DayNutrientsPanel->hide();

    MenuItemExportCatalogueCsv = PopupMenuProductStringGrid->addAction(QString());
    MenuItemExportCatalogueCsv->setObjectName(QStringLiteral("MenuItemExportCatalogueCsv"));
    MenuItemExportDayListCsv = PopupMenuSelectedProductstListStringGrid->addAction(QString());
    MenuItemExportDayListCsv->setObjectName(QStringLiteral("MenuItemExportDayListCsv"));
}

void TBrindavoMainForm::connectExtras() {
    connect(KgKcalSwitch, &Switch::toggled, this,
            guarded(&TBrindavoMainForm::showDayNutrientsPanel));
    connect(MenuItemExportCatalogueCsv, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemExportCatalogueCsvClick));
    connect(MenuItemExportDayListCsv, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemExportDayListCsvClick));
}

void TBrindavoMainForm::setExtrasTexts() {
    if (const auto item = textIn(LanguageIndex, InterfaceTexts::exportCsvItem)) {
        MenuItemExportCatalogueCsv->setText(*item);
        MenuItemExportDayListCsv->setText(*item);
    }
    showDayNutrients();
}

// The window grows by the panel's height, and gives it back, so that the scroll box keeps
// its size and nothing inside it moves; a maximised window has no height to grow by.
void TBrindavoMainForm::showDayNutrientsPanel(bool shown) {
    if (DayNutrientsPanel->isHidden() != shown)
        return;
    DayNutrientsPanel->setVisible(shown);
    showDayNutrients();
    if (isMaximized() || isFullScreen()) {
        DayNutrientsHeightAdded = 0;
        return;
    }
    const int change = shown ? DayNutrientsPanel->height() : -DayNutrientsHeightAdded;
    DayNutrientsHeightAdded = shown ? change : 0;
    resize(width(), height() + change);
}
