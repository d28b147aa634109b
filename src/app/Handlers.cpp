// Which handler answers which control, and the names screen readers announce.
#include "form/Brindavo_main_unit.h"

#include "catalogue/CatalogueLoad.h"

#include "lang/InterfaceTexts.h"

// What follows each change of the catalogue and of the day's list, in one place.
void TBrindavoMainForm::followChanges() {
    // Settings that cannot be written are reported, but what the window shows must still
    // follow the new need: each follower is guarded on its own.
    connect(this, &TBrindavoMainForm::needChanged, this, guarded(&TBrindavoMainForm::SaveSettings));
    // Qt calls the slots of one signal in the order they were connected, so the settings are saved
    // before the column is filled again.
    connect(this, &TBrindavoMainForm::needChanged, this,
            guarded(&TBrindavoMainForm::FillPerDayColumn));
    connect(this, &TBrindavoMainForm::longLoadBegun, this, &TBrindavoMainForm::showForLoading);
    // Each member pointer gets a guarded connection of its own, and the order of the list is the
    // order of the calls: the settings first, then the targets, the column and the totals, and the
    // planned need last. A new follower belongs at the place where it has to run.
    for (void (TBrindavoMainForm::*follower)() :
         {&TBrindavoMainForm::SaveSettings, &TBrindavoMainForm::UpdateDailyTargets,
          &TBrindavoMainForm::FillPerDayColumn, &TBrindavoMainForm::totalsFollowPlannedNeed,
          &TBrindavoMainForm::showPlannedNeed})
        connect(this, &TBrindavoMainForm::plannedNeedChanged, this, guarded(follower));
    connect(this, &TBrindavoMainForm::productChosen, this,
            guarded(&TBrindavoMainForm::offerPortions));
    // catalogueLoad_ must hold its object by now. With a null sender connect() only prints a
    // warning, and then neither the waiting search nor the end of loading would ever be called.
    connect(catalogueLoad_.get(), &CatalogueLoad::namesIn, this,
            &TBrindavoMainForm::searchWhatWaits);
    connect(catalogueLoad_.get(), &CatalogueLoad::fieldsIn, this,
            guarded(&TBrindavoMainForm::finishLoading));
    // The two follower lists are plain callables kept by the form, not connections. Assigning them
    // replaces what they held, whereas running the connects above a second time would add to them.
    catalogueFollowers_ = {[this](const CatalogueStep& step) { pushCatalogueStep(step); }};
    // The diary keeps the day first, so that a step of undo never stands for a change the
    // diary has not kept.
    dayFollowers_ = {
        [this](DayChange what, const std::shared_ptr<const DaySnapshot>&) { keepChangedDay(what); },
        [this](DayChange what, const std::shared_ptr<const DaySnapshot>& before) {
            // Of the two day followers only this one uses the snapshot. It is shared and const, so
            // a step can hold on to it without copying the day, and no follower can change it for
            // another.
            pushDayChange(what, before);
        }};
}

// Call this once per form, after the controls and catalogueLoad_ exist and after buildExtras(),
// which makes the CSV menu items used below. Qt does not merge repeated connections, so a second
// call would run the handlers once more for each signal. The form is the context of the
// connections, so they end with it.
void TBrindavoMainForm::connectHandlers() {
    followChanges();
    connect(KgKcalSwitch, &Switch::toggled, this, guarded(&TBrindavoMainForm::KgKcalSwitchSwitch));
    connect(KgKcalSwitch, &Switch::toggled, this,
            guarded(&TBrindavoMainForm::showDayNutrientsPanel));
    hookProductSelection();
    connect(CalculateCaloriesButton, &QPushButton::clicked, this,
            guarded(&TBrindavoMainForm::CalculateCaloriesButtonClick));
    // This button and CloseBMRButton each get a second slot further down, recordWeightInDiary.
    // Being connected later, it runs after the button's own click handler, so the weight is
    // recorded once the calculation has had its turn.
    connect(CalculateBMRButton, &QPushButton::clicked, this,
            guarded(&TBrindavoMainForm::CalculateBMRButtonClick));
    connect(CloseBMRButton, &QPushButton::clicked, this,
            guarded(&TBrindavoMainForm::CloseBMRButtonClick));
    // The weight of every calculation the user asks for goes into the diary.
    for (QPushButton* calculates : {CalculateBMRButton, CloseBMRButton})
        connect(calculates, &QPushButton::clicked, this,
                guarded(&TBrindavoMainForm::recordWeightInDiary));
    connect(ActivityComboBox, &ComboBox::changed, this,
            guarded(&TBrindavoMainForm::ActivityComboBoxChange));
    // toggled also fires when a button is switched off. Where the two buttons exclude each other,
    // one choice by the user therefore runs both handlers, one for the button going on and one for
    // the button going off.
    connect(MaleRadioButton, &QRadioButton::toggled, this,
            guarded(&TBrindavoMainForm::MaleRadioButtonChange));
    connect(FemaleRadioButton, &QRadioButton::toggled, this,
            guarded(&TBrindavoMainForm::FemaleRadioButtonChange));
    connect(LanguageComboBox, &ComboBox::changed, this,
            guarded(&TBrindavoMainForm::LanguageComboBoxChange));
    // textEdited fires only for the user's own edits. Text put into the field with setText() does
    // not reach this handler, as it would with textChanged.
    connect(SearchEdit, &QLineEdit::textEdited, this,
            guarded(&TBrindavoMainForm::SearchEditChangeTracking));
    connectKeyDownHandlers();
    bindKeys();
    connect(SearchEdit, &FilteredEdit::exited, this, guarded(&TBrindavoMainForm::SearchEditExit));
    connect(FindNextButton, &QPushButton::clicked, this,
            guarded(&TBrindavoMainForm::FindNextButtonClick));
    connect(FindPreviousButton, &QPushButton::clicked, this,
            guarded(&TBrindavoMainForm::FindPreviousButtonClick));
    connect(AboutButton, &QPushButton::clicked, this,
            guarded(&TBrindavoMainForm::AboutButtonClick));
    connect(AddProductButton, &QPushButton::clicked, this,
            guarded(&TBrindavoMainForm::AddProductButtonClick));
    connect(DeleteProductButton, &QPushButton::clicked, this,
            guarded(&TBrindavoMainForm::DeleteProductButtonClick));
    connect(ClearButton, &QPushButton::clicked, this,
            guarded(&TBrindavoMainForm::ClearButtonClick));
    connect(ProductStringGrid, &StringGrid::menuRequested, this,
            guarded(&TBrindavoMainForm::openCatalogueMenu));
    connect(MenuItemEditProduct, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemEditProductClick));
    connect(MenuItemDeleteSelectedProduct, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemDeleteSelectedProductClick));
    connect(MenuItemAddNewProduct, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemAddNewProductClick));
    connect(AddNewProductButton, &QPushButton::clicked, this,
            guarded(&TBrindavoMainForm::AddNewProductButtonClick));
    connect(CancelAddProductButton, &QPushButton::clicked, this,
            guarded(&TBrindavoMainForm::CancelAddProductButtonClick));
    connect(MenuItemSaveSelectedProductsList, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemSaveSelectedProductsListClick));
    connect(MenuItemLoadSelectedProductsList, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemLoadSelectedProductsListClick));
    connect(MenuItemExportCatalogueCsv, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemExportCatalogueCsvClick));
    connect(MenuItemExportDayListCsv, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemExportDayListCsvClick));
    connect(MenuItemDiary, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemDiaryClick));
    connect(MenuItemSaveRecipe, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemSaveRecipeClick));
    connect(MenuItemEditRecipe, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemEditRecipeClick));
    connect(MenuItemImportFoods, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemImportFoodsClick));
    connect(MenuItemAddPortion, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemAddPortionClick));
    connect(MenuItemDeletePortion, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::MenuItemDeletePortionClick));
    // toggled follows setChecked() as well as the mouse, so code that changes the box after this
    // point runs the handler too.
    connect(MeasuredNeedCheckBox, &QCheckBox::toggled, this,
            guarded(&TBrindavoMainForm::MeasuredNeedCheckBoxToggled));
    // activated fires only when the user picks an entry, even the one already chosen. Filling the
    // list or setting its index from code does not set it off, as it would with
    // currentIndexChanged.
    connect(PortionComboBox, &QComboBox::activated, this,
            guarded(&TBrindavoMainForm::PortionComboBoxActivated));
    // The menu is filled each time it is about to open, so nothing has to keep its entries up to
    // date in between.
    connect(MenuRecentFoods, &QMenu::aboutToShow, this,
            guarded(&TBrindavoMainForm::fillRecentFoods));
    connect(ProductStringGrid, &StringGrid::editingDone, this,
            guarded(&TBrindavoMainForm::ProductStringGridEditingDone));
    // The grid asks the form for its cell editors, so makeCellEditor decides by column what the
    // user types into. The callable holds the form's pointer and, unlike a connection, is not
    // dropped when the form goes.
    ProductStringGrid->setEditorFactory(
        [this](QWidget* parent, int column) { return makeCellEditor(parent, column); });
    // The index is ignored: this menu is the same wherever in the grid it is asked for. popup()
    // returns at once, so the user's choice arrives later through the triggered signals connected
    // above.
    connect(SelectedProductstListStringGrid, &StringGrid::menuRequested, this,
            [this](const QModelIndex&, QPoint globalPos) {
                PopupMenuSelectedProductstListStringGrid->popup(globalPos);
            });
}

// Every field carries the text of the label that names it on screen, in the language
// shown; the two grids and the language list, which no label names, get names of their
// own.
void TBrindavoMainForm::labelFieldsForScreenReaders() {
    // The names are copies of the labels' texts at this moment, so the labels must already be in
    // the new language, and a change of language needs another call.
    const std::pair<QWidget*, QLabel*> labelled[] = {
        {KgKcalSwitch, FullDetailsLabel},
        {SearchEdit, SearchLabel},
        {ProductKgEdit, ProductKgLabel},
        {ProductGEdit, ProductGLabel},
        {QuantityEdit, QuantityLabel},
        {TotalCaloriesEdit, TotalCaloriesLabel},
        {TotalCaloriesColorBox, TotalCaloriesLabel},
        {TotalCaloriesProgressBar, TotalCaloriesLabel},
        {Lose1kgPerWeekEdit, Lose1kgPerWeekLabel},
        {Lose05kgPerWeekEdit, Lose05kgPerWeekLabel},
        {MaintainYourWeightEdit, MaintainYourWeightLabel},
        {AgeEdit, AgeLabel},
        {HeightEdit, HeightLabel},
        {WeightEdit, WeightLabel},
        {ActivityComboBox, ActivityLabel},
        {AddNewProductNameEdit, AddNewProductNameLabel},
        {AddNewProductkcalEdit, kcalLabel},
        {AddNewProductGramsEdit, GramsLabel},
        {ProteinEdit, ProteinLabel},
        {FatEdit, FatLabel},
        {CarbohydrateEdit, CarbohydrateLabel},
    };
    for (const auto& [field, label] : labelled) {
        field->setAccessibleName(label->text());
        // A label has one buddy, and the last one set wins. TotalCaloriesLabel stands in three
        // rows: without this test its buddy would pass from TotalCaloriesEdit to the colour box
        // and end at the progress bar. With it, the edit field stays the buddy, and the other two
        // get only the accessible name.
        if (field != TotalCaloriesColorBox && field != TotalCaloriesProgressBar)
            label->setBuddy(field);
    }
    const int language = shownLanguage();
    ProductStringGrid->setAccessibleName(shownText(language, InterfaceTexts::productListName));
    SelectedProductstListStringGrid->setAccessibleName(
        shownText(language, InterfaceTexts::selectedProductsName));
    LanguageComboBox->setAccessibleName(shownText(language, InterfaceTexts::languageListName));
    // The portion list and the scroll box have no row in the table above either, so they take
    // texts of their own as well.
    PortionComboBox->setAccessibleName(shownText(language, InterfaceTexts::portionChooser));
    BrindavoScrollBox->setAccessibleName(shownText(language, InterfaceTexts::contentName));
    describeIndicator();
}
