#pragma once

#include "Bytes.h"
#include "ScriptedDialogs.h"

#include "catalogue/CatalogueLoad.h"
#include "catalogue/ProductListFile.h"
#include "catalogue/engine/SearchList.h"
#include "form/Brindavo_main_unit.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

// Reads the form's private fields.
struct FormProbe {
    explicit FormProbe(TBrindavoMainForm& form) : f(form) {}
    TBrindavoMainForm& f;

    int& firstRun() { return f.FirstRunOfProgram; }
    int& languageIndex() { return f.LanguageIndex; }
    int& activityType() { return f.ActivityType; }
    int& genderIndex() { return f.GenderIndex; }
    double& need() { return f.CaloriesPerDayToMaintainWeight; }
    double& basalMetabolicRate() { return f.BasalMetabolicRate; }
    double& age() { return f.AgeInYears; }
    double& height() { return f.HeightInCm; }
    double& weight() { return f.WeightInKg; }
    bool& productListChanged() { return f.ProductListChanged; }
    bool& productCellEditing() { return f.ProductCellEditing; }
    int& nameColumnWidth() { return f.ProductNameListColumnWidth; }
    int deviceKind() { return f.DeviceKind; }
    const QString& currentListFile() { return f.CurrentProductListFileName; }
    const QString& settingsFileName() { return f.SettingsFileName; }
    const QString& listFileName(int i) { return f.ProductListFileNames[i]; }
    SearchList* searchList() { return f.catalogueLoad_ ? &f.catalogueLoad_->names() : nullptr; }
    bool keyFilterBufferAllocated() { return bool(f.KeyFilterBuffer); }
    const QRectF& keyboardBounds() { return f.VirtualKeyboardBounds; }
    bool keyboardOffsetActive() { return f.KeyboardOffsetActive; }
    bool panelDragActive() { return f.PanelDragActive; }

    void saveSettings() { f.SaveSettings(); }
    void saveProductList() { f.SaveProductList(); }
    void loadProductList() { f.LoadProductList(); }
    // Waits for the part of a large load that follows the grid shown, and takes it in.
    void finishLoading() { f.finishLoading(); }
    bool restOfLoadUnderWay() { return f.catalogueLoad_->underWay(); }
    // Waits for the names of a large load's rows, which come before its fields, and takes
    // them in.
    void waitForNames() {
        CatalogueLoad& load = *f.catalogueLoad_;
        if (load.cutting_ && load.cutting_->names.valid())
            load.cutting_->names.wait();
        load.takeNames();
    }
    void fillPerDayColumn() { f.FillPerDayColumn(); }
    void showFullDetails(int mode) { f.ShowFullDetails(mode); }
    void updateDailyTargets() { f.UpdateDailyTargets(); }
    // The quick-search handler run on the search field's text as it stands.
    void searchEditChangeTracking() { f.SearchEditChangeTracking(); }
    void recalculateTotals() { f.RecalculateTotals(); }
    void applyLanguage() { f.ApplyLanguage(); }
    void unhookSelection() { f.unhookProductSelection(); }
    void hookSelection() { f.hookProductSelection(); }
};

// A form on a program path of its own in a temporary folder, with scripted dialogs.
class FormFixture {
public:
    FormFixture();
    ~FormFixture();

    QTemporaryDir dir;
    // Where writes in place keep their journals: outside dir, which a test may make
    // read-only or mount over, and open to the user a test acts as.
    QTemporaryDir journals;
    ScriptedDialogs dialogs;
    DeviceKind deviceKind = DeviceKind::Desktop;
    qint64 longLoadBytes = ProductListFile::longLoadBytes;
    QDate today = QDate(2026, 12, 16); // the clock the window reads
    // The data shipped with the program: the repository's own.
    QString dataFolder = QStringLiteral(SHIPPED_DATA_DIR);
    std::function<void()> beforeSearchNames = [] {};
    QString diaryPath() const { return dir.filePath(QStringLiteral("diary.sqlite")); }
    std::unique_ptr<TBrindavoMainForm> form;

    QString programPath() const { return dir.filePath(QStringLiteral("brindavo")); }
    QString settingsPath() const { return dir.filePath(QStringLiteral("brindavo.ini")); }
    // 1 English, 2 Russian, 3 Lithuanian
    QString listPath(int language) const;

    void writeSettings(const QByteArray& content) const;
    // Writes lines as the program does: UTF-8 with a byte-order mark, CR LF between lines.
    void writeList(int language, const QStringList& lines) const;
    void writeListBytes(int language, const QByteArray& bytes) const;
    QByteArray settingsBytes() const;
    QByteArray listBytes(int language) const;

    TBrindavoMainForm& start();
    // Closes the window the way the user does.
    void close();
    FormProbe probe() { return FormProbe(*form); }

    // The rows of a grid as "cell|cell|..." lines.
    static QStringList rowsOf(const StringGrid& grid);
};

// Settings of a program that has run before: no personal-data panel, the default need.
inline constexpr char laterRunSettings[] = "[Calories]\nfirst_run_of_program=0\n"
                                           "calories_per_day_to_maintain_your_weight=1881\n";

// Clicks into the edit, then types, as a user does.
void typeInto(QLineEdit* edit, const QString& text);
