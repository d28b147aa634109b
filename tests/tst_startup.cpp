// Start-up, the window's controls, the settings file and closing.
#include "platform/NumberText.h"
#include "support/FormFixture.h"
#include "support/UnwritableFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <sys/mount.h>

namespace {

// The same bytes serve two ends: they are what a first start must leave on disk, and what the
// tests of a later start begin with.
const QByteArray firstRunSettings = laterRunSettings;

// A control's class as the program builds it, from the kind named in the window's design.
bool isOfKind(const QObject* control, const QString& kind) {
    // Built once and kept, as the check runs for each row of the control table. The values are Qt
    // class names as inherits() expects them.
    static const QHash<QString, const char*> classes = {{"TLabel", "QLabel"},
                                                        {"TButton", "QPushButton"},
                                                        {"TEdit", "FilteredEdit"},
                                                        {"TText", "TextBlock"},
                                                        {"TStringGrid", "StringGrid"},
                                                        {"TSwitch", "Switch"},
                                                        {"TMemo", "QPlainTextEdit"},
                                                        {"TComboBox", "ComboBox"},
                                                        {"TProgressBar", "QProgressBar"},
                                                        {"TColorBox", "ColorBox"},
                                                        {"TGroupBox", "QGroupBox"},
                                                        {"TRadioButton", "QRadioButton"},
                                                        {"TPanel", "QFrame"}};
    // A TextBlock also counts as a QLabel, so without this a TText built in place of a TLabel
    // would go unnoticed.
    if (kind == "TLabel" && control->inherits("TextBlock"))
        return false;
    // inherits() accepts derived classes too. A kind missing from the table becomes "none", which
    // matches no control, so a misspelt row fails instead of passing.
    return control->inherits(classes.value(kind, "none"));
}

// Asks Qt's accessibility layer, which is what a screen reader hears, and not the widget's own
// property. A widget without such an interface gives an empty name.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// A file system of 64 KiB of its own, mounted over a folder while the object lives, that
// can be filled to the last byte as a full disk is. Mounting needs root.
class SmallDisk {
public:
    // mount() returns 0 on success. If it fails, as it does without root, mounted_ stays false and
    // the caller has to skip its test. Files already in the folder are hidden while the disk lies
    // over it, so test files must be written after this.
    explicit SmallDisk(const QString& folder)
        : folder_(folder), mounted_(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                                            0, "size=64k") == 0) {}
    // MNT_DETACH takes the disk off the folder at once even if files on it are still open, which a
    // plain unmount would refuse. It is done only if the mount succeeded, so nothing else is
    // unmounted by mistake.
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time, so copying is ruled out.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Writes blocks of 4096 bytes until one no longer fits. 64 KiB hold 16 such blocks, less what
    // other files already take up. Files that need to exist must be written first.
    void fill() const {
        QFile filler(QDir(folder_).filePath(QStringLiteral("filler")));
        // Unbuffered, so that each write reaches the disk at once and its result tells whether
        // there was room; a buffer would accept blocks that never fit.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        // A full disk gives a short count or -1, and either one ends the loop.
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QString folder_;
    bool mounted_;
};

// The line break after the path makes sure the message names exactly this file and not a longer
// path that begins the same way.
bool isWriteErrorFor(const QString& message, const QString& path) {
    return message.startsWith("Unable to write to " + path + "\n");
}

} // namespace

// The tests share one pattern: a FormFixture gets its settings and food lists, start() builds the
// window from them, and close() ends it and saves. What has to be in place at start-up, such as
// files or the device kind, must therefore be set before start(). The window's controls are
// checked directly, its inner fields through probe(), and the files through settingsBytes() and
// listBytes(). Dialogs do not wait for a user: the fixture records them and takes its answers from
// queues filled beforehand.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartOpensPanelAndWritesTwoKeys();
    void laterStartFocusesSearch();
    void genderFromSettings_data();
    void genderFromSettings();
    void savedLanguageLoadsItsCatalogueWithoutChangeHandler();
    void phoneGetsNoFocus();
    void settingsAreReadIntoFieldsAndEdits();
    void keysMatchWithoutRegardToCase();
    void commaDecimalInSettingsGivesDefaultAndStays();
    void damagedSettingsFilesStillStart_data();
    void damagedSettingsFilesStillStart();
    void unchangedSettingsLeaveFileUntouched();
    void onlyDifferingKeysAreWritten();
    void nameColumnWidthComesFromTheGrid();
    void repeatedSectionFirstOneIsRead();
    void repeatedSectionFirstOneIsWritten();
    void controlTree_data();
    void controlTree();
    void panelsFloatOverTheScrollBox();
    void contextMenus();
    void selectedGridStartsEmptyWithHiddenWeightColumn();
    void uniformTextSize_data();
    void uniformTextSize();
    void fieldsCarryAccessibleNames_data();
    void fieldsCarryAccessibleNames();
    void failedSettingsWriteStillSavesCatalogue();
    void savedInPlaceWhenFolderIsReadOnly();
    void fullDiskKeepsSettingsAndReports();
    void failedSaveStillBringsTheWindowUpToDate();
    void closingReleasesItsObjects();
    void deletingAShownFormRunsNoHandler();
};

void StartupTest::firstStartOpensPanelAndWritesTwoKeys() {
    FormFixture fx;
    // Only a food list is written; the absence of a settings file is what makes this a first
    // start.
    fx.writeList(1, {"Apple;52;0.3;0.2;14;"});
    TBrindavoMainForm& form = fx.start();
    QVERIFY(form.CalculateBMRPanel->isVisibleTo(&form));
    QCOMPARE(form.AgeEdit->text(), QString("40"));
    QCOMPARE(form.HeightEdit->text(), QString("170"));
    QCOMPARE(form.WeightEdit->text(), QString("70"));
    QVERIFY(form.MaleRadioButton->isChecked());
    // Entry 1 has the factor 1.2. With the other defaults the need is (10 * 70 + 6.25 * 170 - 5 *
    // 40 + 5) * 1.2 = 1881.
    QCOMPARE(form.ActivityComboBox->currentIndex(), 1);
    QCOMPARE(form.LanguageComboBox->currentText(), QString("English"));
    QCOMPARE(form.focusWidget(), form.AgeEdit);
    // The defaults shown in the other fields are not written; the file holds only what a later
    // start begins with.
    QCOMPARE(fx.settingsBytes(), firstRunSettings);
    // The flag is cleared in the running program as well as in the file.
    QCOMPARE(fx.probe().firstRun(), 0);
    QVERIFY(fx.dialogs.messages.isEmpty());
}

void StartupTest::laterStartFocusesSearch() {
    FormFixture fx;
    // With the first-run flag already 0 in the file, the panel stays closed and the focus goes to
    // the search field instead of the age.
    fx.writeSettings(firstRunSettings);
    TBrindavoMainForm& form = fx.start();
    QVERIFY(!form.CalculateBMRPanel->isVisibleTo(&form));
    QCOMPARE(form.focusWidget(), form.SearchEdit);
}

void StartupTest::genderFromSettings_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("male");
    QTest::addColumn<int>("genderIndex");
    QTest::newRow("male") << QByteArray("1") << true << 1;
    QTest::newRow("female") << QByteArray("2") << false << 2;
    // No button stands for 7. The window shows female, but the field keeps 7, so the program does
    // not turn the user's value into a 2.
    QTest::newRow("anything else is female") << QByteArray("7") << false << 7;
}

// Setting the radio buttons from the file runs neither handler: the field keeps the
// file's value, even one that no handler would write.
void StartupTest::genderFromSettings() {
    QFETCH(QByteArray, value);
    QFETCH(bool, male);
    QFETCH(int, genderIndex);
    FormFixture fx;
    // The key is added at the end of the file and so falls into the section that is open there.
    fx.writeSettings(firstRunSettings + "gender=" + value + "\n");
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(form.MaleRadioButton->isChecked(), male);
    QCOMPARE(form.FemaleRadioButton->isChecked(), !male);
    QCOMPARE(fx.probe().genderIndex(), genderIndex);
}

void StartupTest::savedLanguageLoadsItsCatalogueWithoutChangeHandler() {
    FormFixture fx;
    // Two lists with different names exist, so the name in the grid's first cell tells which of
    // them was loaded.
    fx.writeSettings(firstRunSettings + "language=2\n");
    fx.writeList(1, {"Apple;52;0.3;0.2;14;"});
    fx.writeList(2, {"Яблоко;52;0.3;0.2;14;"});
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(form.LanguageComboBox->currentText(), QString("Русский"));
    QCOMPARE(fx.probe().currentListFile(), fx.listPath(2));
    QCOMPARE(form.ProductStringGrid->rowCount(), 1);
    QCOMPARE(form.ProductStringGrid->cell(0, 0), QString("Яблоко"));
    // The change handler would have loaded the catalogue a second time.
    fx.writeList(2, {});
    QVERIFY(fx.dialogs.messages.isEmpty());
}

void StartupTest::phoneGetsNoFocus() {
    FormFixture fx;
    // Has to be set before start(), because the focus is decided while the window starts. This is
    // also a first start, which on a desktop would put the focus in the age field.
    fx.deviceKind = DeviceKind::Phone;
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(fx.probe().deviceKind(), 3);
    QCOMPARE(form.focusWidget(), nullptr);
}

void StartupTest::settingsAreReadIntoFieldsAndEdits() {
    FormFixture fx;
    // The stored need of 2500 deliberately does not fit the other data: (10 * 80.5 + 6.25 * 180 -
    // 5 * 30 - 161) * 1.55 = 1619 * 1.55 = 2509.45, rounded to 2509. The check at the end thus
    // proves that the need is worked out anew and not taken from the file.
    fx.writeSettings("[Calories]\nfirst_run_of_program=0\nproduct_name_list_column_width=300\n"
                     "language=1\nage_in_years=30\ngender=2\nheight_in_cm=180\n"
                     "weight_in_kg=80.5\nactivity_type=3\n"
                     "calories_per_day_to_maintain_your_weight=2500\n");
    TBrindavoMainForm& form = fx.start();
    FormProbe probe = fx.probe();
    QCOMPARE(form.AgeEdit->text(), QString("30"));
    QCOMPARE(form.HeightEdit->text(), QString("180"));
    QCOMPARE(form.WeightEdit->text(), QString("80.5"));
    // Checked as a number besides the text, since the field could show 80.5 while the value behind
    // it was cut to 80.
    QCOMPARE(probe.weight(), 80.5);
    QVERIFY(form.FemaleRadioButton->isChecked());
    QCOMPARE(form.ActivityComboBox->currentIndex(), 3);
    QCOMPARE(probe.activityType(), 3);
    QCOMPARE(form.ProductStringGrid->columnWidth(0), 300);
    // The start-up calculation recomputed the need from these data (female, factor 1.55).
    QCOMPARE(probe.need(),
             NumberText::roundHalfEven((10 * 80.5 + 6.25 * 180 - 5 * 30 - 161) * 1.55));
}

void StartupTest::keysMatchWithoutRegardToCase() {
    FormFixture fx;
    // Section and keys each use a different mix of capitals. Language 3 and age 25 are not the
    // defaults, so they can only come from this file.
    fx.writeSettings("[CALORIES]\nFIRST_RUN_OF_PROGRAM=0\nLanguage=3\nAge_In_Years=25\n");
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(fx.probe().languageIndex(), 3);
    QCOMPARE(form.AgeEdit->text(), QString("25"));
    QVERIFY(!form.CalculateBMRPanel->isVisibleTo(&form));
}

// "72,5" does not convert where the decimal separator is ".": the default stands in, and
// since the value equals the default nothing overwrites the text in the file.
void StartupTest::commaDecimalInSettingsGivesDefaultAndStays() {
    FormFixture fx;
    const QByteArray settings = firstRunSettings + "weight_in_kg=72,5\n";
    fx.writeSettings(settings);
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(form.WeightEdit->text(), QString("70"));
    fx.close();
    // Closing compares values, not texts: 70 in the window equals the default that stood in for
    // "72,5", so the key counts as unchanged.
    QCOMPARE(fx.settingsBytes(), settings);
}

void StartupTest::damagedSettingsFilesStillStart_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    // The text begins with a zero byte and holds another, so it needs bytesOf: a QByteArray made
    // from a plain C string would stop at the first zero and be empty.
    QTest::newRow("binary") << bytesOf("\x00\xFF\x13\x80[Cal\x00ories]\r\x01=\x02\n\xFE");
    QTest::newRow("NUL-filled") << QByteArray(4096, '\0');
    // The length 9 takes in the literal's closing zero: two bytes of byte order mark, three
    // characters of two bytes each, and one byte left over. The last character is thus cut in
    // half.
    QTest::newRow("truncated UTF-16") << QByteArray("\xFF\xFE[\0C\0a\0", 9);
    QTest::newRow("section without keys") << QByteArray("[Calories]");
    // The keys stand before any section, so they belong to none.
    QTest::newRow("keys without section") << QByteArray("language=2\nfirst_run_of_program=0\n");
    // Uses all three line ends, a lone carriage return among them.
    QTest::newRow("mixed line ends")
        << QByteArray("[Calories]\r\nlanguage=1\rage_in_years=33\nfirst_run_of_program=0\r\n");
    // 100 MiB without a single line break or section, so that reading line by line meets one
    // enormous line.
    QTest::newRow("huge") << QByteArray(100 * 1024 * 1024, 'x');
}

void StartupTest::damagedSettingsFilesStillStart() {
    QFETCH(QByteArray, content);
    FormFixture fx;
    fx.writeSettings(content);
    TBrindavoMainForm& form = fx.start();
    // Damage is not reported as an error; the program starts regardless.
    QVERIFY(fx.dialogs.errors.isEmpty());
    fx.close();
    // Whatever the file held, the program reads its own keys back.
    FormFixture again;
    // A second fixture starts from the bytes the first one left behind. It must find the first-run
    // flag cleared and reach the same need, which shows that the damaged rest does not get in the
    // way of the program's own keys.
    again.writeSettings(fx.settingsBytes());
    again.start();
    QCOMPARE(again.probe().firstRun(), 0);
    QCOMPARE(again.probe().need(), fx.probe().need());
    Q_UNUSED(form);
}

void StartupTest::unchangedSettingsLeaveFileUntouched() {
    FormFixture fx;
    // 1881 is the need for the default data, (10 * 70 + 6.25 * 170 - 5 * 40 + 5) * 1.2, so the
    // calculation at start-up finds nothing to change. With any other number here the file would
    // be rewritten and the test would fail.
    const QByteArray settings = "; personal data\r\n[Other]\r\nkey=value\r\n\r\n[Calories]\r\n"
                                "first_run_of_program=0\r\n"
                                "calories_per_day_to_maintain_your_weight=1881\r\n";
    fx.writeSettings(settings);
    fx.start();
    fx.close();
    // A byte comparison, so the comment, the foreign section, the blank line and the CRLF line
    // ends all have to survive.
    QCOMPARE(fx.settingsBytes(), settings);
}

void StartupTest::onlyDifferingKeysAreWritten() {
    FormFixture fx;
    fx.writeSettings("; mine\r\n[Calories]\r\nfirst_run_of_program=0\r\nlanguage=1\r\n"
                     "calories_per_day_to_maintain_your_weight=1881\r\n[Other]\r\nx=1\r\n");
    TBrindavoMainForm& form = fx.start();
    // Age 30 instead of 40 raises the need by 5 * 10 * 1.2 = 60, from 1881 to 1941.
    form.AgeEdit->setText("30");
    form.CalculateBMRButton->click();
    // A key already in the file is changed where it stands. A new one goes to the end of
    // [Calories], before [Other], because after that header it would belong to the wrong section.
    // Height, weight and the rest still equal their defaults and are not added.
    QCOMPARE(fx.settingsBytes(),
             QByteArray("; mine\r\n[Calories]\r\nfirst_run_of_program=0\r\nlanguage=1\r\n"
                        "calories_per_day_to_maintain_your_weight=1941\r\nage_in_years=30\r\n"
                        "[Other]\r\nx=1\r\n"));
}

// The width stored is the grid's, not the field's: a width the user dragged is kept.
void StartupTest::nameColumnWidthComesFromTheGrid() {
    FormFixture fx;
    fx.writeSettings(firstRunSettings);
    TBrindavoMainForm& form = fx.start();
    // 321 is set on the grid alone, just as dragging the column's edge would do. The field still
    // holds its old width until closing.
    form.ProductStringGrid->setColumnWidth(0, 321);
    fx.close();
    QVERIFY(fx.settingsBytes().contains("product_name_list_column_width=321"));
}

namespace {

// A hand-edited file with the section twice. The first one counts, and for its data
// (age 30, the rest defaults) the need is 1941, so start-up writes nothing.
const QByteArray firstSection = "; edited by hand\r\n[Calories]\r\nfirst_run_of_program=0\r\n"
                                "language=1\r\nage_in_years=30\r\n"
                                "calories_per_day_to_maintain_your_weight=1941\r\n\r\n";
// Every value here differs from what the first section or the defaults give, so a single key taken
// from this section would show.
const QByteArray secondSection = "[Calories]\r\nfirst_run_of_program=1\r\nlanguage=2\r\n"
                                 "age_in_years=55\r\ngender=2\r\nweight_in_kg=90\r\n"
                                 "calories_per_day_to_maintain_your_weight=2500\r\n";

} // namespace

void StartupTest::repeatedSectionFirstOneIsRead() {
    FormFixture fx;
    fx.writeSettings(firstSection + secondSection);
    fx.writeList(1, {"Apple;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    // The first section says 0 and the second 1, so a hidden panel means the first one was read.
    QVERIFY(!form.CalculateBMRPanel->isVisibleTo(&form));
    QCOMPARE(form.LanguageComboBox->currentText(), QString("English"));
    QCOMPARE(form.AgeEdit->text(), QString("30"));
    // Keys only the second section holds are not read either.
    QVERIFY(form.MaleRadioButton->isChecked());
    QCOMPARE(form.WeightEdit->text(), QString("70"));
    // 1941 follows from age 30: (700 + 1062.5 - 150 + 5) * 1.2. The second section's 2500 must not
    // appear.
    QCOMPARE(fx.probe().need(), 1941.0);
    fx.close();
    // Nothing differs from the first section, so closing leaves both sections as they were.
    QCOMPARE(fx.settingsBytes(), firstSection + secondSection);
}

void StartupTest::repeatedSectionFirstOneIsWritten() {
    FormFixture fx;
    fx.writeSettings(firstSection + secondSection);
    fx.writeList(1, {"Apple;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    // The window is really shown, and waited for, before it gets mouse clicks and typed text.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Opens the panel with the age and weight fields, which stays closed when the first-run flag
    // is 0.
    QTest::mouseClick(form.CalculateCaloriesButton, Qt::LeftButton);
    typeInto(form.AgeEdit, "31");
    typeInto(form.WeightEdit, "80");
    // Age and need are changed in their places in the first section. The weight is added after its
    // last key but before the blank line that ends it. The second section also has a weight_in_kg,
    // and that one must not be touched.
    QTest::mouseClick(form.CalculateBMRButton, Qt::LeftButton);
    // (10 * 80 + 6.25 * 170 - 5 * 31 + 5) * 1.2 = 2055; the weight is new to the first section.
    QCOMPARE(fx.settingsBytes(),
             "; edited by hand\r\n[Calories]\r\nfirst_run_of_program=0\r\nlanguage=1\r\n"
             "age_in_years=31\r\ncalories_per_day_to_maintain_your_weight=2055\r\n"
             "weight_in_kg=80\r\n\r\n" +
                 secondSection);
}

// Each row is named after the control's object name, which the test uses to find it. The
// rectangles are the design's own, measured from the parent's corner. Heights of labels and
// buttons are therefore not what the running window shows: the 17 of HowMuchPerDayLabel becomes 20
// there.
void StartupTest::controlTree_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("HowMuchPerDayLabel") << "TLabel"
                                        << "ScrollContent" << QRect(8, 8, 145, 17);
    QTest::newRow("KgKcalSwitch") << "TSwitch"
                                  << "ScrollContent" << QRect(152, 8, 81, 25);
    QTest::newRow("FullDetailsLabel") << "TLabel"
                                      << "ScrollContent" << QRect(240, 8, 81, 17);
    QTest::newRow("CalculateCaloriesButton") << "TButton"
                                             << "ScrollContent" << QRect(320, 8, 201, 17);
    QTest::newRow("AboutButton") << "TButton"
                                 << "ScrollContent" << QRect(528, 8, 97, 17);
    QTest::newRow("ProductStringGrid") << "TStringGrid"
                                       << "ScrollContent" << QRect(8, 40, 656, 265);
    // Shares its corner with the product grid, which it covers when shown; at the start it is
    // hidden.
    QTest::newRow("AboutMemo") << "TMemo"
                               << "ScrollContent" << QRect(8, 40, 161, 105);
    QTest::newRow("SearchLabel") << "TLabel"
                                 << "ScrollContent" << QRect(8, 304, 377, 20);
    QTest::newRow("SearchEdit") << "TEdit"
                                << "ScrollContent" << QRect(8, 324, 361, 25);
    QTest::newRow("FindNextButton") << "TButton"
                                    << "ScrollContent" << QRect(376, 324, 129, 25);
    QTest::newRow("FindPreviousButton") << "TButton"
                                        << "ScrollContent" << QRect(512, 324, 121, 25);
    QTest::newRow("CurrentProductText") << "TText"
                                        << "ScrollContent" << QRect(8, 348, 625, 25);
    QTest::newRow("ProductKgEdit") << "TEdit"
                                   << "ScrollContent" << QRect(16, 379, 47, 25);
    QTest::newRow("ProductKgLabel") << "TLabel"
                                    << "ScrollContent" << QRect(64, 379, 21, 22);
    QTest::newRow("ProductGEdit") << "TEdit"
                                  << "ScrollContent" << QRect(88, 379, 47, 25);
    QTest::newRow("ProductGLabel") << "TLabel"
                                   << "ScrollContent" << QRect(136, 379, 41, 22);
    QTest::newRow("QuantityEdit") << "TEdit"
                                  << "ScrollContent" << QRect(176, 379, 47, 25);
    QTest::newRow("QuantityLabel") << "TLabel"
                                   << "ScrollContent" << QRect(224, 379, 57, 25);
    QTest::newRow("AddProductButton") << "TButton"
                                      << "ScrollContent" << QRect(280, 380, 129, 24);
    QTest::newRow("DeleteProductButton") << "TButton"
                                         << "ScrollContent" << QRect(416, 380, 120, 24);
    QTest::newRow("ClearButton") << "TButton"
                                 << "ScrollContent" << QRect(543, 380, 120, 24);
    QTest::newRow("SelectedProductstListStringGrid") << "TStringGrid"
                                                     << "ScrollContent" << QRect(8, 412, 656, 153);
    // Lies around TotalCaloriesEdit as a coloured frame: the edit starts 8 to the right and 7
    // below, and ends 8 before the right edge. Moving one of the two means moving the other.
    QTest::newRow("TotalCaloriesColorBox") << "TColorBox"
                                           << "ScrollContent" << QRect(8, 572, 105, 41);
    QTest::newRow("TotalCaloriesEdit") << "TEdit"
                                       << "ScrollContent" << QRect(16, 579, 89, 25);
    QTest::newRow("TotalCaloriesLabel") << "TLabel"
                                        << "ScrollContent" << QRect(120, 579, 121, 20);
    QTest::newRow("OutputText") << "TText"
                                << "ScrollContent" << QRect(240, 572, 385, 33);
    QTest::newRow("TotalCaloriesProgressBar") << "TProgressBar"
                                              << "ScrollContent" << QRect(8, 611, 625, 25);
    // Lies across the progress bar at the same top. It is the one label that keeps its design
    // height, 26, because its text holds a percent sign.
    QTest::newRow("TotalCaloriesPercentLabel") << "TLabel"
                                               << "ScrollContent" << QRect(248, 611, 185, 26);
    QTest::newRow("CaloriesPerDayLabel") << "TLabel"
                                         << "ScrollContent" << QRect(8, 643, 129, 20);
    QTest::newRow("Lose1kgPerWeekEdit") << "TEdit"
                                        << "ScrollContent" << QRect(136, 643, 128, 25);
    QTest::newRow("Lose05kgPerWeekEdit") << "TEdit"
                                         << "ScrollContent" << QRect(320, 643, 128, 25);
    QTest::newRow("MaintainYourWeightEdit") << "TEdit"
                                            << "ScrollContent" << QRect(496, 643, 128, 25);
    QTest::newRow("Lose1kgPerWeekLabel") << "TLabel"
                                         << "ScrollContent" << QRect(136, 667, 185, 20);
    QTest::newRow("Lose05kgPerWeekLabel") << "TLabel"
                                          << "ScrollContent" << QRect(320, 667, 177, 20);
    QTest::newRow("MaintainYourWeightLabel") << "TLabel"
                                             << "ScrollContent" << QRect(496, 667, 137, 20);
    QTest::newRow("LanguageComboBox") << "TComboBox"
                                      << "ScrollContent" << QRect(8, 672, 113, 25);
    // From here on the positions count from the panel's corner, not the window's.
    QTest::newRow("AgeLabel") << "TLabel"
                              << "CalculateBMRPanel" << QRect(8, 8, 113, 25);
    QTest::newRow("AgeEdit") << "TEdit"
                             << "CalculateBMRPanel" << QRect(8, 32, 70, 25);
    QTest::newRow("HeightLabel") << "TLabel"
                                 << "CalculateBMRPanel" << QRect(120, 8, 89, 25);
    QTest::newRow("HeightEdit") << "TEdit"
                                << "CalculateBMRPanel" << QRect(120, 32, 70, 25);
    QTest::newRow("WeightLabel") << "TLabel"
                                 << "CalculateBMRPanel" << QRect(224, 8, 89, 25);
    QTest::newRow("WeightEdit") << "TEdit"
                                << "CalculateBMRPanel" << QRect(224, 32, 70, 25);
    QTest::newRow("GenderGroupBox") << "TGroupBox"
                                    << "CalculateBMRPanel" << QRect(312, 16, 193, 49);
    // Nested one level deeper: the radio buttons belong to the group box, so their positions count
    // from its corner. At the panel's level this one lies at 312 + 8, 16 + 16.
    QTest::newRow("MaleRadioButton") << "TRadioButton"
                                     << "GenderGroupBox" << QRect(8, 16, 89, 20);
    QTest::newRow("FemaleRadioButton") << "TRadioButton"
                                       << "GenderGroupBox" << QRect(96, 16, 89, 20);
    QTest::newRow("CalculateBMRButton") << "TButton"
                                        << "CalculateBMRPanel" << QRect(512, 24, 89, 33);
    QTest::newRow("ActivityLabel") << "TLabel"
                                   << "CalculateBMRPanel" << QRect(8, 64, 497, 25);
    QTest::newRow("ActivityComboBox") << "TComboBox"
                                      << "CalculateBMRPanel" << QRect(8, 88, 497, 25);
    QTest::newRow("CloseBMRButton") << "TButton"
                                    << "CalculateBMRPanel" << QRect(512, 80, 89, 33);
    QTest::newRow("YouNeedCaloriesPerDayText") << "TText"
                                               << "CalculateBMRPanel" << QRect(8, 120, 593, 49);
    QTest::newRow("AddNewProductNameLabel") << "TLabel"
                                            << "AddNewProductPanel" << QRect(8, 8, 169, 17);
    QTest::newRow("AddNewProductNameEdit") << "TEdit"
                                           << "AddNewProductPanel" << QRect(8, 24, 593, 25);
    QTest::newRow("kcalLabel") << "TLabel"
                               << "AddNewProductPanel" << QRect(8, 56, 49, 17);
    QTest::newRow("AddNewProductkcalEdit") << "TEdit"
                                           << "AddNewProductPanel" << QRect(8, 72, 105, 25);
    QTest::newRow("GramsLabel") << "TLabel"
                                << "AddNewProductPanel" << QRect(128, 56, 57, 17);
    QTest::newRow("AddNewProductGramsEdit") << "TEdit"
                                            << "AddNewProductPanel" << QRect(128, 72, 105, 25);
    QTest::newRow("ProteinLabel") << "TLabel"
                                  << "AddNewProductPanel" << QRect(264, 56, 97, 17);
    QTest::newRow("ProteinEdit") << "TEdit"
                                 << "AddNewProductPanel" << QRect(264, 72, 73, 25);
    QTest::newRow("FatLabel") << "TLabel"
                              << "AddNewProductPanel" << QRect(352, 56, 57, 17);
    QTest::newRow("FatEdit") << "TEdit"
                             << "AddNewProductPanel" << QRect(352, 72, 73, 25);
    QTest::newRow("CarbohydrateLabel") << "TLabel"
                                       << "AddNewProductPanel" << QRect(440, 56, 105, 17);
    QTest::newRow("CarbohydrateEdit") << "TEdit"
                                      << "AddNewProductPanel" << QRect(440, 72, 73, 25);
    QTest::newRow("AddNewProductButton") << "TButton"
                                         << "AddNewProductPanel" << QRect(8, 104, 153, 25);
    QTest::newRow("CancelAddProductButton") << "TButton"
                                            << "AddNewProductPanel" << QRect(176, 104, 121, 25);
    // The two panels are children of the window itself and not of the scrolled content, so they
    // neither scroll with it nor take their positions from it.
    QTest::newRow("CalculateBMRPanel") << "TPanel"
                                       << "BrindavoMainForm" << QRect(16, 64, 609, 177);
    QTest::newRow("AddNewProductPanel") << "TPanel"
                                        << "BrindavoMainForm" << QRect(8, 184, 609, 137);
}

// Every control of the design, of its kind, in its parent, at its place. Labels, buttons
// and radio buttons end with height 20, but for a text holding "%".
void StartupTest::controlTree() {
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    // The row's name is the object name, so a control renamed in the program fails here as not
    // found.
    auto* control = form.findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(control);
    // On failure the control's real class is printed, which the row's name alone would not tell.
    QVERIFY2(isOfKind(control, kind), control->metaObject()->className());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // The percent label is left out by name here, although it is a TLabel like the others.
    const bool uniform = (kind == "TLabel" || kind == "TButton" || kind == "TRadioButton") &&
                         control != form.TotalCaloriesPercentLabel;
    // Only the height is replaced. Corner and width must still be the design's, so the text-size
    // pass may not move or widen a control.
    QCOMPARE(control->geometry(),
             uniform ? QRect(geometry.topLeft(), QSize(geometry.width(), 20)) : geometry);
}

void StartupTest::panelsFloatOverTheScrollBox() {
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(form.BrindavoScrollBox->parentWidget(), &form);
    // The controls sit in ScrollContent, the widget the scroll box moves about, and not in the
    // scroll box itself.
    QCOMPARE(form.BrindavoScrollBox->widget(), form.ScrollContent);
    // The size the design positions are made for; uniformTextSize measures its shift from the
    // height of 700.
    QCOMPARE(form.size(), QSize(671, 700));
    QVERIFY(!form.AddNewProductPanel->isVisibleTo(&form));
    QVERIFY(!form.AboutMemo->isVisibleTo(&form));
    QCOMPARE(form.windowTitle(), QString("Brindavo"));
}

void StartupTest::contextMenus() {
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    // Turns a menu into "object name=text" entries, so that names, texts and order are compared in
    // one go. A separator has neither name nor text and appears as "=".
    const auto names = [](QMenu* menu) {
        QStringList result;
        for (QAction* action : menu->actions())
            result << action->objectName() + "=" + action->text();
        return result;
    };
    // The texts are English because the fixture has no settings file and English is the default.
    QCOMPARE(names(form.PopupMenuProductStringGrid),
             QStringList({"MenuItemEditProduct=Edit product",
                          "MenuItemDeleteSelectedProduct=Delete selected product",
                          "MenuItemAddNewProduct=Add new product",
                          "MenuItemExportCatalogueCsv=Export as CSV…",
                          "MenuItemEditRecipe=Edit recipe", "MenuItemImportFoods=Import foods…",
                          "MenuItemAddPortion=Add a portion of this food…",
                          "MenuItemDeletePortion=Delete a portion of this food…", "=",
                          "MenuItemUndo=Undo", "MenuItemRedo=Redo"}));
    // "=Recent foods" is an entry with a text but no object name. Undo and Redo close this menu as
    // they do the catalogue's.
    QCOMPARE(
        names(form.PopupMenuSelectedProductstListStringGrid),
        QStringList({"MenuItemLoadSelectedProductsList=Add product list which was saved earlier",
                     "MenuItemSaveSelectedProductsList=Save current list of selected products",
                     "MenuItemExportDayListCsv=Export as CSV…", "MenuItemDiary=Diary…",
                     "MenuItemSaveRecipe=Save list as a recipe…", "=Recent foods", "=", "MenuItemUndo=Undo",
                     "MenuItemRedo=Redo"}));
}

void StartupTest::selectedGridStartsEmptyWithHiddenWeightColumn() {
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    StringGrid* grid = form.SelectedProductstListStringGrid;
    QCOMPARE(grid->rowCount(), 0);
    // The hidden weight column is part of the count: it still holds data, and the column after it
    // keeps the index 4.
    QCOMPARE(grid->cells().columnCount(), 5);
    QVERIFY(!grid->isColumnVisible(3));
    for (int column : {0, 1, 2, 4})
        QVERIFY(grid->isColumnVisible(column));
    QCOMPARE(grid->columnWidth(0), 250);
    QCOMPARE(grid->columnWidth(4), 100);
    // Typing in a cell or double-clicking it must not open an editor in either grid.
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(form.ProductStringGrid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void StartupTest::uniformTextSize_data() {
    QTest::addColumn<QSize>("resizedTo"); // empty: not shown
    // A default QSize is invalid, and the test takes that as the sign not to show the window at
    // all.
    QTest::newRow("constructed") << QSize();
    // The window's own size, so the controls should not move. This row catches heights that change
    // merely because the window is shown.
    QTest::newRow("shown") << QSize(671, 700);
    // 100 higher than the design, so controls tied to the bottom edge move down by 100; the extra
    // width must not stretch them.
    QTest::newRow("resized") << QSize(800, 800);
}

// Showing and resizing the window move the controls tied to its bottom edge but leave
// their heights as the text-size pass set them.
void StartupTest::uniformTextSize() {
    QFETCH(QSize, resizedTo);
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    if (resizedTo.isValid()) {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.resize(resizedTo);
        // Tried repeatedly, as the new size reaches the scrolled content only once events have
        // been handled.
        QTRY_COMPARE(form.ScrollContent->size(), resizedTo);
        // For 800 by 800 this is 100, which puts FindNextButton at 424 instead of 324. For the
        // window's own size it is 0.
        const int down = resizedTo.height() - 700;
        QCOMPARE(form.FindNextButton->geometry(), QRect(376, 324 + down, 129, 20));
        // The design gives this label a height of 25. Restoring design heights while moving the
        // controls would bring the 25 back.
        QCOMPARE(form.QuantityLabel->geometry(), QRect(224, 379 + down, 57, 20));
        QCOMPARE(form.ClearButton->geometry(), QRect(543, 380 + down, 120, 20));
        QCOMPARE(form.TotalCaloriesPercentLabel->geometry(), QRect(248, 611 + down, 185, 26));
    }
    int checked = 0;
    // Goes through all descendants, so the controls inside the two panels are checked too, even
    // while these are hidden.
    for (QWidget* control : form.findChildren<QWidget*>()) {
        // A TextBlock is a QLabel by descent but has a text size of its own, checked further down.
        const bool label = control->inherits("QLabel") && !control->inherits("TextBlock");
        if (!label && !control->inherits("QPushButton") && !control->inherits("QRadioButton"))
            continue;
        // Read as a property because labels and buttons have no common class that offers text().
        const QString text = control->property("text").toString();
        if (text.contains('%'))
            continue;
        QVERIFY2(control->height() == 20, qPrintable(control->objectName()));
        QVERIFY2(control->font().pixelSize() == 12, qPrintable(control->objectName()));
        ++checked;
    }
    // Keeps the loop from passing without having checked anything. The design has 21 labels apart
    // from the percent label, 11 buttons and 2 radio buttons, 34 in all. A control added to or
    // taken from the design changes this number.
    QCOMPARE(checked, 34);
    QCOMPARE(form.TotalCaloriesPercentLabel->height(), 26);
    QCOMPARE(form.OutputText->font().pixelSize(), 20);
    QVERIFY(form.OutputText->font().bold());
    QCOMPARE(form.CurrentProductText->font().pixelSize(), 14);
    QCOMPARE(form.YouNeedCaloriesPerDayText->font().pixelSize(), 14);
}

// These are the names in English, the language of a start without settings. Each row is named
// after the field's object name.
void StartupTest::fieldsCarryAccessibleNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("SearchEdit") << "Quick search";
    QTest::newRow("ProductKgEdit") << "kg";
    QTest::newRow("ProductGEdit") << "grams";
    QTest::newRow("QuantityEdit") << "Quantity";
    QTest::newRow("KgKcalSwitch") << "Full details";
    QTest::newRow("ProductStringGrid") << "Product list";
    QTest::newRow("SelectedProductstListStringGrid") << "Selected products";
    // The edit, the bar and the coloured frame all show the same total and so share one name.
    QTest::newRow("TotalCaloriesEdit") << "Total kiloCalories";
    QTest::newRow("TotalCaloriesProgressBar") << "Total kiloCalories";
    QTest::newRow("TotalCaloriesColorBox") << "Total kiloCalories";
    QTest::newRow("MaintainYourWeightEdit") << "to maintain your weight";
    QTest::newRow("Lose05kgPerWeekEdit") << "to lose 0.5 kg per week";
    QTest::newRow("Lose1kgPerWeekEdit") << "to lose 1 kg per week";
    QTest::newRow("LanguageComboBox") << "Language";
    QTest::newRow("AgeEdit") << "Age (years)";
    QTest::newRow("HeightEdit") << "Height (cm)";
    QTest::newRow("WeightEdit") << "Weight (kg)";
    QTest::newRow("ActivityComboBox") << "Activity";
    QTest::newRow("AddNewProductNameEdit") << "Product name";
    QTest::newRow("AddNewProductkcalEdit") << "kcal";
    QTest::newRow("AddNewProductGramsEdit") << "grams";
    QTest::newRow("ProteinEdit") << "Protein, g";
    QTest::newRow("FatEdit") << "Fat, g";
    QTest::newRow("CarbohydrateEdit") << "Carbohydrate, g";
}

void StartupTest::fieldsCarryAccessibleNames() {
    QFETCH(QString, name);
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    // Found by the row's name, as in controlTree.
    auto* field = form.findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(field);
    // Checks what the program set. The comparison below then checks what Qt passes on, since a
    // widget class with its own accessible interface might announce something else.
    QCOMPARE(field->accessibleName(), name);
    // On Linux a combo box announces its current entry as its name (a label relation
    // names the list); every other field announces the name itself.
    if (!field->inherits("QComboBox"))
        QCOMPARE(accessibleName(field), name);
}

// The settings cannot be written (their path is a folder): the error is shown with the
// path, closing offers to try again or to close without them, and still saves the changed
// catalogue.
void StartupTest::failedSettingsWriteStillSavesCatalogue() {
    FormFixture fx;
    fx.writeList(1, {"Apple;52;0.3;0.2;14;"});
    // Creates a folder where the settings file should be. Opening it for writing fails for every
    // user, root included, so the test needs no change of permissions.
    QVERIFY(QDir().mkpath(fx.settingsPath()));
    TBrindavoMainForm& form = fx.start();
    // The first start already tries to save its settings, hence one error before anything is done.
    QCOMPARE(fx.dialogs.errors.size(), 1);
    QVERIFY(isWriteErrorFor(fx.dialogs.errors[0], fx.settingsPath()));
    form.ProductStringGrid->setCell(0, 0, u"Green apple");
    // setCell changes the grid without marking the catalogue as changed, so the mark is set by
    // hand; without it closing would have no reason to save the list.
    fx.probe().productListChanged() = true;
    // Clears the error from the start, so that it cannot be mistaken for one from closing.
    fx.dialogs.errors.clear();
    // Choice 0 tries again and fails for the same reason, which brings up the question a second
    // time; choice 1 then lets the window close. Hence the two questions expected below.
    fx.dialogs.choices << 0 << 1; // try again, then close without them
    fx.close();
    QCOMPARE(fx.dialogs.questions.size(), 2);
    QVERIFY(isWriteErrorFor(fx.dialogs.questions[1], fx.settingsPath()));
    // No dialog appeared for which the test had prepared no answer.
    QVERIFY(fx.dialogs.unexpected.isEmpty());
    // The list begins with the UTF-8 byte order mark and has no line end after its last food.
    QCOMPARE(fx.listBytes(1), QByteArray("\xEF\xBB\xBFGreen apple;52;0.3;0.2;14;"));
}

// A user who owns the files but not their folder keeps every change: where no temporary
// file can be made beside a file, it is written in place.
void StartupTest::savedInPlaceWhenFolderIsReadOnly() {
    FormFixture fx;
    fx.writeSettings(laterRunSettings);
    fx.writeList(1, {"Apple;52;0.3;0.2;14;"});
    {
        // Comes after the files are written, as none could be created later. The block ends the
        // restriction before the files are read back and the window is started again.
        const UnwritableFolder readOnly(fx.dir.path());
        TBrindavoMainForm& form = fx.start();
        typeInto(form.WeightEdit, "80");
        QTest::mouseClick(form.CalculateBMRButton, Qt::LeftButton);
        form.ProductStringGrid->setCell(0, 0, u"Green apple");
        fx.probe().productListChanged() = true;
        fx.close();
        // The two lists are joined so that one comparison shows that there was neither an error
        // nor a question.
        QCOMPARE(fx.dialogs.errors + fx.dialogs.questions, QStringList());
        // brindavo.ini.new is the temporary file beside the settings; in a folder that takes no
        // new files it must not exist.
        QVERIFY(!QFile::exists(fx.dir.filePath("brindavo.ini.new")));
    }
    QVERIFY(fx.settingsBytes().contains("weight_in_kg=80"));
    QCOMPARE(fx.listBytes(1), QByteArray("\xEF\xBB\xBFGreen apple;52;0.3;0.2;14;"));
    // A fresh start reads the weight from the file, so the in-place write left a file the program
    // can read again.
    fx.start();
    QCOMPARE(fx.form->WeightEdit->text(), QString("80"));
}

// The last buffered bytes of the settings do not fit on the disk: the user is told, the
// old file keeps every byte and no temporary file is left behind.
void StartupTest::fullDiskKeepsSettingsAndReports() {
    FormFixture fx;
    // Mounted before any file is written, since the mount would hide earlier ones. Declared after
    // fx, it is also unmounted first, while the window may still have files open in the folder.
    const SmallDisk disk(fx.dir.path());
    if (!disk.mounted())
        QSKIP("no small file system can be mounted here (needs root)");
    // The extra line is not the program's own. Cutting the file short or writing it anew from the
    // known keys would lose it.
    const QByteArray before = QByteArray(laterRunSettings) + "; the user's own note\n";
    fx.writeSettings(before);
    // The settings must be on the disk before it is filled; afterwards there would be no room for
    // them.
    disk.fill();
    TBrindavoMainForm& form = fx.start();
    // The stored settings already match what the start works out, so nothing is saved and the full
    // disk is not noticed yet.
    QCOMPARE(fx.dialogs.errors, QStringList());
    // Weight 80 changes the need to (800 + 1062.5 - 200 + 5) * 1.2 = 2001, so there is something
    // to save.
    typeInto(form.WeightEdit, "80");
    QTest::mouseClick(form.CalculateBMRButton, Qt::LeftButton);
    QCOMPARE(fx.dialogs.errors.size(), 1);
    QVERIFY(isWriteErrorFor(fx.dialogs.errors[0], fx.settingsPath()));
    // The message ends with the system's own reason, so the user learns that the disk is full and
    // not only that saving failed.
    QVERIFY2(fx.dialogs.errors[0].endsWith("\nNo space left on device"),
             qPrintable(fx.dialogs.errors[0]));
    QCOMPARE(fx.settingsBytes(), before);
    // Hidden files are listed too, so a temporary file whose name starts with a dot would also be
    // found.
    QStringList left = QDir(fx.dir.path()).entryList(QDir::Files | QDir::Hidden);
    // The diary's database and whatever SQLite keeps beside it under the same beginning are not
    // part of this check.
    left.removeIf([](const QString& name) { return name.startsWith("diary.sqlite"); });
    QCOMPARE(left, (QStringList{"brindavo.ini", "filler"}));
}

// A settings file the user may not write: each calculation reports it, and the window
// still follows the new need, per-day amounts included, and the panel still closes.
void StartupTest::failedSaveStillBringsTheWindowUpToDate() {
    FormFixture fx;
    fx.writeSettings(laterRunSettings);
    fx.writeList(1, {"Apple;52;0.3;0.2;14;"});
    // Both ways of saving have to be closed: the file's own permissions prevent writing in place,
    // and the folder below prevents a temporary file beside it.
    QVERIFY(QFile::setPermissions(fx.settingsPath(),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const UnwritableFolder readOnly(fx.dir.path());
    TBrindavoMainForm& form = fx.start();
    // The amount of this food that covers a day's need: 1881 kcal at 52 kcal per 100 g is 3617 g.
    QCOMPARE(form.ProductStringGrid->cell(5, 0), QString("3 kg 617 g"));
    QTest::mouseClick(form.CalculateCaloriesButton, Qt::LeftButton);
    typeInto(form.WeightEdit, "80");
    QTest::mouseClick(form.CalculateBMRButton, Qt::LeftButton);
    // Exactly one error for one calculation, not one for each key that could not be stored.
    QCOMPARE(fx.dialogs.errors.size(), 1);
    QVERIFY(isWriteErrorFor(fx.dialogs.errors[0], fx.settingsPath()));
    QCOMPARE(form.MaintainYourWeightEdit->text(), QString("2001 kcalc (100 %)"));
    // The need is now 2001, and 2001 / 52 * 100 gives 3848 g. The column follows although the save
    // failed.
    QCOMPARE(form.ProductStringGrid->cell(5, 0), QString("3 kg 848 g"));
    QTest::mouseClick(form.CloseBMRButton, Qt::LeftButton);
    // Closing the panel tries to save once more, which brings the second error. The panel must be
    // hidden all the same, or the user could not get past it.
    QCOMPARE(fx.dialogs.errors.size(), 2);
    QVERIFY(form.CalculateBMRPanel->isHidden());
    QCOMPARE(fx.settingsBytes(), QByteArray(laterRunSettings));
}

void StartupTest::closingReleasesItsObjects() {
    FormFixture fx;
    fx.start();
    // Checked before closing as well; otherwise the test would pass if the objects had never been
    // made.
    QVERIFY(fx.probe().searchList());
    QVERIFY(fx.probe().keyFilterBufferAllocated());
    fx.close();
    // The fixture still holds the window after close(), so its fields can be read. They must be
    // null by then, not merely point to freed memory.
    QVERIFY(!fx.probe().searchList());
    QVERIFY(!fx.probe().keyFilterBufferAllocated());
}

// The window is deleted while shown, with the focus in the search field: hiding it takes
// the focus away, and the search field's exit handler (which resets the weight fields)
// must not run on the half-destroyed form.
void StartupTest::deletingAShownFormRunsNoHandler() {
    FormFixture fx;
    fx.writeSettings(laterRunSettings);
    fx.writeList(1, {"Apple;52;0.3;0.2;14;"});
    TBrindavoMainForm& form = fx.start();
    form.show();
    // Only an active window can hold the keyboard focus, so being visible is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.SearchEdit->setFocus();
    // The focus may arrive only after further events, hence the repeated try. Without the focus in
    // this field its exit handler would have no occasion to run, and the test would prove nothing.
    QTRY_COMPARE(QApplication::focusWidget(), form.SearchEdit);
    // A text other than the reset value, so that a reset would really change it and send
    // textChanged.
    form.QuantityEdit->setText("5");
    bool weightFieldsReset = false;
    // Connected only after "5" is set, so the test's own change does not count. The flag is a
    // local variable captured by reference, which works because the window is gone before the
    // function ends.
    QObject::connect(form.QuantityEdit, &QLineEdit::textChanged,
                     [&weightFieldsReset] { weightFieldsReset = true; });
    // Deletes the window directly, without close(), so the tidying up done on closing has not
    // taken place.
    fx.form.reset();
    QVERIFY(!weightFieldsReset);
}

// The controls need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
