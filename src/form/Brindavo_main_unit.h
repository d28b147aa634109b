#pragma once

#include "platform/ComboBox.h"
#include "platform/DeviceKind.h"
#include "platform/Dialogs.h"
#include "platform/FilteredEdit.h"
#include "platform/StringGrid.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Anchors;
class DiaryStore;
class DiaryWindow;
struct RecipeEditing;
struct DaySnapshot;
struct PastDayEditing;
struct DayRow;
class QUndoStack;
class NutrientChart;
class CatalogueLoad;
class IniFile;
struct Translated;
namespace FileIO {
struct ReadResult;
}
namespace ProductListFile {
struct Loaded;
struct Lines;
struct Cut;
struct Table;
} // namespace ProductListFile
namespace IntakeRules {
struct CheckedRows;
}
namespace Portions {
struct Portion;
}
namespace MeasuredNeed {
enum class Mark;
}
namespace NutrientRules {
struct Nutrients;
struct MakeUp;
struct Day;
} // namespace NutrientRules

// What the form takes from the world it runs in; tests pass their own.
struct FormServices {
    QString programPath; // full path of the program file
    Dialogs* dialogs = nullptr;
    DeviceKind deviceKind = DeviceKind::Desktop;
    // Product list files larger than this load on another thread, the window showing
    // that it is loading; none given: the catalogue's own threshold.
    std::optional<qint64> longLoadBytes = std::nullopt;
    // Where the data that ships with the program lies: the default catalogues, their foods'
    // portions and the whole USDA table, to import.
    QString dataFolder = {};
    // Today's date; tests set their own clock.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // Run on the thread that finishes a large load, before it makes the search names:
    // tests hold the names back with it.
    std::function<void()> beforeSearchNames = [] {};
};

// The main window. It carries all of the program's behaviour: each subsystem adds its
// handlers and operations in its own source file.
//
// What one click goes through, for "Add product" (AddProductButton):
//   app/Handlers.cpp       connectHandlers: clicked -> guarded(&AddProductButtonClick); the
//                          guard (form/FormHelpers.cpp, runGuarded) shows an AppError's
//                          message and ends the handler there
//   intake/SelectedProducts.cpp
//                          AddProductButtonClick: checks the food and weight with the rules
//                          of intake/IntakeRules.h, makes the row, appendToDayList
//                          (intake/DayListRows.cpp), RecalculateTotals, then
//                          dayListChanged(DayChange::Added, before)
//   form/FormHelpers.cpp   dayListChanged calls the followers app/Handlers.cpp's
//                          followChanges wired, in turn and on the spot:
//   diary/Diary.cpp        keepChangedDay: the whole list into the diary in one transaction
//   undo/Undo.cpp          pushDayChange: one step, the list before and after
// The catalogue's changes go the same way: catalogue/CatalogueRows.cpp changes the grid and
// its search names, and catalogueChanged tells undo. A room calls only down the order of
// src/README.md; what must reach a room above is announced.
//
// Names of the window's first design, kept as they are:
//   KgKcalSwitch                     the "Full details" switch: all the catalogue's columns
//   CalculateBMRPanel                the personal-data panel (age, height, weight, activity)
//   CalculateBMRButton, CloseBMRButton  work out the daily need; the second closes the panel
//   SelectedProductstListStringGrid  the day's list (the typo "Productst" is the name's own)
//   ProductStringGrid                the catalogue
//   CaloriesPerDayToMaintainWeight   the daily need, kcal
//   LanguageIndex                    1 English, 2 Russian, 3 Lithuanian; another value shows
//                                    no text where the window's own texts are concerned
//   ...Click, ...Change, ...Switch   the handlers of a control's event
class TBrindavoMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TBrindavoMainForm(const FormServices& services, QWidget* owner = nullptr);
    ~TBrindavoMainForm() override;

    // Controls inside BrindavoScrollBox.
    QScrollArea* BrindavoScrollBox;
    QWidget* ScrollContent;
    QLabel* HowMuchPerDayLabel;
    Switch* KgKcalSwitch;
    QLabel* FullDetailsLabel;
    QPushButton* CalculateCaloriesButton;
    QPushButton* AboutButton;
    StringGrid* ProductStringGrid;
    QPlainTextEdit* AboutMemo;
    QLabel* SearchLabel;
    FilteredEdit* SearchEdit;
    QPushButton* FindNextButton;
    QPushButton* FindPreviousButton;
    TextBlock* CurrentProductText;
    FilteredEdit* ProductKgEdit;
    QLabel* ProductKgLabel;
    FilteredEdit* ProductGEdit;
    QLabel* ProductGLabel;
    FilteredEdit* QuantityEdit;
    QLabel* QuantityLabel;
    QPushButton* AddProductButton;
    QPushButton* DeleteProductButton;
    QPushButton* ClearButton;
    StringGrid* SelectedProductstListStringGrid;
    ColorBox* TotalCaloriesColorBox;
    FilteredEdit* TotalCaloriesEdit;
    QLabel* TotalCaloriesLabel;
    TextBlock* OutputText;
    QProgressBar* TotalCaloriesProgressBar;
    QLabel* TotalCaloriesPercentLabel;
    QLabel* CaloriesPerDayLabel;
    FilteredEdit* Lose1kgPerWeekEdit;
    FilteredEdit* Lose05kgPerWeekEdit;
    FilteredEdit* MaintainYourWeightEdit;
    QLabel* Lose1kgPerWeekLabel;
    QLabel* Lose05kgPerWeekLabel;
    QLabel* MaintainYourWeightLabel;
    ComboBox* LanguageComboBox;

    // The personal-data panel.
    QFrame* CalculateBMRPanel;
    QLabel* AgeLabel;
    FilteredEdit* AgeEdit;
    QLabel* HeightLabel;
    FilteredEdit* HeightEdit;
    QLabel* WeightLabel;
    FilteredEdit* WeightEdit;
    QGroupBox* GenderGroupBox;
    QRadioButton* MaleRadioButton;
    QRadioButton* FemaleRadioButton;
    QPushButton* CalculateBMRButton;
    QLabel* ActivityLabel;
    ComboBox* ActivityComboBox;
    QPushButton* CloseBMRButton;
    TextBlock* YouNeedCaloriesPerDayText;
    // Whether the day is planned with the need measured from the diary instead of the
    // formula's; the formula's stays the default.
    QCheckBox* MeasuredNeedCheckBox = nullptr;

    // The new-product panel.
    QFrame* AddNewProductPanel;
    QLabel* AddNewProductNameLabel;
    FilteredEdit* AddNewProductNameEdit;
    QLabel* kcalLabel;
    FilteredEdit* AddNewProductkcalEdit;
    QLabel* GramsLabel;
    FilteredEdit* AddNewProductGramsEdit;
    QLabel* ProteinLabel;
    FilteredEdit* ProteinEdit;
    QLabel* FatLabel;
    FilteredEdit* FatEdit;
    QLabel* CarbohydrateLabel;
    FilteredEdit* CarbohydrateEdit;
    QPushButton* AddNewProductButton;
    QPushButton* CancelAddProductButton;

    // Context menus of the two grids.
    QMenu* PopupMenuProductStringGrid;
    QAction* MenuItemEditProduct;
    QAction* MenuItemDeleteSelectedProduct;
    QAction* MenuItemAddNewProduct;
    QMenu* PopupMenuSelectedProductstListStringGrid;
    QAction* MenuItemLoadSelectedProductsList;
    QAction* MenuItemSaveSelectedProductsList;

    // The day's nutrients, shown with the full details, and the spreadsheet export.
    QFrame* DayNutrientsPanel = nullptr;
    TextBlock* DayNutrientsText = nullptr;
    NutrientChart* DayNutrientsChart = nullptr;
    QAction* MenuItemExportCatalogueCsv = nullptr;
    QAction* MenuItemExportDayListCsv = nullptr;
    QAction* MenuItemDiary = nullptr;
    QAction* MenuItemSaveRecipe = nullptr;
    QAction* MenuItemEditRecipe = nullptr;
    QAction* MenuItemImportFoods = nullptr;
    // The chosen food's portions: one fills the weight fields; the user adds and deletes
    // portions of their own through the catalogue's menu.
    QComboBox* PortionComboBox = nullptr;
    QAction* MenuItemAddPortion = nullptr;
    QAction* MenuItemDeletePortion = nullptr;
    // The foods eaten most often lately, each with its usual weight, in the day list's menu.
    QMenu* MenuRecentFoods = nullptr;
    // The need measured from the diary, or what it still needs, at the window's foot.
    TextBlock* MeasuredNeedText = nullptr;
    // Undo and redo, in both grids' menus and on Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y.
    QAction* MenuItemUndo = nullptr;
    QAction* MenuItemRedo = nullptr;
    QUndoStack* UndoStack = nullptr;

    // Handlers.
    void FormClose();
    void KgKcalSwitchSwitch();
    void ProductStringGridSelectCell(int column, int row);
    void CalculateCaloriesButtonClick();
    void CalculateBMRButtonClick();
    void CloseBMRButtonClick();
    void ActivityComboBoxChange();
    void MaleRadioButtonChange();
    void FemaleRadioButtonChange();
    void LanguageComboBoxChange();
    void SearchEditChangeTracking();
    void SearchEditKeyDown(quint16& key, char16_t& character);
    void ProductKgEditKeyDown(quint16& key, char16_t& character);
    void ProductGEditKeyDown(quint16& key, char16_t& character);
    void QuantityEditKeyDown(quint16& key, char16_t& character);
    void AddNewProductNameEditKeyDown(quint16& key, char16_t& character);
    void AddNewProductkcalEditKeyDown(quint16& key, char16_t& character);
    void AddNewProductGramsEditKeyDown(quint16& key, char16_t& character);
    void ProteinEditKeyDown(quint16& key, char16_t& character);
    void FatEditKeyDown(quint16& key, char16_t& character);
    void CarbohydrateEditKeyDown(quint16& key, char16_t& character);
    void AgeEditKeyDown(quint16& key, char16_t& character);
    void HeightEditKeyDown(quint16& key, char16_t& character);
    void WeightEditKeyDown(quint16& key, char16_t& character);
    void SearchEditExit();
    void FindNextButtonClick();
    void FindPreviousButtonClick();
    void AboutButtonClick();
    void FormResize();
    void FormVirtualKeyboardShown(bool keyboardVisible, const QRect& bounds);
    void FormVirtualKeyboardHidden(bool keyboardVisible, const QRect& bounds);
    void FormFocusChanged();
    void CalculateBMRPanelMouseMove(Qt::MouseButtons buttons, float X, float Y);
    void AddNewProductPanelMouseMove(Qt::MouseButtons buttons, float X, float Y);
    void AddProductButtonClick();
    void DeleteProductButtonClick();
    void ClearButtonClick();
    void MenuItemAddNewProductClick();
    void AddNewProductButtonClick();
    void CancelAddProductButtonClick();
    void MenuItemEditProductClick();
    void ProductStringGridEditingDone(int column, int row);
    void MenuItemDeleteSelectedProductClick();
    void MenuItemSaveSelectedProductsListClick();
    void MenuItemLoadSelectedProductsListClick();
    void MenuItemExportCatalogueCsvClick();
    void MenuItemExportDayListCsvClick();
    void MenuItemDiaryClick();
    void MenuItemSaveRecipeClick();
    void MenuItemEditRecipeClick();
    void MenuItemImportFoodsClick();
    void PortionComboBoxActivated(int index);
    void offerPortions();
    const std::vector<Portions::Portion>& shippedPortionsOf(const QString& food);
    std::vector<Portions::Portion> portionsOf(const QString& food);
    bool keepOwnPortion(const QString& food, const QString& measure, const QString& grams);
    void fillRecentFoods();
    void fillWeightFields(double grams);
    std::optional<QString> foodForOwnPortions();
    // The need the day is planned with: the measured one where the user chose it and the
    // diary gives one, otherwise the formula's.
    double plannedNeed() const;
    void MeasuredNeedCheckBoxToggled(bool checked);
    void refreshMeasuredNeed();
    void showPlannedNeed();
    void markDiaryDay(QDate date, MeasuredNeed::Mark mark);
    void applyDayMark(QDate date, MeasuredNeed::Mark mark, double need);
    void completeDiaryDay(QDate date);
    void beginPastDay(QDate date);
    void endPastDay();
    void totalsFollowPlannedNeed();
    void chooseRecentFood(const QString& name, double grams);
    void MenuItemAddPortionClick();
    void MenuItemDeletePortionClick();

signals:
    // Every text of the window is now in this language: windows of its own follow.
    void languageApplied(int languageIndex);
    // The daily need was worked out again: the settings keep it, the catalogue's per-day
    // column follows it.
    void needChanged();
    // The need the day is planned with changed: the measured one came or went, or the user
    // chose the other. The targets, the per-day column, the totals and the settings follow.
    void plannedNeedChanged();
    // A catalogue long to read begins to load: the window comes up to show it.
    void longLoadBegun();
    // A food of the catalogue was chosen, by the user or by a confirmed search.
    void productChosen();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct FormProbe; // tests read the private fields through it

    // Construction.
    void buildControls();
    void buildScrollBoxControls();
    void buildPersonalDataPanel();
    void buildNewProductPanel();
    void buildContextMenus();
    void connectHandlers();
    void followChanges();
    void connectKeyDownHandlers();
    void bindKeys();
    bool coveredByPanel(const QWidget* control) const;
    bool takesTabFocus(const QWidget* control) const;
    void decimalFieldKey(const QLineEdit* field, quint16& key, char16_t& character,
                         void (TBrindavoMainForm::*enter)());
    void enterMovesTo(FilteredEdit* next, quint16 key);
    void setTextStyles();
    void buildFileNames(const QString& programPath);
    void readSettings(const IniFile& settings);
    void decideFirstRun();
    void showPersonalData();
    void fillLanguageList();
    void restrictEntryCharacters();
    void createGridColumns();
    void applyUniformTextSize();
    void labelFieldsForScreenReaders();
    void setActivityItems();
    void setColumnHeaders();
    void setControlTexts();
    void setDialogLanguage();

    // Operations.
    void SaveSettings();
    void LoadProductList();
    void SaveProductList();
    void writeProductList(const QString& path);
    // What a save at closing writes: the catalogue may also be saved elsewhere.
    enum class Saved { Settings, Catalogue };
    void saveAtClosing(const std::function<void()>& save, Saved what);
    void FillPerDayColumn();
    void ShowFullDetails(int mode);
    bool isLongLoad(const QString& path) const;
    ProductListFile::Loaded loadHere(const QString& path);
    void loadShowingProgress(const QString& path);
    ProductListFile::Lines readShowingProgress(const QString& path);
    void showTable(ProductListFile::Table& table);
    void finishLoading();
    void takeCut(ProductListFile::Cut cut);
    void reselectMovedRow(int shown, const std::vector<size_t>& order);
    void showForLoading();
    void reportUnreadList(const FileIO::ReadResult& read, const QString& path);
    void releaseHeldClose();
    void UpdateDailyTargets();
    void ApplyLanguage();
    void RecalculateTotals();
    void SaveSelectedProductsList();
    void LoadSelectedProductsList();
    void tellOfCheckedRows(const IntakeRules::CheckedRows& checked, int read);
    QString dayListFolder();
    QString chooseFileToWrite(const QString& filter,
                              const std::function<QString(const QString&)>& pathFor);
    void resetWeightFields();
    void showEmptyTotals();
    void showClearedTotals();
    void describeIndicator();

    // Layout, on-screen keyboard and floating panels.
    void setUpLayout();
    void placeWindow();
    void keyboardChanged();
    void ScrollFocusedControlIntoView();
    void ResetScrollPosition();
    void ExtendScrollContent(QRectF& contentBounds);
    void realignScrollContent();
    void dragPanel(QWidget* panel, Qt::MouseButtons buttons, float X, float Y);

    // Product-selection response on and off while code moves the catalogue selection.
    void hookProductSelection();
    void unhookProductSelection();
    void confirmFoundProduct(int row);
    enum class Direction { Forward, Backward };
    void findAround(Direction direction);
    void searchWhatWaits();
    void openCatalogueMenu(const QModelIndex& cell, QPoint globalPos);
    QWidget* makeCellEditor(QWidget* parent, int column) const;
    void deleteProductRow(int row);
    QString searchText() const;
    void focus(QWidget* control);
    void showMessageIn(const Translated& message);

    // The day's nutrients and the spreadsheet export.
    void buildDayNutrientsPanel();
    void showDayNutrientsPanel(bool shown);
    void growForDayNutrients();
    int scrollBoxHeight() const;
    // The language the window speaks: English until one is chosen.
    int shownLanguage() const;
    void showDayNutrients();
    NutrientRules::MakeUp catalogueNutrients(int food) const;
    void matchNutrients(int firstRow);
    std::optional<NutrientRules::Nutrients> rowNutrients(int row) const;
    NutrientRules::Day dayNutrients() const;
    void writeCsv(const QList<QStringList>& rows);

    // The diary: each change of the day's list kept at once, today's rows back at a later
    // start, the weights, and the history window.
    void openDiary();
    QString diaryPath() const;
    bool reopenDiary();
    void keepDayInDiary();
    void keepClearedDay();
    void beginDay(QDate day);
    void recordWeightInDiary();
    void refreshDiaryWindow();
    void personalDataEntered();
    friend struct RecipeWork; // recipes/Recipes.cpp

    // The kinds of change of the day's list, announced by dayListChanged below.
    enum class DayChange {
        Added,
        Deleted,
        Cleared,
        ListLoaded,
        DiaryDayAdded,
        RecipeEditBegun,
        PastDayBegun,
        PastDayEnded,
        Restored
    };

    // Undo and redo of what the user changes in the two grids (undo/Undo.cpp): the day's
    // list as a whole before and after a change, the catalogue row by row.
    void buildUndo();
    void setUndoTexts();
    void pushDayChange(DayChange what, const std::shared_ptr<const DaySnapshot>& before);
    QString dayStepName(DayChange what) const;
    // The day's list's rows with their values per 100 g, each kind of change in one place
    // (intake/DayListRows.cpp).
    std::vector<DayRow> dayListRows() const;
    void appendToDayList(const std::vector<DayRow>& rows);
    void replaceDayList(const std::vector<DayRow>& rows);
    void removeFromDayList(int row);
    std::shared_ptr<const DaySnapshot> daySnapshot() const;
    void restoreDay(const DaySnapshot& snapshot);
    // The catalogue's rows changed, each kind of change in one place (catalogue/
    // CatalogueRows.cpp): the grid, its search list and ProductListChanged kept in step.
    void insertCatalogueRow(int row, const QStringList& cells);
    void appendCatalogueRow(const QStringList& cells);
    void removeCatalogueRow(int row);
    void appendCatalogueRows(const std::vector<QStringList>& rows);
    void removeLastCatalogueRows(int count);
    void setCatalogueCell(int column, int row, const QString& text);
    QStringList catalogueRow(int row) const;
    // While it lives, code moves the catalogue's selection without the response to a food
    // chosen; the response is put back as it was found.
    class SelectionPause {
    public:
        explicit SelectionPause(TBrindavoMainForm& form);
        ~SelectionPause();
        SelectionPause(const SelectionPause&) = delete;
        SelectionPause& operator=(const SelectionPause&) = delete;

    private:
        TBrindavoMainForm& form_;
        bool followed_;
    };

    // A change made, announced once to whoever follows it (wired in app/): undo records the
    // step. A direct call: the step is recorded before the handler returns.
    enum class CatalogueChange { Added, Edited, Deleted, Imported };
    struct CatalogueStep {
        CatalogueChange what;
        int row = -1;
        int column = -1; // an edited cell's
        QStringList before;
        QStringList after;
        std::vector<QStringList> rows = {}; // those an import added at the end, from `row` on
    };
    void catalogueChanged(const CatalogueStep& step);
    std::vector<std::function<void(const CatalogueStep&)>> catalogueFollowers_;
    void pushCatalogueStep(const CatalogueStep& step);
    // The day's list changed by a handler, with the list as it stood before; Restored is the
    // list put back by undo or by a recipe's editing ending, which the diary keeps and undo
    // does not record again.
    void dayListChanged(DayChange what, const std::shared_ptr<const DaySnapshot>& before);
    std::vector<std::function<void(DayChange, const std::shared_ptr<const DaySnapshot>&)>>
        dayFollowers_;
    void keepChangedDay(DayChange what);

    template <typename... Args> auto guarded(void (TBrindavoMainForm::*handler)(Args...));
    void runGuarded(const std::function<void()>& work);

    Dialogs& dialogs_;
    Anchors* anchors_;
    QMetaObject::Connection productSelection_;
    bool closed_ = false;
    qint64 longLoadBytes_;
    QString dataFolder_; // the data that ships with the program
    // While the catalogue is being replaced, a close request waits: closing saves the grid.
    bool closeHeld_ = false;
    bool closeAsked_ = false;

    // Private fields.
    std::unique_ptr<char[]> KeyFilterBuffer;
    QRectF VirtualKeyboardBounds;
    bool KeyboardOffsetActive = false;
    // The catalogue's search names and its text, and a large catalogue's load under way
    // (catalogue/CatalogueLoad.h). Whatever changes the catalogue, or searches it other than
    // by typing, finishes the load first.
    std::unique_ptr<CatalogueLoad> catalogueLoad_;
    double AgeInYears = 0;
    double HeightInCm = 0;
    double WeightInKg = 0;
    int GenderIndex = 0;
    int ActivityType = 0;
    double BasalMetabolicRate = 0;
    double CaloriesPerDayToMaintainWeight = 0;
    int StoredIntSetting = 0;
    double StoredFloatSetting = 0;
    int FirstRunOfProgram = 0;
    // Whole numbers, held as doubles so that a pasted huge quantity cannot overflow them.
    double EnteredKilograms = 0;
    double EnteredGrams = 0;
    double TotalKcal = 0;
    bool ProductListChanged = false;
    int RowToDelete = 0;
    bool ProductCellEditing = false;
    QString CurrentProductListFileName;
    QString ProductListFileNames[3];
    int LanguageIndex = 0;
    int ProductNameListColumnWidth = 0;
    QString SettingsFileName;
    bool PanelDragActive = false;
    float PanelDragStartX = 0;
    float PanelDragStartY = 0;
    int DeviceKind = 0;
    bool AboutTextShown = false;
    QString DayListFolder; // where the day-list dialogs open, while the program runs
    // Per 100 g, one entry a row of the day's list: the values of the catalogue row it was
    // added from, or of a loaded row's food found in the catalogue; none known where not
    // found.
    std::vector<NutrientRules::MakeUp> DayListNutrients;
    int DayNutrientsHeightAdded = 0;
    std::function<QDate()> today_;
    std::unique_ptr<DiaryStore> Diary; // none where the diary cannot be opened
    bool DiaryRetry = false;           // none, for a reason that may pass: tried again
    // The steps of undo were cleared while the handler that runs took its own: it takes none.
    bool DayStepForgotten = false;
    QDate DiaryDay; // the day the list on screen belongs to
    // The totals show as "Clear all" leaves them (a green box), not as an emptied list's.
    bool DayListShownCleared = false;
    // A recipe whose ingredients stand in the day's list to be changed, and the list they
    // took the place of; shared with the steps of undo that bring it back.
    std::shared_ptr<const RecipeEditing> RecipeEdit;
    QString EditedCellBefore; // the text of the cell being edited in place, as it was
    // The portion chosen for the food in the weight fields, while they hold its grams; the
    // portion of each row of the day's list, by the row.
    QString ChosenPortion;
    double ChosenPortionGrams = 0;
    struct DayPortion {
        std::optional<double> count;
        QString measure;
    };
    std::vector<DayPortion> DayListPortions;
    // The shipped portions of the catalogue's foods, read at the first food chosen, and the
    // language they were read for.
    std::shared_ptr<const QHash<QString, std::vector<Portions::Portion>>> ShippedPortions;
    int ShippedPortionsLanguage = 0;
    bool PlanWithMeasuredNeed = false;
    // A past day taken from the history into the day's list to be completed: its need, and
    // the list of today set aside meanwhile; shared with the steps of undo that bring it back.
    std::shared_ptr<const PastDayEditing> PastDay;
    std::optional<double> PastDayNeed;      // the need of the past day in the list, while it is
    std::optional<double> MeasuredNeedKcal; // none while the diary cannot give one
};

extern TBrindavoMainForm* BrindavoMainForm;

// Runs the handler inside the error guard: an error is shown and ends the handler, and
// never reaches Qt's event loop.
template <typename... Args>
auto TBrindavoMainForm::guarded(void (TBrindavoMainForm::*handler)(Args...)) {
    return [this, handler](Args... args) { runGuarded([&] { (this->*handler)(args...); }); };
}
