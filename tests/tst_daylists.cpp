// Saving the day's list to a file and adding a saved list to it.
#include "support/FormFixture.h"
#include "support/UnwritableFolder.h"

#include "intake/DayListFile.h"
#include "intake/NutrientChart.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The UTF-8 byte order mark. Saved files are expected to begin with it, and the tests also put it
// before most of the files they write for loading.
const QByteArray bom = "\xEF\xBB\xBF";

// One running form with its list, driven as a user would drive it. The tests queue answers in
// fx.dialogs, then save() or load() picks the menu item, and what the program asked or reported is
// read back from the same fx.dialogs. The two pointers are null until the constructor has started
// the form, and the settings and food list are written before that start.
struct Day {
    FormFixture fx;
    TBrindavoMainForm* form = nullptr;
    StringGrid* list = nullptr;

    explicit Day(const QStringList& rows = {}) {
        fx.writeSettings(laterRunSettings);
        fx.writeList(1, {"Apple;52;;;;"});
        form = &fx.start();
        list = form->SelectedProductstListStringGrid;
        form->show();
        if (!QTest::qWaitForWindowActive(form))
            qWarning("window not active");
        setRows(rows);
    }
    // Fills the grid directly, one string a row with "|" between cells, so nothing is read from a
    // file. The row count is set first, so that setCell has a row to write to. A string with fewer
    // cells leaves the remaining columns of its row untouched.
    void setRows(const QStringList& rows) {
        list->setRowCount(int(rows.size()));
        for (int row = 0; row < rows.size(); ++row) {
            const QStringList cells = rows[row].split(u'|');
            for (int column = 0; column < cells.size(); ++column)
                list->setCell(column, row, cells[column]);
        }
    }
    QString path(const QString& name) const { return fx.dir.filePath(name); }
    // The list's context menu opened with the right mouse button, then an item picked.
    void useMenu(QAction* item) {
        // The event carries the same point twice, in viewport and in screen coordinates, so that a
        // handler using either one gets a consistent place.
        const QPoint at = list->viewport()->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &menu);
        QMenu* popup = form->PopupMenuSelectedProductstListStringGrid;
        // The click below needs the item's rectangle, so the menu has to be on screen first. A
        // failed wait only warns; the test then fails later, at whatever the item should have
        // done.
        if (!QTest::qWaitForWindowExposed(popup))
            qWarning("menu not shown");
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
    }
    void save(const QString& chosen) {
        // The name is queued before the menu is used, because the file dialog is answered from
        // this queue while the item is being handled.
        fx.dialogs.fileNames.enqueue(chosen);
        useMenu(form->MenuItemSaveSelectedProductsList);
    }
    void load(const QString& chosen) {
        fx.dialogs.fileNames.enqueue(chosen);
        useMenu(form->MenuItemLoadSelectedProductsList);
    }
    // Gives rows in the same "|" form that setRows takes, so a test can compare them with the
    // strings it started from.
    QStringList rows() const { return FormFixture::rowsOf(*list); }
};

// Each kcal agrees with its row's other figures, so loading has nothing to correct: 52 × 150 / 100
// = 78 and 64 × 1250 / 100 = 800.
const QStringList twoRows = {"Oat porridge|150 g|52|150|78", "Milk|1 kg 250 g|64|1250|800"};
// The exact bytes expected for twoRows: the mark once at the front, a semicolon after every cell
// including the fifth, CR LF between lines and none after the last.
const QByteArray twoRowsFile =
    bom + "Oat porridge;150 g;52;150;78;\r\nMilk;1 kg 250 g;64;1250;800;";

} // namespace

// Every test but the one on U+FEFF builds its own Day, so no rows, files or queued answers pass
// from one to the next. QCOMPARE and QVERIFY return from the test at the first failure, so
// anything global that a test changes must be put back before the checks or by a guard.
class DayListsTest : public QObject {
    Q_OBJECT

private slots:
    void savingWritesFiveCellsALine_data();
    void savingWritesFiveCellsALine();
    void savingAnEmptyListAsksNothing();
    void replacingAsksAboutTheFileWritten_data();
    void replacingAsksAboutTheFileWritten();
    void typedNameThatExistsIsNotAskedAbout();
    void loadingAppendsAndTotalsFollow();
    void linesAreCutIntoFiveCells_data();
    void linesAreCutIntoFiveCells();
    void legacyCodePageForARussianUser();
    void missingFileChangesNothing();
    void impossibleRowsAreLeftOutAndTold();
    void aFirstCellBeginningWithAMarkReadsBackAsWritten();
    void savedAndLoadedGivesTheSameRows();
    void dialogsOpenWhereTheLastListWas_data();
    void dialogsOpenWhereTheLastListWas();
    void failedSaveKeepsTheEarlierFile();
};

void DayListsTest::savingWritesFiveCellsALine_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "menu"
                                  << "menu.cal";
    // An extension other than .cal is replaced, not added to: the result is week.cal and not
    // week.txt.cal.
    QTest::newRow("another extension") << "week.txt"
                                       << "week.cal";
    QTest::newRow("already .cal") << "day.cal"
                                  << "day.cal";
}

void DayListsTest::savingWritesFiveCellsALine() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    Day day(twoRows);
    day.save(day.path(chosen));
    // Comparing the whole list also shows that exactly one file dialog was opened.
    QCOMPARE(day.fx.dialogs.filters, QStringList("Product list files (*.cal)|*.cal"));
    QCOMPARE(readBytes(day.path(written)), twoRowsFile);
    QVERIFY(day.fx.dialogs.errors.isEmpty());
}

void DayListsTest::savingAnEmptyListAsksNothing() {
    Day day;
    day.save(day.path("menu"));
    // Each file dialog leaves its filter here, so an empty list means none was opened and the
    // queued name was never used.
    QVERIFY(day.fx.dialogs.filters.isEmpty());
    QVERIFY(!QFile::exists(day.path("menu.cal")));
}

void DayListsTest::replacingAsksAboutTheFileWritten_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("question");
    QTest::newRow("English, yes") << 1 << true << "%1 already exists.\nDo you want to replace it?";
    QTest::newRow("English, no") << 1 << false << "%1 already exists.\nDo you want to replace it?";
    QTest::newRow("Russian, no") << 2 << false << "%1 уже существует.\nЗаменить его?";
}

// "week.txt" is written as week.cal: that is the file asked about, and kept on No.
void DayListsTest::replacingAsksAboutTheFileWritten() {
    QFETCH(int, language);
    QFETCH(bool, replace);
    QFETCH(QString, question);
    Day day(twoRows);
    // Set once the form is running and before the save, since the question is expected in the
    // language current at that moment.
    day.fx.probe().languageIndex() = language;
    const QByteArray earlier = bom + "Earlier;1 g;1;1;0.01;";
    writeBytes(day.path("week.cal"), earlier);
    day.fx.dialogs.answers.enqueue(replace);
    day.save(day.path("week.txt"));
    QCOMPARE(day.fx.dialogs.questions, QStringList(question.arg(day.path("week.cal"))));
    // Yes leaves the two new rows in the file, No leaves the earlier bytes unchanged.
    QCOMPARE(readBytes(day.path("week.cal")), replace ? twoRowsFile : earlier);
    QVERIFY(!QFile::exists(day.path("week.txt")));
    QVERIFY(day.fx.dialogs.errors.isEmpty());
}

// The counterpart of the test above: the typed wk.txt exists but wk.cal, the name really written,
// does not. No question is due, and the typed file must keep its contents.
void DayListsTest::typedNameThatExistsIsNotAskedAbout() {
    Day day(twoRows);
    writeBytes(day.path("wk.txt"), "notes");
    day.save(day.path("wk.txt"));
    QVERIFY(day.fx.dialogs.questions.isEmpty());
    QCOMPARE(readBytes(day.path("wk.cal")), twoRowsFile);
    QCOMPARE(readBytes(day.path("wk.txt")), QByteArray("notes"));
}

// Three rows on screen and a saved list of two give five; a second load adds two more. The
// totals include the added rows at once.
void DayListsTest::loadingAppendsAndTotalsFollow() {
    Day day({"Apple|200 g|52|200|104", "Apple|100 g|52|100|52", "Apple|300 g|52|300|156"});
    writeBytes(day.path("menu.cal"), twoRowsFile);
    day.load(day.path("menu.cal"));
    QCOMPARE(day.rows(), (QStringList{"Apple|200 g|52|200|104", "Apple|100 g|52|100|52",
                                      "Apple|300 g|52|300|156", "Oat porridge|150 g|52|150|78",
                                      "Milk|1 kg 250 g|64|1250|800"}));
    // The three rows already there give 104 + 52 + 156 = 312 and the loaded ones 78 + 800 = 878,
    // together 1190.
    QCOMPARE(day.form->TotalCaloriesEdit->text(), QString("1190"));
    QCOMPARE(day.form->TotalCaloriesPercentLabel->text(), QString("63 %"));
    QCOMPARE(day.form->OutputText->text(), QString("You will lose 691 g per week"));
    day.load(day.path("menu.cal"));
    QCOMPARE(day.list->rowCount(), 7);
    QCOMPARE(day.rows().last(), QString("Milk|1 kg 250 g|64|1250|800"));
}

void DayListsTest::linesAreCutIntoFiveCells_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    // With the fifth cell empty, the kcal comes from the third and fourth: 64 × 200 / 100 = 128.
    QTest::newRow("a missing kcal, worked out")
        << bom + "Milk;200 g;64;200;" << QStringList{"Milk|200 g|64|200|128"};
    QTest::newRow("text after the fifth ignored")
        << bom + "Milk;200 g;64;200;128;extra;more" << QStringList{"Milk|200 g|64|200|128"};
    QTest::newRow("an empty line inside is no row")
        << bom + "A;100 g;52;100;52;\r\n\r\nB;50 g;80;50;40;"
        << QStringList{"A|100 g|52|100|52", "B|50 g|80|50|40"};
    QTest::newRow("final break adds no row") << bom + "A;100 g;52;100;52;\r\n"
                                             << QStringList{"A|100 g|52|100|52"};
    // Without the mark, bytes that are valid UTF-8 are still read as UTF-8, so the accented letter
    // survives.
    QTest::newRow("no mark, valid UTF-8")
        << QByteArray("Obuolių;100 g;52;100;52;") << QStringList{"Obuolių|100 g|52|100|52"};
}

void DayListsTest::linesAreCutIntoFiveCells() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    Day day;
    writeBytes(day.path("list.cal"), bytes);
    day.load(day.path("list.cal"));
    QCOMPARE(day.rows(), rows);
}

void DayListsTest::legacyCodePageForARussianUser() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Day day;
    // These bytes are not valid UTF-8 and have no mark before them, so the reader must fall back
    // to a one-byte code page. The Russian default locale is set before the form starts and stays
    // until the load is done.
    writeBytes(day.path("list.cal"), "\xCC\xEE\xEB\xEE\xEA\xEE;200 \xE3;64;200;128;");
    day.load(day.path("list.cal"));
    // Put back before the comparison, which would leave the function on failure and let the
    // Russian locale reach later tests.
    QLocale::setDefault(before);
    QCOMPARE(day.rows(), QStringList("Молоко|200 г|64|200|128"));
}

void DayListsTest::missingFileChangesNothing() {
    Day day(twoRows);
    day.load(day.path("none.cal"));
    QCOMPARE(day.fx.dialogs.messages,
             QStringList("Error: Unable to find file\n" + day.path("none.cal")));
    QCOMPARE(day.rows(), twoRows);
}

// Figures no food or day can have are left out, a kcal that is not the product of its row's
// figures is worked out again, and the user is told both; the totals hold what is left.
void DayListsTest::impossibleRowsAreLeftOutAndTold() {
    Day day;
    // The first, second and fourth rows have an impossible energy or weight and are dropped. The
    // third is plausible except for its kcal, so 99999 becomes 52 × 100 / 100 = 52. The Soup row's
    // kcal is wrong too, but a dropped row is not also counted as worked out again, hence 3 and 1
    // in the message.
    writeBytes(day.path("odd.cal"),
               bom + "Lard;1 g;1e308;100;1e308;\r\n"
                     "Apple;-100 g;52;-100;-52;\r\n"
                     "Apple;100 g;52;100;99999;\r\n"
                     "Soup;12345678901234567890123 g;40;12345678901234567890123;1;\r\n"
                     "Bread;100 g;250;100;250;");
    day.load(day.path("odd.cal"));
    QCOMPARE(day.rows(), (QStringList{"Apple|100 g|52|100|52", "Bread|100 g|250|100|250"}));
    QCOMPARE(day.fx.dialogs.messages,
             QStringList("3 of the file's 5 rows were left out: their weight or energy cannot be "
                         "right.\n1 rows had their energy worked out again from their kcal per "
                         "100 g and their weight."));
    QCOMPARE(day.form->TotalCaloriesEdit->text(), QString("302"));
    // An exponent in the text would show that a figure such as 1e308 had reached the totals.
    QVERIFY(!day.form->OutputText->text().contains("e+"));
}

// Cells that begin with U+FEFF keep it, round after round; only the very first cell's marks
// are not written, since the file's own stands before them and reading drops every mark at
// the very start.
void DayListsTest::aFirstCellBeginningWithAMarkReadsBackAsWritten() {
    const QString mark(QChar(QChar::ByteOrderMark));
    // Marks stand in three kinds of place: two at the very start of the file, one inside the first
    // row's last cell, and one at the start of the second row. Only the first kind may disappear.
    const std::vector<DayListFile::Row> rows = {
        {mark + mark + "Apple", "100 g", "52", "100", mark + "52"},
        {mark + "Pear", "100 g", "57", "100", "57"}};
    const std::vector<DayListFile::Row> once = DayListFile::parse(DayListFile::text(rows));
    QCOMPARE(once[0].value(0), QString("Apple"));
    QCOMPARE(once[0].value(4), mark + "52"); // inside the text, a mark is text
    QCOMPARE(once[1].value(0), mark + "Pear");
    // After one round the rows no longer change, so repeated saving and loading cannot wear the
    // text away.
    QCOMPARE(DayListFile::parse(DayListFile::text(once)), once);
    QCOMPARE(DayListFile::text(rows), DayListFile::text(once)); // written as it reads back
}

void DayListsTest::savedAndLoadedGivesTheSameRows() {
    Day day(twoRows);
    day.save(day.path("menu"));
    // Loading appends, so without clearing the list first there would be four rows instead of two.
    QTest::mouseClick(day.form->ClearButton, Qt::LeftButton);
    day.load(day.path("menu.cal"));
    QCOMPARE(day.rows(), twoRows);
}

void DayListsTest::dialogsOpenWhereTheLastListWas_data() {
    QTest::addColumn<bool>("documents");
    QTest::newRow("documents folder") << true;
    QTest::newRow("no documents folder") << false;
}

// At first the dialogs open in the user's documents, or in their home where there is no
// such folder; then where the last list was kept.
void DayListsTest::dialogsOpenWhereTheLastListWas() {
    QFETCH(bool, documents);
    QTemporaryDir home;
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // Qt on Linux looks up the user's folders through this variable when it is set. Unset, the
    // lookup stays within the temporary home.
    qunsetenv("XDG_CONFIG_HOME");
    // A guard and not plain statements at the end, because a failed check returns early and the
    // changed HOME would remain for the tests that follow.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", homeBefore);
        if (!configBefore.isEmpty())
            qputenv("XDG_CONFIG_HOME", configBefore);
    });
    if (documents)
        QVERIFY(QDir(home.path()).mkpath("Documents"));
    Day day(twoRows);
    QVERIFY(QDir().mkpath(day.path("lists")));
    day.save(day.path("lists/menu"));
    day.load(day.path("lists/menu.cal"));
    const QString first = documents ? home.filePath("Documents") : home.path();
    // Folders are listed in the order the dialogs opened: the save dialog at the starting folder,
    // then the load dialog where that save had put its file.
    QCOMPARE(day.fx.dialogs.folders, (QStringList{first, day.path("lists")}));
}

// A folder the user cannot write into, holding an earlier list they cannot replace: the
// failure is reported with its reason and the earlier file stays as it was.
void DayListsTest::failedSaveKeepsTheEarlierFile() {
    Day day(twoRows);
    QVERIFY(QDir().mkpath(day.path("locked")));
    const QByteArray earlier = bom + "Earlier;1 g;1;1;0.01;";
    writeBytes(day.path("locked/menu.cal"), earlier);
    {
        const UnwritableFolder readOnly(day.path("locked"));
        // A read-only folder prevents creating or renaming files in it, but not writing into one
        // that is already there. The file is made read-only too, so that neither way of saving can
        // succeed.
        QFile::setPermissions(day.path("locked/menu.cal"), QFile::ReadOwner | QFile::ReadOther);
        // The earlier list exists, so the program asks first; only a Yes takes the save as far as
        // the write that has to fail.
        day.fx.dialogs.answers.enqueue(true);
        day.save(day.path("locked/menu"));
    }
    QCOMPARE(day.fx.dialogs.errors.size(), 1);
    QVERIFY(day.fx.dialogs.errors[0].startsWith("Unable to write to " +
                                                day.path("locked/menu.cal") + "\n"));
    // The message must be longer than its fixed first line, which shows that some reason follows
    // without tying the test to the system's wording.
    QVERIFY(day.fx.dialogs.errors[0].size() >
            QString("Unable to write to " + day.path("locked/menu.cal") + "\n").size());
    QCOMPARE(readBytes(day.path("locked/menu.cal")), earlier);
    QCOMPARE(day.rows(), twoRows);
}

// The tests show real windows and menus, so they need the full application object that this macro
// creates.
QTEST_MAIN(DayListsTest)
#include "tst_daylists.moc"
