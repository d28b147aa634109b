// Construction, showing and closing of the main window: the constructor, FormClose,
// and the guard every handler runs in.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "platform/AppError.h"

#include "ProgramFiles.h"
#include "catalogue/CatalogueLoad.h"
#include "catalogue/ProductListFile.h"
#include "diary/DiaryStore.h"
#include "intake/NutrientRules.h"
#include "lang/InterfaceTexts.h"
#include "platform/Anchors.h"
#include "platform/Guard.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "recipes/RecipeEditing.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QSignalBlocker>

TBrindavoMainForm* BrindavoMainForm = nullptr;

TBrindavoMainForm::TBrindavoMainForm(const FormServices& services, QWidget* owner)
    : QWidget(owner), dialogs_(*services.dialogs), anchors_(new Anchors(this)),
      longLoadBytes_(services.longLoadBytes.value_or(ProductListFile::longLoadBytes)),
      dataFolder_(services.dataFolder),
      catalogueLoad_(std::make_unique<CatalogueLoad>(services.beforeSearchNames)),
      today_(services.today) {
    buildControls();
    VirtualKeyboardBounds = QRectF();
    AboutMemo->hide();
    AboutTextShown = false;
    DeviceKind = int(services.deviceKind);
    FirstRunOfProgram = 1;
    PanelDragActive = false;
    PanelDragStartX = PanelDragStartY = 0;
    KeyFilterBuffer = std::make_unique<char[]>(256);
    setTextStyles();
    ProductListChanged = false;
    ProductCellEditing = false;
    AddNewProductPanel->hide();
    SelectedProductstListStringGrid->setRowCount(0);
    showEmptyTotals();
    resetWeightFields();
    EnteredKilograms = EnteredGrams = 0;

    buildFileNames(services.programPath);
    readSettings(IniFile(SettingsFileName));
    decideFirstRun();
    showPersonalData();
    fillLanguageList();

    CurrentProductText->clear();
    AddNewProductNameEdit->clear();
    AddNewProductkcalEdit->clear();
    AddNewProductGramsEdit->setText(QStringLiteral("100"));
    restrictEntryCharacters();
    connectHandlers();
    UpdateDailyTargets();
    createGridColumns();
    // A catalogue that cannot be read, or a settings file that cannot be written, is
    // reported; the window still opens. The activity list refilled here runs the daily
    // need calculation once.
    runGuarded([this] { ApplyLanguage(); });
    runGuarded([this] { openDiary(); });
    runGuarded([this] { refreshMeasuredNeed(); });
    applyUniformTextSize();
    labelFieldsForScreenReaders();
    setUpLayout();
}

// QWidget hides a visible window and deletes the controls only after this destructor: the
// search field then loses the focus, and its handler would run on a form that is gone.
TBrindavoMainForm::~TBrindavoMainForm() {
    for (QObject* control : findChildren<QObject*>())
        control->disconnect(this);
}

void TBrindavoMainForm::setTextStyles() {
    const auto style = [](QLabel* text, int pixelSize) {
        QFont font = text->font();
        font.setPixelSize(pixelSize);
        font.setBold(true);
        text->setFont(font);
    };
    style(OutputText, 20);
    style(CurrentProductText, 14);
    CurrentProductText->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    style(YouNeedCaloriesPerDayText, 14);
}

void TBrindavoMainForm::buildFileNames(const QString& programPath) {
    const ProgramFiles files = programFilesFor(programPath);
    SettingsFileName = files.settings;
    std::copy(files.productLists.begin(), files.productLists.end(), ProductListFileNames);
}

// A long first load brings the window up at its start, in its language and in its place,
// where it would otherwise appear only once the catalogue is in. The texts are set again
// after loading, as always; the activity list's change, which works out the daily need,
// comes then too.
void TBrindavoMainForm::showForLoading() {
    if (isVisible())
        return;
    if (isLanguage(LanguageIndex)) {
        const QSignalBlocker detached(ActivityComboBox);
        setActivityItems();
        setColumnHeaders();
        setControlTexts();
    }
    applyUniformTextSize();
    placeWindow();
    show();
}

void TBrindavoMainForm::decideFirstRun() {
    CalculateBMRPanel->setVisible(FirstRunOfProgram == 1);
    focus(FirstRunOfProgram == 1 ? static_cast<QWidget*>(AgeEdit) : SearchEdit);
}

void TBrindavoMainForm::showPersonalData() {
    const NumberFormat numbers;
    {
        const QSignalBlocker detached(ActivityComboBox);
        AgeEdit->setText(numbers.text(AgeInYears));
        HeightEdit->setText(numbers.text(HeightInCm));
        WeightEdit->setText(numbers.text(WeightInKg));
        ActivityComboBox->setCurrentIndex(ActivityType);
    }
    {
        const QSignalBlocker detached(MeasuredNeedCheckBox);
        MeasuredNeedCheckBox->setChecked(PlanWithMeasuredNeed);
    }
    const QSignalBlocker maleDetached(MaleRadioButton);
    const QSignalBlocker femaleDetached(FemaleRadioButton);
    (GenderIndex == 1 ? MaleRadioButton : FemaleRadioButton)->setChecked(true);
}

void TBrindavoMainForm::fillLanguageList() {
    const QSignalBlocker detached(LanguageComboBox);
    LanguageComboBox->setItems(
        {QStringLiteral("English"), QStringLiteral("Русский"), QStringLiteral("Lietuvių")});
    LanguageComboBox->setCurrentIndex(isLanguage(LanguageIndex) ? LanguageIndex - 1 : -1);
}

void TBrindavoMainForm::restrictEntryCharacters() {
    const QString digits = QStringLiteral("0123456789");
    const QString decimal = QStringLiteral("0123456789.");
    for (FilteredEdit* edit : {ProductKgEdit, ProductGEdit})
        edit->setAcceptedCharacters(digits);
    for (FilteredEdit* edit :
         {QuantityEdit, AddNewProductkcalEdit, AddNewProductGramsEdit, ProteinEdit, FatEdit,
          CarbohydrateEdit, AgeEdit, HeightEdit, WeightEdit})
        edit->setAcceptedCharacters(decimal);
    // A catalogue line ends each field with ";", so no name may hold one.
    AddNewProductNameEdit->setRefusedCharacter(u';', u',');
}

void TBrindavoMainForm::createGridColumns() {
    ProductStringGrid->setRowCount(1);
    ProductStringGrid->setColumnCount(ProductColumn::count);
    ShowFullDetails(0);
    SelectedProductstListStringGrid->setRowCount(0);
    SelectedProductstListStringGrid->setColumnCount(DayColumn::count);
    const int widths[DayColumn::count] = {250, 100, 100, 0, 100};
    for (int column = 0; column < DayColumn::count; ++column)
        SelectedProductstListStringGrid->setColumnWidth(column, widths[column]);
    SelectedProductstListStringGrid->setColumnVisible(DayColumn::Grams, false);
}

// Labels and buttons share one text size; a text holding "%" (the percentage over the
// progress bar) keeps its own.
void TBrindavoMainForm::applyUniformTextSize() {
    for (QWidget* control : findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control); label && !qobject_cast<TextBlock*>(label))
            text = label->text();
        else if (qobject_cast<QPushButton*>(control) || qobject_cast<QRadioButton*>(control))
            text = static_cast<QAbstractButton*>(control)->text();
        else
            continue;
        if (text.contains(u'%'))
            continue;
        control->resize(control->width(), 20);
        QFont font = control->font();
        font.setPixelSize(12);
        control->setFont(font);
    }
}

void TBrindavoMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    runGuarded([this] { FormResize(); });
}

void TBrindavoMainForm::closeEvent(QCloseEvent* event) {
    if (closeHeld_) {
        closeAsked_ = true;
        event->ignore();
        return;
    }
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    event->accept();
}

// Once the operation that held it back has ended, as a new event, so that nothing of that
// operation runs after the window has closed.
void TBrindavoMainForm::releaseHeldClose() {
    closeHeld_ = false;
    if (std::exchange(closeAsked_, false))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TBrindavoMainForm::FormClose() {
    // Each step reports its own failure: settings that cannot be written must not
    // cost the user a changed catalogue.
    saveAtClosing([this] { SaveSettings(); }, Saved::Settings);
    saveAtClosing([this] { SaveProductList(); }, Saved::Catalogue);
    catalogueLoad_.reset(); // a load's last part, waited for and dropped with the rest
    KeyFilterBuffer.reset();
}

namespace {

// The message of the error the work ended with; none when it ended well.
std::optional<QString> failureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const AppError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return std::nullopt;
}

} // namespace

// A save that fails as the window closes (a full disk, a drive gone) is not the end of
// what the user did: they may try again, save the catalogue elsewhere, or close without
// saving. Closing stays possible whatever happens.
void TBrindavoMainForm::saveAtClosing(const std::function<void()>& save, Saved what) {
    using namespace InterfaceTexts;
    const bool catalogue = what == Saved::Catalogue;
    std::optional<QString> failure = failureOf(save);
    while (failure) {
        const int language = shownLanguage();
        QStringList choices = {shownText(language, retryChoice)};
        if (catalogue)
            choices.append(shownText(language, saveElsewhereChoice));
        choices.append(shownText(language, closeWithoutSavingChoice));
        const int chosen =
            dialogs_.choose(shownText(language, closingSaveFailed).arg(*failure), choices);
        if (chosen == 0) {
            failure = failureOf(save);
        } else if (catalogue && chosen == 1) {
            const QString path =
                chooseFileToWrite(shownText(language, catalogueFilter), [](const QString& chosen) {
                    return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".txt")
                                                                : chosen;
                });
            if (!path.isEmpty())
                failure = failureOf([this, &path] { writeProductList(path); });
        } else {
            return;
        }
    }
}
