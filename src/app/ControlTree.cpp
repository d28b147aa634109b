// The window's controls: kind, name, place, size, anchors and design text of each.
#include "form/Brindavo_main_unit.h"

#include "intake/NutrientChart.h"
#include "platform/Anchors.h"

#include <QHBoxLayout>

#include <QVBoxLayout>

namespace {

constexpr int dayNutrientsHeight = 172; // the nutrients, their chart, and the measured need
// For controls that keep their height and move as a whole with the bottom edge.
constexpr int LB = AnchorLeft | AnchorBottom;
// Held at top and bottom, so the height takes up the change: with 100 pixels more, a grid 265 high
// becomes 365 high and its top stays where it is.
constexpr int LTB = AnchorLeft | AnchorTop | AnchorBottom;

} // namespace

// Makes one control as a child of parent, which then owns and deletes it. The rectangle is in the
// parent's coordinates: AgeEdit at {8, 32} in the panel at {16, 64} appears at {24, 96} of the
// window. An empty text leaves the caption unset, as for the entry fields and the switch.
template <typename Control>
static Control* place(QWidget* parent, const char* name, QRect geometry, const QString& text = {}) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    if (!text.isEmpty())
        setCaption(control, text);
    return control;
}

// Runs first in the constructor, since the steps after it use the controls; anchors_ has to exist
// already, because buildScrollBoxControls registers with it. The scroll box is made before the two
// entry panels, and later siblings lie in front, so the panels float over it. They are children of
// the window but not part of its layout, so they neither scroll nor get moved by the layout.
void TBrindavoMainForm::buildControls() {
    setObjectName(QStringLiteral("BrindavoMainForm"));
    setWindowTitle(QStringLiteral("Brindavo"));
    // A face of Arial's widths: the window's texts were measured for that; DejaVu, which
    // fontconfig falls back to, is wider.
    QFont standard(QStringLiteral("Liberation Sans"));
    // Pixels, not points: the rectangles below are fixed in pixels, and a size in points would
    // grow with the screen's resolution setting and no longer fit them.
    standard.setPixelSize(12);
    setFont(standard);
    resize(671, 700);

    BrindavoScrollBox = new QScrollArea(this);
    BrindavoScrollBox->setObjectName(QStringLiteral("BrindavoScrollBox"));
    BrindavoScrollBox->setFrameShape(QFrame::NoFrame);
    // Lets the scroll box stretch ScrollContent to its viewport; otherwise the content would stay
    // at 671 by 700 in a larger window.
    BrindavoScrollBox->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    // With no margins and no frame, a point in the unscrolled content has the same coordinates in
    // the window, so the rectangles of the content and of the floating panels can be compared
    // directly.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BrindavoScrollBox);

    // Made without a parent; setWidget below hands it to the scroll box, which owns it from then
    // on.
    ScrollContent = new QWidget;
    ScrollContent->setObjectName(QStringLiteral("ScrollContent"));
    // The size the rectangles are laid out for: the grids end at 8 + 656 = 664 of 671, and the
    // language box at 672 + 25 = 697 of 700.
    ScrollContent->resize(671, 700);
    buildScrollBoxControls();
    // Set after the controls are placed and anchored, because from here on the scroll box may
    // resize the content away from its design size.
    BrindavoScrollBox->setWidget(ScrollContent);

    buildDayNutrientsPanel();
    buildPersonalDataPanel();
    buildNewProductPanel();
    buildContextMenus();
}

// The day's nutrients beneath the scroll box, shown with the full details: outside the
// scroll box, so that no control in it moves.
void TBrindavoMainForm::buildDayNutrientsPanel() {
    DayNutrientsPanel = new QFrame(this);
    DayNutrientsPanel->setObjectName(QStringLiteral("DayNutrientsPanel"));
    DayNutrientsPanel->setFrameShape(QFrame::StyledPanel);
    // With this height fixed, changes in the window's height go to the scroll box.
    DayNutrientsPanel->setFixedHeight(dayNutrientsHeight);
    auto* column = new QVBoxLayout(DayNutrientsPanel);
    auto* row = new QHBoxLayout;
    // The stretch of 1 gives the spare height to the text and the chart, while the measured need
    // below them keeps to the height its lines ask for. The row was made without a parent; adding
    // it makes the column its owner.
    column->addLayout(row, 1);
    DayNutrientsText = new TextBlock(DayNutrientsPanel);
    DayNutrientsText->setObjectName(QStringLiteral("DayNutrientsText"));
    DayNutrientsText->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    DayNutrientsText->setWordWrap(true);
    DayNutrientsChart = new NutrientChart(DayNutrientsPanel);
    DayNutrientsChart->setObjectName(QStringLiteral("DayNutrientsChart"));
    // Equal stretch factors here and for the chart divide the width between the two by the same
    // share.
    row->addWidget(DayNutrientsText, 1);
    row->addWidget(DayNutrientsChart, 1);
    // The need measured from the diary, under the day's nutrients it is planned against.
    MeasuredNeedText = new TextBlock(DayNutrientsPanel);
    MeasuredNeedText->setObjectName(QStringLiteral("MeasuredNeedText"));
    MeasuredNeedText->setWordWrap(true);
    MeasuredNeedText->hide(); // until the diary is open
    column->addWidget(MeasuredNeedText);
    // Without spacing, showing the panel costs exactly its 172 pixels of the window's height; a
    // default gap would take a few more from the scroll box.
    layout()->setSpacing(0);
    // This is the column that buildControls put on the window, so the method cannot run before
    // that layout exists.
    layout()->addWidget(DayNutrientsPanel);
    // A hidden panel takes no room in the layout, and the scroll box fills the window.
    DayNutrientsPanel->hide();
}

// Places the controls at fixed rectangles in ScrollContent, roughly from top to bottom, then sets
// their behaviour, their stacking and last their anchors. The order of creation also gives the
// default Tab order and decides which of two overlapping controls lies in front, so moving a line
// can change both.
void TBrindavoMainForm::buildScrollBoxControls() {
    QWidget* box = ScrollContent;
    // clang-format off
    HowMuchPerDayLabel = place<QLabel>(box, "HowMuchPerDayLabel", {8, 8, 145, 17}, "You can eat per day");
    KgKcalSwitch = place<Switch>(box, "KgKcalSwitch", {152, 8, 81, 25});
    FullDetailsLabel = place<QLabel>(box, "FullDetailsLabel", {240, 8, 81, 17}, "Full details");
    CalculateCaloriesButton = place<QPushButton>(box, "CalculateCaloriesButton", {320, 8, 201, 17}, "Enter your personal data");
    AboutButton = place<QPushButton>(box, "AboutButton", {528, 8, 97, 17}, "About");
    ProductStringGrid = place<StringGrid>(box, "ProductStringGrid", {8, 40, 656, 265});
    // Shares the corner {8, 40} with the product grid and covers part of it while shown.
    AboutMemo = place<QPlainTextEdit>(box, "AboutMemo", {8, 40, 161, 105});
    SearchLabel = place<QLabel>(box, "SearchLabel", {8, 304, 377, 20}, "Quick search");
    SearchEdit = place<FilteredEdit>(box, "SearchEdit", {8, 324, 361, 25});
    FindNextButton = place<QPushButton>(box, "FindNextButton", {376, 324, 129, 25}, "Find next");
    FindPreviousButton = place<QPushButton>(box, "FindPreviousButton", {512, 324, 121, 25}, "Find previous");
    // Reaches to 8 + 625 = 633, the same right edge as the portion box (376 + 257). While that box
    // is shown, the text has the room from 8 to 376.
    CurrentProductText = place<TextBlock>(box, "CurrentProductText", {8, 348, 625, 25}, "Current product");
    // The chosen food's household portions, in front of the line's free end.
    PortionComboBox = place<QComboBox>(box, "PortionComboBox", {376, 348, 257, 25});
    ProductKgEdit = place<FilteredEdit>(box, "ProductKgEdit", {16, 379, 47, 25});
    ProductKgLabel = place<QLabel>(box, "ProductKgLabel", {64, 379, 21, 22}, "kg");
    ProductGEdit = place<FilteredEdit>(box, "ProductGEdit", {88, 379, 47, 25});
    ProductGLabel = place<QLabel>(box, "ProductGLabel", {136, 379, 41, 22}, "grams");
    QuantityEdit = place<FilteredEdit>(box, "QuantityEdit", {176, 379, 47, 25});
    QuantityLabel = place<QLabel>(box, "QuantityLabel", {224, 379, 57, 25}, "Quantity");
    AddProductButton = place<QPushButton>(box, "AddProductButton", {280, 380, 129, 24}, "Add product");
    DeleteProductButton = place<QPushButton>(box, "DeleteProductButton", {416, 380, 120, 24}, "Delete product");
    ClearButton = place<QPushButton>(box, "ClearButton", {543, 380, 120, 24}, "Clear all");
    SelectedProductstListStringGrid = place<StringGrid>(box, "SelectedProductstListStringGrid", {8, 412, 656, 153});
    // Larger than the total's field on each side, so that its colour shows as a border around it:
    // 8 pixels left and right, 7 above (579 - 572) and 9 below (613 - 604).
    TotalCaloriesColorBox = place<ColorBox>(box, "TotalCaloriesColorBox", {8, 572, 105, 41});
    TotalCaloriesEdit = place<FilteredEdit>(box, "TotalCaloriesEdit", {16, 579, 89, 25});
    TotalCaloriesLabel = place<QLabel>(box, "TotalCaloriesLabel", {120, 579, 121, 20}, "Total kiloCalories");
    OutputText = place<TextBlock>(box, "OutputText", {240, 572, 385, 33}, "You will lose X kg per week");
    TotalCaloriesProgressBar = place<QProgressBar>(box, "TotalCaloriesProgressBar", {8, 611, 625, 25});
    TotalCaloriesPercentLabel = place<QLabel>(box, "TotalCaloriesPercentLabel", {248, 611, 185, 26}, "Total calories percent");
    CaloriesPerDayLabel = place<QLabel>(box, "CaloriesPerDayLabel", {8, 643, 129, 20}, "Calories per day to");
    Lose1kgPerWeekEdit = place<FilteredEdit>(box, "Lose1kgPerWeekEdit", {136, 643, 128, 25});
    Lose05kgPerWeekEdit = place<FilteredEdit>(box, "Lose05kgPerWeekEdit", {320, 643, 128, 25});
    MaintainYourWeightEdit = place<FilteredEdit>(box, "MaintainYourWeightEdit", {496, 643, 128, 25});
    Lose1kgPerWeekLabel = place<QLabel>(box, "Lose1kgPerWeekLabel", {136, 667, 185, 20}, "to lose 1 kg per week");
    Lose05kgPerWeekLabel = place<QLabel>(box, "Lose05kgPerWeekLabel", {320, 667, 177, 20}, "to lose 0.5 kg per week");
    MaintainYourWeightLabel = place<QLabel>(box, "MaintainYourWeightLabel", {496, 667, 137, 20}, "to maintain your weight");
    LanguageComboBox = place<ComboBox>(box, "LanguageComboBox", {8, 672, 113, 25});
    // clang-format on

    for (QLineEdit* readOnly :
         {TotalCaloriesEdit, Lose1kgPerWeekEdit, Lose05kgPerWeekEdit, MaintainYourWeightEdit})
        readOnly->setReadOnly(true);
    PortionComboBox->hide(); // until a food is chosen
    // QProgressBar ignores a value outside its range, so a day above 100 percent has to be cut to
    // 100 before it is set; otherwise the bar keeps its earlier length.
    TotalCaloriesProgressBar->setRange(0, 100);
    TotalCaloriesProgressBar->setValue(0);
    // The label laid over the bar takes the place of the bar's own text.
    TotalCaloriesProgressBar->setTextVisible(false);
    AboutMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Read, not typed in: Tab moves on from it, as from any control, instead of trapping the
    // keyboard there.
    AboutMemo->setTabChangesFocus(true);
    // The labels over the colour box and the bar stay readable on top of them, and the
    // About text lies in front of everything.
    TotalCaloriesEdit->raise();
    TotalCaloriesPercentLabel->raise();
    // Raised last, so that it also covers the two controls raised just before. A raise added after
    // this one would put that control in front of the About text.
    AboutMemo->raise();
    TotalCaloriesPercentLabel->setAlignment(Qt::AlignCenter);

    // The grids' widths follow the window through FormResize; only their heights and
    // places follow the bottom edge here.
    anchors_->anchor(ProductStringGrid, LTB);
    // Not held at the top, so this list keeps its 153 pixels of height and moves down or up, while
    // the product grid above it grows or shrinks.
    anchors_->anchor(SelectedProductstListStringGrid, LB);
    // The controls below the product grid, apart from the day list anchored just above. One added
    // to these rows belongs here too, or it stays in place while its neighbours move with the
    // bottom edge. The element type is spelled out because the pointers are of different classes,
    // from which no common type is deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{SearchLabel,
                                                            SearchEdit,
                                                            FindNextButton,
                                                            FindPreviousButton,
                                                            CurrentProductText,
                                                            PortionComboBox,
                                                            ProductKgEdit,
                                                            ProductKgLabel,
                                                            ProductGEdit,
                                                            ProductGLabel,
                                                            QuantityEdit,
                                                            QuantityLabel,
                                                            AddProductButton,
                                                            DeleteProductButton,
                                                            ClearButton,
                                                            TotalCaloriesColorBox,
                                                            TotalCaloriesEdit,
                                                            TotalCaloriesLabel,
                                                            OutputText,
                                                            TotalCaloriesProgressBar,
                                                            TotalCaloriesPercentLabel,
                                                            CaloriesPerDayLabel,
                                                            Lose1kgPerWeekEdit,
                                                            Lose05kgPerWeekEdit,
                                                            MaintainYourWeightEdit,
                                                            Lose1kgPerWeekLabel,
                                                            Lose05kgPerWeekLabel,
                                                            MaintainYourWeightLabel,
                                                            LanguageComboBox})
        anchors_->anchor(control, LB);
}

// The form for the personal data, in front of the scroll box. Its controls are children of the
// panel, so showing or hiding the panel does the same for them; decideFirstRun shows it on a first
// run and hides it otherwise.
void TBrindavoMainForm::buildPersonalDataPanel() {
    CalculateBMRPanel = place<QFrame>(this, "CalculateBMRPanel", {16, 64, 609, 177});
    QWidget* panel = CalculateBMRPanel;
    // clang-format off
    AgeLabel = place<QLabel>(panel, "AgeLabel", {8, 8, 113, 25}, "Age (years)");
    AgeEdit = place<FilteredEdit>(panel, "AgeEdit", {8, 32, 70, 25});
    HeightLabel = place<QLabel>(panel, "HeightLabel", {120, 8, 89, 25}, "Height (cm)");
    HeightEdit = place<FilteredEdit>(panel, "HeightEdit", {120, 32, 70, 25});
    WeightLabel = place<QLabel>(panel, "WeightLabel", {224, 8, 89, 25}, "Weight (kg)");
    WeightEdit = place<FilteredEdit>(panel, "WeightEdit", {224, 32, 70, 25});
    GenderGroupBox = place<QGroupBox>(panel, "GenderGroupBox", {312, 16, 193, 49}, "Gender");
    // Both radio buttons have the group box as parent, which makes them exclusive: checking one
    // clears the other, and showPersonalData relies on that by checking just one. Their places
    // count from the group box, so {8, 16} here is {320, 32} in the panel.
    MaleRadioButton = place<QRadioButton>(GenderGroupBox, "MaleRadioButton", {8, 16, 89, 20}, "Male");
    FemaleRadioButton = place<QRadioButton>(GenderGroupBox, "FemaleRadioButton", {96, 16, 89, 20}, "Female");
    CalculateBMRButton = place<QPushButton>(panel, "CalculateBMRButton", {512, 24, 89, 33}, "Calculate");
    ActivityLabel = place<QLabel>(panel, "ActivityLabel", {8, 64, 497, 25}, "Activity");
    ActivityComboBox = place<ComboBox>(panel, "ActivityComboBox", {8, 88, 497, 25});
    CloseBMRButton = place<QPushButton>(panel, "CloseBMRButton", {512, 80, 89, 33}, "Close");
    YouNeedCaloriesPerDayText = place<TextBlock>(panel, "YouNeedCaloriesPerDayText", {8, 120, 593, 49}, "Please enter your personal data");
    // Under the need's one line, in the room the panel's first design left below it.
    MeasuredNeedCheckBox = place<QCheckBox>(panel, "MeasuredNeedCheckBox", {8, 148, 593, 22}, "Plan the day with the need measured from the diary");
    // clang-format on
    YouNeedCaloriesPerDayText->setWordWrap(true);
    CalculateBMRPanel->setFrameShape(QFrame::StyledPanel);
    // A frame does not paint its background by itself; without the fill, the controls of the
    // scroll box beneath would show through between the fields.
    CalculateBMRPanel->setAutoFillBackground(true);
}

// Covers the heights 184 to 321 of the window and so overlaps the personal data panel, which ends
// at 64 + 177 = 241. Being made later, it lies in front there when both are shown. The constructor
// hides it before the window appears.
void TBrindavoMainForm::buildNewProductPanel() {
    AddNewProductPanel = place<QFrame>(this, "AddNewProductPanel", {8, 184, 609, 137});
    QWidget* panel = AddNewProductPanel;
    // clang-format off
    AddNewProductNameLabel = place<QLabel>(panel, "AddNewProductNameLabel", {8, 8, 169, 17}, "Product name");
    AddNewProductNameEdit = place<FilteredEdit>(panel, "AddNewProductNameEdit", {8, 24, 593, 25});
    kcalLabel = place<QLabel>(panel, "kcalLabel", {8, 56, 49, 17}, "kcal");
    AddNewProductkcalEdit = place<FilteredEdit>(panel, "AddNewProductkcalEdit", {8, 72, 105, 25});
    GramsLabel = place<QLabel>(panel, "GramsLabel", {128, 56, 57, 17}, "grams");
    AddNewProductGramsEdit = place<FilteredEdit>(panel, "AddNewProductGramsEdit", {128, 72, 105, 25});
    ProteinLabel = place<QLabel>(panel, "ProteinLabel", {264, 56, 97, 17}, "Protein, g");
    ProteinEdit = place<FilteredEdit>(panel, "ProteinEdit", {264, 72, 73, 25});
    FatLabel = place<QLabel>(panel, "FatLabel", {352, 56, 57, 17}, "Fat, g");
    FatEdit = place<FilteredEdit>(panel, "FatEdit", {352, 72, 73, 25});
    CarbohydrateLabel = place<QLabel>(panel, "CarbohydrateLabel", {440, 56, 105, 17}, "Carbohydrate, g");
    CarbohydrateEdit = place<FilteredEdit>(panel, "CarbohydrateEdit", {440, 72, 73, 25});
    AddNewProductButton = place<QPushButton>(panel, "AddNewProductButton", {8, 104, 153, 25}, "Add new product");
    CancelAddProductButton = place<QPushButton>(panel, "CancelAddProductButton", {176, 104, 121, 25}, "Cancel");
    // clang-format on
    AddNewProductPanel->setFrameShape(QFrame::StyledPanel);
    AddNewProductPanel->setAutoFillBackground(true);
}

// Makes the context menus of the two grids, owned by the window. The constructor calls
// connectHandlers later, and the actions have to exist by then. Items appear in the order they are
// added, so a new one put after the others leaves their places unchanged.
void TBrindavoMainForm::buildContextMenus() {
    // The caption is read as UTF-8 because some end with "…", a character Latin-1 does not have;
    // the object names are plain ASCII. The menu owns the action it returns.
    const auto item = [](QMenu* menu, const char* name, const char* text) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    PopupMenuProductStringGrid = new QMenu(this);
    PopupMenuProductStringGrid->setObjectName(QStringLiteral("PopupMenuProductStringGrid"));
    // clang-format off
    MenuItemEditProduct = item(PopupMenuProductStringGrid, "MenuItemEditProduct", "Edit product");
    MenuItemDeleteSelectedProduct = item(PopupMenuProductStringGrid, "MenuItemDeleteSelectedProduct", "Delete selected product");
    MenuItemAddNewProduct = item(PopupMenuProductStringGrid, "MenuItemAddNewProduct", "Add new product");

    PopupMenuSelectedProductstListStringGrid = new QMenu(this);
    PopupMenuSelectedProductstListStringGrid->setObjectName(QStringLiteral("PopupMenuSelectedProductstListStringGrid"));
    MenuItemLoadSelectedProductsList = item(PopupMenuSelectedProductstListStringGrid, "MenuItemLoadSelectedProductsList", "Load selected products list");
    MenuItemSaveSelectedProductsList = item(PopupMenuSelectedProductstListStringGrid, "MenuItemSaveSelectedProductsList", "Save selected products list");
    // After the items of the first design, which keep their places.
    MenuItemExportCatalogueCsv = item(PopupMenuProductStringGrid, "MenuItemExportCatalogueCsv", "Export as CSV…");
    // Has the same caption as the catalogue's export item, so the object name is what tells the
    // two apart.
    MenuItemExportDayListCsv = item(PopupMenuSelectedProductstListStringGrid, "MenuItemExportDayListCsv", "Export as CSV…");
    MenuItemDiary = item(PopupMenuSelectedProductstListStringGrid, "MenuItemDiary", "Diary…");
    MenuItemSaveRecipe = item(PopupMenuSelectedProductstListStringGrid, "MenuItemSaveRecipe", "Save list as a recipe…");
    MenuItemEditRecipe = item(PopupMenuProductStringGrid, "MenuItemEditRecipe", "Edit recipe");
    MenuItemImportFoods = item(PopupMenuProductStringGrid, "MenuItemImportFoods", "Import foods…");
    MenuItemAddPortion = item(PopupMenuProductStringGrid, "MenuItemAddPortion", "Add a portion of this food…");
    MenuItemDeletePortion = item(PopupMenuProductStringGrid, "MenuItemDeletePortion", "Delete a portion of this food…");
    // A submenu rather than an action, still empty when this method ends.
    MenuRecentFoods = PopupMenuSelectedProductstListStringGrid->addMenu(QStringLiteral("Recent foods"));
    MenuRecentFoods->setObjectName(QStringLiteral("MenuRecentFoods"));
    // clang-format on
    buildUndo();
}
