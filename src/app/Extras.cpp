// What the window offers beyond its first design: the day's nutrients beneath the scroll
// box, shown with the full details, and "Export as CSV…" in both grids' menus. They sit
// outside the scroll box so that no control in it moves.
#include "Brindavo_main_unit.h"

#include "LayoutRules.h"

#include "intake/NutrientChart.h"
#include "lang/InterfaceTexts.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QScreen>

#include <utility>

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

// The window grows by the panel's height, as far as the screen has room, and gives back
// what it took, so that the scroll box keeps its size and nothing inside it moves. Where
// the screen is too low, the scroll box gives up the rest and its content scrolls; a
// maximised window has no height to grow by.
void TBrindavoMainForm::showDayNutrientsPanel(bool shown) {
    if (DayNutrientsPanel->isHidden() != shown)
        return;
    DayNutrientsPanel->setVisible(shown);
    showDayNutrients();
    const int before = height();
    if (isMaximized() || isFullScreen())
        DayNutrientsHeightAdded = 0;
    else if (shown)
        growForDayNutrients();
    else
        resize(width(), height() - std::exchange(DayNutrientsHeightAdded, 0));
    if (height() == before)
        FormResize(); // the scroll box changed all the same
}

void TBrindavoMainForm::growForDayNutrients() {
    const QRect frame = frameGeometry();
    const QRect grown =
        Layout::grownWithin(frame, DayNutrientsPanel->height(), screen()->availableGeometry());
    DayNutrientsHeightAdded = grown.height() - frame.height();
    move(grown.topLeft());
    resize(width(), height() + DayNutrientsHeightAdded);
}

// The height the scroll box has: the window's, less the nutrients' panel below it.
int TBrindavoMainForm::scrollBoxHeight() const {
    const bool below = DayNutrientsPanel && !DayNutrientsPanel->isHidden();
    return height() - (below ? DayNutrientsPanel->height() : 0);
}
