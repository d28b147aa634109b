// The catalogue: product list files, the table's columns, per-day amounts and choosing
// a food.
#include "support/FormFixture.h"
#include "support/ReferenceText.h"

#include "catalogue/PerDayAmount.h"
#include "catalogue/ProductListFile.h"
#include "catalogue/engine/Collation.h"
#include "platform/TextLines.h"

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

namespace {

// Kept as a QByteArray so that a test can add lines of its own with +, as the ones for the
// interface language and the name column's width do.
const QByteArray laterRun = laterRunSettings;
// The UTF-8 byte order mark. The program puts it at the head of a list it saves, so expected file
// contents are written as bom plus the lines.
const QByteArray bom = "\xEF\xBB\xBF";

// The default of five columns covers what a list file stores. Column 5, the sixth, holds the
// computed per-day amount; leaving it out keeps a comparison independent of the need in force.
QStringList cellsOfRow(const StringGrid& grid, int row, int columns = 5) {
    QStringList cells;
    for (int column = 0; column < columns; ++column)
        cells << grid.cell(column, row);
    return cells;
}

// Copies the program's search list so it can be compared as a whole. Its entries are the names in
// lower case, in the order of the grid's rows.
QStringList searchEntries(FormProbe probe) {
    QStringList entries;
    for (qsizetype i = 0; i < probe.searchList()->size(); ++i)
        entries << probe.searchList()->at(i);
    return entries;
}

// Sets the need the way the program keeps it and refills the per-day column.
void setNeed(FormFixture& fx, double need) {
    // need() gives access to the program's own variable, and storing a value there does not touch
    // the grid. The refill has to follow, or column 5 would still show amounts for the former
    // need.
    fx.probe().need() = need;
    fx.probe().fillPerDayColumn();
}

// visualRect() answers in coordinates of the viewport, so a click at this point must be sent to
// grid->viewport() and not to the grid itself.
QPoint cellCentre(StringGrid* grid, int column, int row) {
    return grid->visualRect(grid->cells().index(row, column)).center();
}

} // namespace

// Qt Test runs the private slots as test cases and takes a slot named like another plus _data as
// the source of its rows, running the test once for each row. The tests share no form: each builds
// its own FormFixture, writes settings and a list file, and then calls start(). That order
// matters, because the list is read and sorted during start().
class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void loadSortsRowsAndBuildsSearchList();
    void linesAreCutIntoFiveFields_data();
    void linesAreCutIntoFiveFields();
    void emptyLinesAndSurplusFieldsAfterSaving();
    void savedInGridOrderAndSortedOnLoading();
    void decoding_data();
    void decoding();
    void damagedFilesLoadWhatTheyHold_data();
    void damagedFilesLoadWhatTheyHold();
    void hugeFileLoads();
    void missingFileIsReportedAndNotCreated();
    void folderInPlaceOfFileIsReported();
    void pipeInPlaceOfFileIsNotOpened();
    void tooLargeFileLeavesAWholeWindow();
    void collationFollowsLcCollate_data();
    void collationFollowsLcCollate();
    void unchangedCatalogueIsNotRewritten();
    void usdaCatalogueLoadsSortedAndSurvivesSaving();
    void failedSaveIsReportedAndStaysChanged();
    void failedSaveAtClosingOffersChoices_data();
    void failedSaveAtClosingOffersChoices();
    void fieldSeparatorInsideACellIsNotWritten();
    void cellLargerThanAWriteBlockIsSavedWhole();
    void nearlySortedAndShuffledFilesSortAlike();

    void shippedListsAreWhole_data();
    void shippedListsAreWhole();
    void shippedListsHoldTheSameFoods();

    void perDayAmountText_data();
    void perDayAmountText();
    void perDayColumnOnTheForm();
    void perDayColumnIsOneChange();
    void perDayColumnKeepsSelectionAndChangedFlag();
    void fullDetailsSwitch();
    void fullDetailsResetsNameColumnWidth();
    void choosingARowMakesItCurrent();
    void choosingWhileEditingChangesNothing();
    void namesShowAsTypedNeverAsMarkup();
    void choosingOnAPhoneKeepsFocus();
    void unhookedSelectionRunsNoResponse();
    void selectedRowIsYellowInBothGrids();

    void typingSelectsFirstMatch_data();
    void typingSelectsFirstMatch();
    void findButtons_data();
    void findButtons();
    void enterConfirmsTheFoundFood();
    void gramsFieldIsReadyToType();
    void enterWithoutSelectionDoesNothing();
    void leavingTheFieldConfirms();
    void emptySearchStillConfirms();
    void searchIgnoresCaseInEveryAlphabet();
    void asciiCatalogueIsSearchedInLowerCase_data();
    void asciiCatalogueIsSearchedInLowerCase();
};

namespace {

// Listed in sorted order, so an index here is also the grid row: Apple 0, Banana 1, Pineapple 2,
// Rice 3. "app" occurs in rows 0 and 2 and "ice" in row 3 alone, which the search tests rely on
// for their expected rows.
const QStringList fourFoods = {"Apple;52;;;;", "Banana;89;;;;", "Pineapple;50;;;;", "Rice;130;;;;"};

// A shown window over the four foods, the focus in the search field.
struct Search {
    // The fixture comes first because form points to the window it started; the pointer is of use
    // only as long as fx lives.
    FormFixture fx;
    TBrindavoMainForm* form;
    // Files are written before start(), which reads them. The window must then be active before a
    // field can hold the keyboard focus. A window that does not become active gives just a
    // warning: a QVERIFY here would return from the constructor and let the test run on
    // regardless.
    explicit Search(const QStringList& foods = fourFoods) {
        fx.writeSettings(laterRun);
        fx.writeList(1, foods);
        form = &fx.start();
        form->show();
        if (!QTest::qWaitForWindowActive(form))
            qWarning("window not active");
        form->SearchEdit->setFocus();
    }
    // Key by key, as typed; letters outside ASCII arrive as the text of a key event.
    void type(const QString& text) {
        // Selecting all and pressing Backspace clears the former text, so each call replaces the
        // search instead of adding to it, and type("") leaves the field empty.
        form->SearchEdit->selectAll();
        QTest::keyClick(form->SearchEdit, Qt::Key_Backspace);
        for (const QChar c : text) {
            // Key code 0 with a text lets the line edit insert the character from the event's
            // text. The char form of QTest::keyClick could not carry a letter such as "Я".
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(form->SearchEdit, &press);
        }
    }
};

} // namespace

// The file is out of order and mixes letter cases, so the expected rows show an order that ignores
// case. The last column follows from the need of 1881 kcal in these tests: 1881 / 52 * 100 is 3617
// g, shown as "3 kg 617 g".
void CatalogueTest::loadSortsRowsAndBuildsSearchList() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"cherry;50;1;0.2;12;", "Apple;52;0.3;0.2;14;", "banana;89;1.1;0.3;23;"});
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(FormFixture::rowsOf(*form.ProductStringGrid),
             QStringList({"Apple|52|0.3|0.2|14|3 kg 617 g", "banana|89|1.1|0.3|23|2 kg 113 g",
                          "cherry|50|1|0.2|12|3 kg 762 g"}));
    QCOMPARE(searchEntries(fx.probe()), QStringList({"apple", "banana", "cherry"}));
    QCOMPARE(form.CurrentProductText->text(), QString());
    // Loading selects nothing: -1 is the grid's answer for no selected row, and it goes with the
    // empty current product above.
    QCOMPARE(form.ProductStringGrid->selectedRow(), -1);
}

// The rule behind these rows is that a field counts when a separator ends it. Text after the last
// separator is dropped, and fields the line does not reach are empty.
void CatalogueTest::linesAreCutIntoFiveFields_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("whole") << "Apple;52;0.3;0.2;14;"
                           << QStringList{"Apple", "52", "0.3", "0.2", "14"};
    // With no separator behind it, "14" is not taken as the fifth field, which stays empty.
    QTest::newRow("no final separator")
        << "Apple;52;0.3;0.2;14" << QStringList{"Apple", "52", "0.3", "0.2", ""};
    // The whole line is text without a closing separator, so even the name is empty. The line
    // still makes a row.
    QTest::newRow("no separator at all") << "Apple 52" << QStringList{"", "", "", "", ""};
    // The fifth separator ends the last field the table keeps; "old" has no column to go to.
    QTest::newRow("sixth field") << "Apple;52;0.3;0.2;14;old;"
                                 << QStringList{"Apple", "52", "0.3", "0.2", "14"};
    QTest::newRow("empty fields") << ";;;;;" << QStringList{"", "", "", "", ""};
    // Blanks around a field are part of it; reading does not trim them.
    QTest::newRow("blanks kept") << " Apple ; 52;;;;" << QStringList{" Apple ", " 52", "", "", ""};
}

void CatalogueTest::linesAreCutIntoFiveFields() {
    QFETCH(QString, line);
    QFETCH(QStringList, cells);
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {line});
    TBrindavoMainForm& form = fx.start();
    // One line gives one row however little could be cut from it, so the row count is checked
    // before the cells.
    QCOMPARE(form.ProductStringGrid->rowCount(), 1);
    QCOMPARE(cellsOfRow(*form.ProductStringGrid, 0), cells);
    // The search list gets an entry for the row even when the name is empty.
    QCOMPARE(searchEntries(fx.probe()), QStringList(cells[0].toLower()));
}

// An empty line becomes a row of empty cells, which sorts first. The two empty lines here end as a
// single ";;;;;" in the saved file, and the surplus "x" of the line for B is gone.
void CatalogueTest::emptyLinesAndSurplusFieldsAfterSaving() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"B;1;2;3;4;x;", "", "A;5;6;7;8;"});
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(cellsOfRow(*form.ProductStringGrid, 0), QStringList({"", "", "", "", ""}));
    // Closing saves the list if this flag is set. The test raises it by hand, since nothing was
    // edited through the window.
    fx.probe().productListChanged() = true;
    fx.close();
    // Lines are joined by CR LF with none after the last, so the file does not end in a line
    // break.
    QCOMPARE(fx.listBytes(1), bom + ";;;;;\r\nA;5;6;7;8;\r\nB;1;2;3;4;");
}

void CatalogueTest::savedInGridOrderAndSortedOnLoading() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"cherry;50;;;;", "Apple;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    StringGrid* grid = form.ProductStringGrid;
    // The third row is put at the end on purpose, out of sorted order: saving writes rows as they
    // stand in the grid and leaves the sorting to the next load.
    grid->setRowCount(3);
    grid->setCell(0, 2, u"banana");
    grid->setCell(1, 2, u"89");
    fx.probe().productListChanged() = true;
    fx.close();
    QCOMPARE(fx.listBytes(1), bom + "Apple;52;;;;\r\ncherry;50;;;;\r\nbanana;89;;;;");
    // A save that worked clears the flag, so the same changes are not written a second time.
    QVERIFY(!fx.probe().productListChanged());

    // A second fixture loads the very bytes the first one saved. Now "banana" stands in row 1,
    // between "Apple" and "cherry".
    FormFixture again;
    again.writeSettings(laterRun);
    again.writeListBytes(1, fx.listBytes(1));
    again.start();
    QCOMPARE(FormFixture::rowsOf(*again.form->ProductStringGrid).size(), 3);
    QCOMPARE(cellsOfRow(*again.form->ProductStringGrid, 1, 1), QStringList("banana"));
}

// Each row pairs the bytes of a file with the user's locale. The locale matters where bytes carry
// no mark and are not valid UTF-8: it then decides which legacy code page they are read in.
void CatalogueTest::decoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("name");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QLocale lithuanian(QLocale::Lithuanian, QLocale::Lithuania);
    const QString apple = QString::fromUtf8("Яблоко");
    // The English locale is chosen so that the Cyrillic name can come from the mark and the UTF-8
    // alone, not from a code page for Russian.
    QTest::newRow("UTF-8 with mark") << bom + apple.toUtf8() + ";52;;;;" << english << apple;
    // Files saved by a modern editor carry no mark; they are UTF-8 here, not a code page.
    QTest::newRow("UTF-8 without mark") << apple.toUtf8() + ";52;;;;" << russian << apple;
    QTest::newRow("UTF-16 LE")
        << QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char*>((apple + ";52;;;;").utf16()), 2 * 12)
        << english << apple;
    // Built byte by byte, the high half of each unit first: "Я" is U+042F and becomes 04 2F,
    // whatever the byte order of the machine running the test.
    QByteArray bigEndian("\xFE\xFF");
    for (const QChar c : apple + ";52;;;;")
        bigEndian += char(c.unicode() >> 8), bigEndian += char(c.unicode() & 0xFF);
    QTest::newRow("UTF-16 BE") << bigEndian << english << apple;
    // 0xDF could open a two-byte UTF-8 sequence, but 0xE1 cannot continue one, so the bytes fail
    // as UTF-8 and the Russian code page is used.
    QTest::newRow("Windows-1251 for a Russian user")
        << QByteArray("\xDF\xE1\xEB\xEE\xEA\xEE;52;;;;") << russian << apple;
    // 0xF8 cannot occur in UTF-8. It is "ų" in Windows-1257 but "ø" in Windows-1252, so the
    // expected name shows that the page followed the locale.
    QTest::newRow("Windows-1257 for a Lithuanian user")
        << QByteArray("Obuoli\xF8 sultys;46;;;;") << lithuanian
        << QString::fromUtf8("Obuolių sultys");
    // 0xE9 would open a three-byte UTF-8 sequence, but a blank follows it, so the text is read as
    // Windows-1252, where 0xE9 is "é".
    QTest::newRow("Windows-1252 otherwise")
        << QByteArray("Caf\xE9 au lait;38;;;;") << english << QString::fromUtf8("Café au lait");
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
    QTest::newRow("overlong two bytes")
        << QByteArray("Caf\xC0\xAF;1;;;;") << english << QStringLiteral("Caf\u00C0\u00AF");
    QTest::newRow("overlong three bytes") << QByteArray("Caf\xE0\x80\xAF;1;;;;") << english
                                          << QStringLiteral("Caf\u00E0\u20AC\u00AF");
    QTest::newRow("overlong four bytes") << QByteArray("Caf\xF0\x80\x80\xAF;1;;;;") << english
                                         << QStringLiteral("Caf\u00F0\u20AC\u20AC\u00AF");
    // ED A0 80 would be U+D800, half of a surrogate pair, which UTF-8 does not allow.
    QTest::newRow("surrogate") << QByteArray("Caf\xED\xA0\x80;1;;;;") << english
                               << QStringLiteral("Caf\u00ED\u00A0\u20AC");
    // F4 90 80 80 would be U+110000, one past the last code point. Windows-1252 assigns no letter
    // to 0x90, and the expected name has it as U+0090.
    QTest::newRow("past U+10FFFF") << QByteArray("Caf\xF4\x90\x80\x80;1;;;;") << english
                                   << QStringLiteral("Caf\u00F4\u0090\u20AC\u20AC");
}

void CatalogueTest::decoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QLocale, locale);
    QFETCH(QString, name);
    // Holds the default locale in force before the change, to put it back afterwards.
    const QLocale before;
    QLocale::setDefault(locale);
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeListBytes(1, bytes);
    TBrindavoMainForm& form = fx.start();
    // Restored before the first comparison, because a failing QCOMPARE returns at once and would
    // leave the foreign locale to the tests that follow.
    QLocale::setDefault(before);
    QCOMPARE(form.ProductStringGrid->rowCount(), 1);
    QCOMPARE(form.ProductStringGrid->cell(0, 0), name);
}

// The names are given in grid order, that is sorted. A "?" stands for a row that must be there but
// whose text is not checked.
void CatalogueTest::damagedFilesLoadWhatTheyHold_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    // No bytes give no rows, not one empty row; the same goes for a file holding the mark alone.
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("mark only") << bom << QStringList();
    QTest::newRow("NUL-filled") << QByteArray(5000, '\0') << QStringList();
    // The length 13 is passed because a QByteArray made from a plain literal would end at the
    // first NUL. The NUL is dropped in reading and the name closes up to "Apple".
    QTest::newRow("NULs inside names") << QByteArray("Ap\0ple;52;;;;", 13) << QStringList("Apple");
    // The literal is split after \xFE because a hex escape goes on over every hex digit, and the
    // "A" would be swallowed. The 7 bytes are the mark, "A", ";" and half of a "B"; that half unit
    // adds nothing to what is loaded.
    QTest::newRow("truncated UTF-16") << QByteArray("\xFF\xFE"
                                                    "A\0;\0B",
                                                    7)
                                      << QStringList("A");
    // A lone CR, a lone LF and the pair CR LF each end one line, and the break at the end of the
    // file adds no row.
    QTest::newRow("mixed line ends")
        << QByteArray("C;1;;;;\rB;2;;;;\nA;3;;;;\r\n") << QStringList({"A", "B", "C"});
    // Not UTF-8: read in the legacy code page, line by line, whatever it gives.
    QTest::newRow("binary") << bytesOf("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR\x00\xFF;\xFE")
                            << QStringList(4, "?");
}

// Whatever the bytes, the program starts, shows the lines it could cut, and goes on.
void CatalogueTest::damagedFilesLoadWhatTheyHold() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeListBytes(1, bytes);
    TBrindavoMainForm& form = fx.start();
    QStringList shown;
    for (int row = 0; row < form.ProductStringGrid->rowCount(); ++row)
        shown << form.ProductStringGrid->cell(0, row);
    // For the binary case the number of rows is the whole expectation; elsewhere the names must
    // match in order as well.
    if (names.contains("?"))
        QCOMPARE(shown.size(), names.size());
    else
        QCOMPARE(shown, names);
    // The search list must stay in step with the grid, one entry for each row, also for lines with
    // no readable name.
    QCOMPARE(fx.probe().searchList()->size(), qsizetype(shown.size()));
    QVERIFY(fx.dialogs.messages.isEmpty());
    QVERIFY(fx.dialogs.errors.isEmpty());
}

// A list of about 100 MB must load to its last row. Each line is 73 bytes, so 104857600 / 73 gives
// 1436405 rows, and the break after the last line adds none.
void CatalogueTest::hugeFileLoads() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    const QByteArray line =
        "Generated food with a long enough name to be realistic;123;4.5;6.7;8.9;\r\n";
    const int lines = 100 * 1024 * 1024 / int(line.size());
    fx.writeListBytes(1, bom + line.repeated(lines));
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(form.ProductStringGrid->rowCount(), lines);
    // The last row's amount shows that the per-day column was filled to the end: 1881 / 123 * 100
    // is 1529 g.
    QCOMPARE(form.ProductStringGrid->cell(5, lines - 1), QString("1 kg 529 g"));
}

// Settings are written but no list, so start() looks for a file that is not there. It reports the
// path and goes on with an empty table.
void CatalogueTest::missingFileIsReportedAndNotCreated() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(fx.dialogs.messages,
             QStringList("Error: Unable to find product list file file\n" + fx.listPath(1)));
    QCOMPARE(form.ProductStringGrid->rowCount(), 0);
    QCOMPARE(fx.probe().searchList()->size(), 0);
    fx.close();
    // Closing must not leave an empty list behind, which the next start would take for a real one
    // and so no longer report.
    QVERIFY(!QFile::exists(fx.listPath(1)));
}

void CatalogueTest::folderInPlaceOfFileIsReported() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    // mkpath() makes a folder with the very name of the list file, so the path exists but cannot
    // be read as a file.
    QVERIFY(QDir().mkpath(fx.listPath(1)));
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(fx.dialogs.messages.size(), 1);
    QCOMPARE(form.ProductStringGrid->rowCount(), 0);
}

// Opening a pipe would wait for a writer for ever, with no window on screen.
void CatalogueTest::pipeInPlaceOfFileIsNotOpened() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    // The pipe has no writer. If start() opened it, the test would hang here instead of failing,
    // so merely getting past start() is part of the check. The message is the same as for a
    // missing file.
    QCOMPARE(::mkfifo(QFile::encodeName(fx.listPath(1)).constData(), 0600), 0);
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(fx.dialogs.messages,
             QStringList("Error: Unable to find product list file file\n" + fx.listPath(1)));
    QCOMPARE(form.ProductStringGrid->rowCount(), 0);
}

// A catalogue over the size limit is refused before it is read (a sparse file: no disk
// space and no memory), and the rest of the start-up runs as for a missing list.
void CatalogueTest::tooLargeFileLeavesAWholeWindow() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    QFile list(fx.listPath(1));
    // The qint64 cast is needed because 1 << 31 does not fit a 32-bit int. The result is 2 GiB,
    // and resize() sets the length without writing data.
    QVERIFY(list.open(QIODevice::WriteOnly) && list.resize(qint64(1) << 31));
    list.close();
    TBrindavoMainForm& form = fx.start();
    // This refusal is shown as an error with the path, not as the "Unable to find" message used
    // for a missing list.
    QCOMPARE(fx.dialogs.errors, QStringList(fx.listPath(1) + " is too large"));
    QCOMPARE(form.ProductStringGrid->rowCount(), 0);
    QCOMPARE(form.CurrentProductText->text(), QString());
    // From here on the checks cover what start-up does apart from the list: column titles, the six
    // activity levels, the need, and the need written to the settings file. None of it may be
    // skipped because the list was refused.
    QCOMPARE(form.ProductStringGrid->model()->headerData(0, Qt::Horizontal).toString(),
             QString("Product"));
    QCOMPARE(form.ActivityComboBox->count(), 6);
    QCOMPARE(fx.probe().need(), 1881.0);
    QVERIFY(fx.settingsBytes().contains("calories_per_day_to_maintain_your_weight=1881"));
}

void CatalogueTest::collationFollowsLcCollate_data() {
    QTest::addColumn<QByteArray>("lcCollate");
    QTest::addColumn<QStringList>("names");
    // Lithuanian sorts y as i; English after u.
    QTest::newRow("Lithuanian rules")
        << QByteArray("lt_LT.UTF-8") << QStringList{"Alyvuogių", "Alus"};
    QTest::newRow("English rules") << QByteArray("en_US.UTF-8") << QStringList{"Alus", "Alyvuogių"};
    // Root rules, not code points: "apple" before "Banana" although "B" < "a".
    QTest::newRow("C locale") << QByteArray("C") << QStringList{"apple", "Banana"};
}

void CatalogueTest::collationFollowsLcCollate() {
    QFETCH(QByteArray, lcCollate);
    QFETCH(QStringList, names);
    const QByteArray before = qgetenv("LC_COLLATE");
    // The variable is in place for the whole of start(), since sorting happens while the list
    // loads.
    qputenv("LC_COLLATE", lcCollate);
    FormFixture fx;
    fx.writeSettings(laterRun);
    QStringList lines;
    // The lines are written in the reverse of the expected order. A loader that did not sort at
    // all would therefore fail, which it would not do on a file already in order.
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        lines.append(*it + ";1;;;;");
    fx.writeList(1, lines);
    TBrindavoMainForm& form = fx.start();
    // Put back before the comparisons, as a failing one returns from the test and would leave the
    // changed variable to the rest of the run.
    qputenv("LC_COLLATE", before);
    QCOMPARE(form.ProductStringGrid->cell(0, 0), names[0]);
    QCOMPARE(form.ProductStringGrid->cell(0, 1), names[1]);
}

void CatalogueTest::unchangedCatalogueIsNotRewritten() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    // Everything about these bytes differs from what a save writes: no mark, LF alone, a break at
    // the end, names out of order. Any rewrite on closing would show in the comparison below.
    const QByteArray bytes = "b;2;;;;\nA;1;;;;\n"; // no mark, LF, a final break
    fx.writeListBytes(1, bytes);
    fx.start();
    fx.close();
    QCOMPARE(fx.listBytes(1), bytes);
}

void CatalogueTest::usdaCatalogueLoadsSortedAndSurvivesSaving() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    const QByteArray usda = readBytes(TEST_DATA_DIR "/usda-sr-foods_en.txt");
    // Checked first, so that absent test data is reported as such and not as a wrong row count
    // further down.
    QVERIFY2(!usda.isEmpty(), "tests/data/usda-sr-foods_en.txt is missing or empty");
    fx.writeListBytes(1, usda);
    TBrindavoMainForm& form = fx.start();
    StringGrid* grid = form.ProductStringGrid;
    // The full row count makes sure no line of the big table is lost or split in loading.
    QCOMPARE(grid->rowCount(), 7413);
    const QCollator collator = caseInsensitiveCollator();
    for (int row = 1; row < grid->rowCount(); ++row) {
        // The five stored fields are joined again because the order is that of whole lines and not
        // of names alone; foods with equal names are still ordered by what follows.
        const QString previous = cellsOfRow(*grid, row - 1).join(';');
        const QString current = cellsOfRow(*grid, row).join(';');
        QVERIFY2(collator.compare(previous, current) <= 0, qPrintable(current));
    }
    // Copied while the first form is open, for comparison after the restarts. Later the grid is
    // reached through fx.form again, not through the pointer taken above.
    const QStringList rows = FormFixture::rowsOf(*grid);
    fx.close();
    QCOMPARE(fx.listBytes(1), usda); // untouched

    fx.start();
    // Raising the flag forces a save with no edit, so that the rows must come through writing and
    // reading unchanged.
    fx.probe().productListChanged() = true;
    fx.close();
    QVERIFY(fx.listBytes(1) != usda); // written in sorted order now
    fx.start();
    QCOMPARE(FormFixture::rowsOf(*fx.form->ProductStringGrid), rows);
}

void CatalogueTest::failedSaveIsReportedAndStaysChanged() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"Apple;52;;;;"});
    fx.start();
    // The file has to go before a folder of the same name can be made in its place.
    QVERIFY(QFile::remove(fx.listPath(1)));
    QVERIFY(QDir().mkpath(fx.listPath(1))); // a folder cannot be replaced by the file
    fx.probe().productListChanged() = true;
    // The answer is queued before close(), because the question comes up inside that call.
    fx.dialogs.choices << 2; // close without saving
    fx.close();
    QCOMPARE(fx.dialogs.questions.size(), 1);
    QVERIFY(fx.dialogs.questions[0].startsWith("Unable to write to " + fx.listPath(1) + "\n"));
    // The save failed, so the flag stays raised: the changes still count as unsaved even though
    // the window was closed.
    QVERIFY(fx.probe().productListChanged());
}

// The numbers in "choices" are the answers to the question, in turn: 0 tries again, 1 asks for
// another file, 2 closes without saving. "asked" is how often the question must come up, and an
// empty "writtenTo" means that nothing may be written.
void CatalogueTest::failedSaveAtClosingOffersChoices_data() {
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QString>("fileName"); // given in the file dialog, if it opens
    QTest::addColumn<bool>("roomAgain");   // the user mends the cause while asked
    QTest::addColumn<QString>("writtenTo");
    QTest::addColumn<int>("asked");
    QTest::newRow("close without saving") << QList<int>{2} << "" << false << "" << 1;
    // The cause is mended while the question is open, so the second attempt succeeds and the
    // question is not asked again.
    QTest::newRow("try again, mended") << QList<int>{0} << "" << true << "brindavo_ru.txt" << 1;
    // The folder is still in the way at the second attempt, so the question returns and needs a
    // second answer.
    QTest::newRow("try again, still failing, then close")
        << QList<int>{0, 2} << "" << false << "" << 2;
    // The name is given as "kept" and the file must be "kept.txt": a missing extension is added.
    QTest::newRow("save elsewhere") << QList<int>{1} << "kept" << false << "kept.txt" << 1;
    // Cancelling the file dialog does not close the window unsaved; it leads back to the question.
    QTest::newRow("file dialog cancelled, then close")
        << QList<int>{1, 2} << "" << false << "" << 2;
}

// The catalogue cannot be written as the window closes: the user is asked what to do, in
// the interface language, and closing stays possible whatever they choose.
void CatalogueTest::failedSaveAtClosingOffersChoices() {
    QFETCH(QList<int>, choices);
    QFETCH(QString, fileName);
    QFETCH(bool, roomAgain);
    QFETCH(QString, writtenTo);
    FormFixture fx;
    // Language 2 makes the program use list 2, brindavo_ru.txt, and put the question in Russian.
    fx.writeSettings(QByteArray(laterRun) + "language=2\n");
    fx.writeList(2, {"Apple;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    form.ProductStringGrid->setCell(0, 0, u"Green apple");
    fx.probe().productListChanged() = true;
    const QString list = fx.listPath(2);
    // The list is loaded by now. Moving the file away frees its path for the folder that makes the
    // save fail.
    QVERIFY(QFile::rename(list, list + ".away"));
    QVERIFY(QDir().mkpath(list)); // a folder in its place: no save can go there
    fx.dialogs.choices.append(choices);
    // An empty name stands for a cancelled file dialog.
    fx.dialogs.fileNames.enqueue(fileName.isEmpty() ? QString() : fx.dir.filePath(fileName));
    // Runs while the question is open, after the first save failed and before the retry. Removing
    // the folder any earlier would let the first save go through.
    if (roomAgain)
        fx.dialogs.whileChoosing = [&list] { QDir(list).removeRecursively(); };
    fx.close();
    QTEST(int(fx.dialogs.questions.size()), "asked");
    QVERIFY(fx.dialogs.questions[0].startsWith("Unable to write to " + list + "\n"));
    QVERIFY(fx.dialogs.questions[0].endsWith("\n\nЧто сделать?"));
    QVERIFY(fx.dialogs.unexpected.isEmpty());
    // Both places a save could reach are looked at: the expected one must be a file and the other
    // must not. The folder standing in for the list does not count, as isFile() is false for it.
    for (const QString name : {"brindavo_ru.txt", "kept.txt"})
        QCOMPARE(QFileInfo(fx.dir.filePath(name)).isFile(), name == writtenTo);
    if (!writtenTo.isEmpty())
        QCOMPARE(readBytes(fx.dir.filePath(writtenTo)), bom + "Green apple;52;;;;");
}

// A ";" in a name would be cut as a field end on the next load, and a line break would start a new
// row. In the file the separator becomes a comma, and CR and LF become one blank each, hence the
// two blanks before "large".
void CatalogueTest::fieldSeparatorInsideACellIsNotWritten() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"Apple;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    form.ProductStringGrid->setCell(0, 0, u"Apple; red\r\nlarge");
    fx.probe().productListChanged() = true;
    fx.close();
    QCOMPARE(fx.listBytes(1), bom + "Apple, red  large;52;;;;");
}

void CatalogueTest::cellLargerThanAWriteBlockIsSavedWhole() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"Apple;52;;;;", "Pear;57;;;;"});
    TBrindavoMainForm& form = fx.start();
    // The closing ";" lies after 3 MiB of text, so the comma in its place in the expected bytes
    // shows that the replacement reaches the very end of a long cell. The second food shows that
    // what follows the cell is written too.
    const QString huge = QString(3 * 1024 * 1024, u'x') + u';';
    form.ProductStringGrid->setCell(2, 0, huge);
    fx.probe().productListChanged() = true;
    fx.close();
    QCOMPARE(fx.listBytes(1),
             bom + "Apple;52;" + QByteArray(3 * 1024 * 1024, 'x') + ",;;;\r\nPear;57;;;;");
}

// The order does not depend on how sorted the file already was: a saved catalogue with
// foods added at its end, and the same lines shuffled, load alike.
void CatalogueTest::nearlySortedAndShuffledFilesSortAlike() {
    QStringList lines;
    // Every seventeenth food is named "Food b" and the others "Food a", so long runs of rows share
    // a name and are told apart by the number that follows. The lines added below stand at the end
    // as new foods would.
    for (int i = 0; i < 300; ++i)
        lines << QString("Food %1;%2;;;;").arg(i % 17 == 0 ? "b" : "a").arg(i);
    lines << "apple;1;;;;"
          << "Apple;1;;;;"
          << "Zucchini;17;;;;"
          << "Ähre;3;;;;"
          << "éclair;262;;;;";
    QStringList shuffled = lines;
    // Reversing and one swap give a disorder that is the same in every run, so a failure can be
    // repeated.
    std::reverse(shuffled.begin(), shuffled.end());
    std::swap(shuffled[3], shuffled[200]);
    // Each call loads through a fixture of its own and returns the rows by value, since the form
    // they come from ends with the call.
    const auto loaded = [](const QStringList& file) {
        FormFixture fx;
        fx.writeSettings(laterRun);
        fx.writeList(1, file);
        fx.start();
        return FormFixture::rowsOf(*fx.form->ProductStringGrid);
    };
    const QStringList nearlySorted = loaded(lines);
    const QCollator collator = caseInsensitiveCollator();
    for (int row = 1; row < nearlySorted.size(); ++row)
        QVERIFY2(collator.compare(nearlySorted[row - 1], nearlySorted[row]) <= 0,
                 qPrintable(nearlySorted[row]));
    QStringList sortedRows = loaded(shuffled);
    // Lines equal but for letter case may stand in either order.
    QCOMPARE(sortedRows.size(), nearlySorted.size());
    // Rows are compared by the collator and not as plain strings, because "apple;1" and "Apple;1"
    // are equal to it and may have changed places.
    for (int row = 0; row < sortedRows.size(); ++row)
        QCOMPARE(collator.compare(sortedRows[row], nearlySorted[row]), 0);
}

void CatalogueTest::shippedListsAreWhole_data() {
    QTest::addColumn<QString>("file");
    for (const char* name :
         {"brindavo_en.txt", "brindavo_ru.txt", "brindavo_lt.txt", "usda-sr24_en.txt"})
        QTest::newRow(name) << QString(SHIPPED_DATA_DIR "/") + name;
}

// The default catalogues, and the USDA table shipped to import, are written as the program
// writes them, each food with a name, whole kilocalories and three nutrient figures, each a
// number or empty where the source does not know it, no name twice.
void CatalogueTest::shippedListsAreWhole() {
    QFETCH(QString, file);
    const QByteArray bytes = readBytes(file);
    QVERIFY(bytes.startsWith(bom));
    // No break after the last line and no empty line in between: either would show that the file
    // was not written by the program's own rules.
    QVERIFY(!bytes.endsWith('\n') && !bytes.endsWith('\r'));
    QVERIFY(!bytes.contains("\n\n") && !bytes.contains("\r\n\r\n"));
    // Equal counts mean that every LF belongs to a CR LF pair.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    // The program's own decoder and parser are called directly, with no form, so the fields
    // checked are cut just as they are when the program loads the list.
    const ProductListFile::Table table = ProductListFile::parse(TextLines::toUtf8(bytes));
    QVERIFY2(table.rows >= 300, qPrintable(QString::number(table.rows)));
    const NumberFormat data(QLocale::c());
    QSet<QString> names;
    for (int row = 0; row < table.rows; ++row) {
        // The table holds no strings but references, by column and then by row, each a start and a
        // length in bytes within table.text. The piece is cut out as bytes first and decoded
        // after.
        const auto field = [&](int f) {
            const TextRef ref = table.fields[size_t(f)].at(size_t(row));
            return QString::fromUtf8(table.text.sliced(ref.start, ref.length));
        };
        const QString name = field(0);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(QString::number(row)));
        // Names are compared in lower case, so "Apple" and "apple" count as the same food twice.
        QVERIFY2(!names.contains(name.toLower()), qPrintable(name));
        names.insert(name.toLower());
        // -1 is the value returned for text that is not a number, so one test for 0 or more
        // refuses both bad text and negative figures.
        QVERIFY2(NumberFormat().toInteger(field(1), -1) >= 0, qPrintable(name)); // any locale
        // The nutrient figures may have decimals and are read by the C locale, with a point as the
        // decimal sign. An empty field is accepted before any reading is tried.
        for (int f = 2; f <= 4; ++f)
            QVERIFY2(field(f).isEmpty() || data.toReal(field(f), -1) >= 0,
                     qPrintable(name + ": " + field(f)));
    }
}

void CatalogueTest::shippedListsHoldTheSameFoods() {
    QList<qsizetype> lines;
    QList<QStringList> energies;
    for (const char* name : {"brindavo_en.txt", "brindavo_ru.txt", "brindavo_lt.txt"}) {
        // Reads the files by the helpers of the tests rather than the program's parser, and keeps
        // the order of the lines, which is what is compared here.
        const QStringList rows = ReferenceText::lines(
            ReferenceText::decode(readBytes(QString(SHIPPED_DATA_DIR "/") + name)));
        lines << rows.size();
        QStringList values; // the same food stands on the same line in every language
        // section(';', 1) is everything after the name: "Apple;52;0.3;0.2;14;" leaves
        // "52;0.3;0.2;14;". Names differ by language but these figures may not.
        for (const QString& row : rows)
            values << row.section(';', 1);
        energies << values;
    }
    // The numbers of lines are compared first, so a food missing from one language is reported as
    // that and not as a long list of shifted figures.
    QCOMPARE(lines[1], lines[0]);
    QCOMPARE(lines[2], lines[0]);
    QCOMPARE(energies[1], energies[0]);
    QCOMPARE(energies[2], energies[0]);
}

// The amount is need / kcal * 100 in grams, rounded to a whole gram and then split into kilograms
// and grams. With a need of 2000, 30 kcal gives 6666.7 g, so "6 kg 667 g".
void CatalogueTest::perDayAmountText_data() {
    QTest::addColumn<double>("kcal");
    QTest::addColumn<double>("need");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("lithuanian");
    QTest::newRow("250") << 250.0 << 2000.0 << "800 g"
                         << "800 г"
                         << "800 g";
    // With no grams left over, the gram part is dropped but the blank after the unit stays, so the
    // trailing blank in these texts is part of the expected result.
    QTest::newRow("100") << 100.0 << 2000.0 << "2 kg "
                         << "2 кг "
                         << "2 kg ";
    QTest::newRow("80") << 80.0 << 2000.0 << "2 kg 500 g"
                        << "2 кг 500 г"
                        << "2 kg 500 g";
    QTest::newRow("30") << 30.0 << 2000.0 << "6 kg 667 g"
                        << "6 кг 667 г"
                        << "6 kg 667 g";
    QTest::newRow("120") << 120.0 << 2000.0 << "1 kg 667 g"
                         << "1 кг 667 г"
                         << "1 kg 667 g";
    QTest::newRow("2000") << 2000.0 << 2000.0 << "100 g"
                          << "100 г"
                          << "100 g";
    // 0.1 g rounds to zero, and the text is then "0 g": a tiny amount is not the same as an
    // unlimited one.
    QTest::newRow("2000000") << 2000000.0 << 2000.0 << "0 g"
                             << "0 г"
                             << "0 g";
    QTest::newRow("0") << 0.0 << 2000.0 << "unlimited"
                       << "неограниченно"
                       << "neribotai";
    // 1999.6 g must be rounded before it is split. Split first, it would come out as 1 kg and 1000
    // g.
    QTest::newRow("100.02 rounds up to 2 kg") << 100.02 << 2000.0 << "2 kg "
                                              << "2 кг "
                                              << "2 kg ";
    // A need of zero gives "unlimited" as well, although the division by itself would give 0 g.
    QTest::newRow("need 0") << 52.0 << 0.0 << "unlimited"
                            << "неограниченно"
                            << "neribotai";
    // The amount is -1500 g. Kilograms are rounded down, to -2, and the grams are the positive
    // rest: -2000 + 500 is -1500.
    QTest::newRow("negative need") << 100.0 << -1500.0 << "-2 kg 500 g"
                                   << "-2 кг 500 г"
                                   << "-2 kg 500 g";
    // At this size a double has no room for single grams, so just the kilogram part remains,
    // written with 15 significant digits.
    QTest::newRow("need 1e300") << 52.0 << 1e300 << "1.92307692307692e+297 kg "
                                << "1.92307692307692e+297 кг "
                                << "1.92307692307692e+297 kg ";
    // 2000 / 1e-310 is beyond the largest double and becomes infinity, which must read as
    // "unlimited" and not as a number.
    QTest::newRow("amount beyond doubles") << 1e-310 << 2000.0 << "unlimited"
                                           << "неограниченно"
                                           << "neribotai";
}

void CatalogueTest::perDayAmountText() {
    QFETCH(double, kcal);
    QFETCH(double, need);
    const NumberFormat numbers(QLocale::c());
    // The result may be absent. The languages are numbered 1 to 3, and the calls below with 0 and
    // 4 must give no text at all, so a caller has to check before dereferencing.
    QTEST(*PerDayAmount::perDayAmountText(kcal, need, 1, numbers), "english");
    QTEST(*PerDayAmount::perDayAmountText(kcal, need, 2, numbers), "russian");
    QTEST(*PerDayAmount::perDayAmountText(kcal, need, 3, numbers), "lithuanian");
    QVERIFY(!PerDayAmount::perDayAmountText(kcal, need, 0, numbers));
    QVERIFY(!PerDayAmount::perDayAmountText(kcal, need, 4, numbers));
}

// Energy texts as they may stand in a file: "abc", an empty field and "100,5" with a comma are not
// read as numbers and give "unlimited". The names are already in order, so the rows match the
// lines one to one.
void CatalogueTest::perDayColumnOnTheForm() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1,
                 {"a;250;;;;", "b;100;;;;", "c;abc;;;;", "d;;;;;", "e;100.02;;;;", "f;100,5;;;;"});
    TBrindavoMainForm& form = fx.start();
    setNeed(fx, 2000);
    QStringList column;
    for (int row = 0; row < form.ProductStringGrid->rowCount(); ++row)
        column << form.ProductStringGrid->cell(5, row);
    QCOMPARE(column,
             QStringList({"800 g", "2 kg ", "unlimited", "unlimited", "2 kg ", "unlimited"}));
}

void CatalogueTest::perDayColumnIsOneChange() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QString("food %1;%2;;;;").arg(i).arg(i);
    fx.writeList(1, lines);
    TBrindavoMainForm& form = fx.start();
    // The spy is attached after start(), so that the signals sent while loading are not counted.
    QSignalSpy changes(&form.ProductStringGrid->cells(), &QAbstractItemModel::dataChanged);
    setNeed(fx, 2500);
    // One signal for the whole column, rows 0 to 999 of column 5. A signal for each cell would
    // have the view respond a thousand times to one change of the need.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0][0].value<QModelIndex>().row(), 0);
    QCOMPARE(changes[0][1].value<QModelIndex>().row(), 999);
    QCOMPARE(changes[0][0].value<QModelIndex>().column(), 5);
}

void CatalogueTest::perDayColumnKeepsSelectionAndChangedFlag() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"a;250;;;;", "b;100;;;;"});
    TBrindavoMainForm& form = fx.start();
    form.ProductStringGrid->setSelectedRow(1);
    setNeed(fx, 3000);
    QCOMPARE(form.ProductStringGrid->selectedRow(), 1);
    // The per-day column is computed and not stored in the list file, so refilling it must not
    // mark the catalogue as changed or closing would rewrite the file.
    QVERIFY(!fx.probe().productListChanged());
    QCOMPARE(form.ProductStringGrid->cell(5, 1), QString("3 kg "));
}

void CatalogueTest::fullDetailsSwitch() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    TBrindavoMainForm& form = fx.start();
    StringGrid* grid = form.ProductStringGrid;
    // A hidden column is noted as -1, to tell it from a visible one whatever width the grid
    // reports for it.
    const auto visibleWidths = [grid] {
        QList<int> widths;
        for (int column = 0; column < 6; ++column)
            widths << (grid->isColumnVisible(column) ? grid->columnWidth(column) : -1);
        return widths;
    };
    QVERIFY(!form.KgKcalSwitch->isChecked());
    QCOMPARE(visibleWidths(), QList<int>({250, -1, -1, -1, -1, 200}));
    form.KgKcalSwitch->click();
    QCOMPARE(visibleWidths(), QList<int>({250, 100, 100, 100, 100, 200}));
    form.KgKcalSwitch->click();
    QCOMPARE(visibleWidths(), QList<int>({250, -1, -1, -1, -1, 200}));
    // Called with 2 while the four nutrient columns are hidden, it must leave them hidden.
    fx.probe().showFullDetails(2);
    QCOMPARE(visibleWidths(), QList<int>({250, -1, -1, -1, -1, 200}));
}

// The width set by hand, 400, is not kept when the switch is used: the name column goes back to
// the 280 from the settings.
void CatalogueTest::fullDetailsResetsNameColumnWidth() {
    FormFixture fx;
    fx.writeSettings(laterRun + "product_name_list_column_width=280\n");
    TBrindavoMainForm& form = fx.start();
    form.ProductStringGrid->setColumnWidth(0, 400);
    form.KgKcalSwitch->click();
    QCOMPARE(form.ProductStringGrid->columnWidth(0), 280);
}

void CatalogueTest::choosingARowMakesItCurrent() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"Apple;52;;;;", "Banana;89;;;;"});
    TBrindavoMainForm& form = fx.start();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Left-over entries from a former food, different from the defaults, so the resets to 0, 0 and
    // 1 below can be seen.
    form.ProductKgEdit->setText("3");
    form.ProductGEdit->setText("45");
    form.QuantityEdit->setText("2");
    QTest::mouseClick(form.ProductStringGrid->viewport(), Qt::LeftButton, {},
                      cellCentre(form.ProductStringGrid, 0, 1));
    QCOMPARE(form.ProductStringGrid->selectedRow(), 1);
    QCOMPARE(form.CurrentProductText->text(), QString("Banana"));
    QCOMPARE(form.ProductKgEdit->text(), QString("0"));
    QCOMPARE(form.ProductGEdit->text(), QString("0"));
    QCOMPARE(form.QuantityEdit->text(), QString("1"));
    // Waits for the focus, which may arrive only once events have been processed, where a plain
    // comparison could come too early.
    QTRY_COMPARE(QApplication::focusWidget(), form.ProductGEdit);
    // Choosing moved the focus to the grams field, so the grid needs it back before it can take
    // the arrow key. The key must choose a food just as a click does.
    form.ProductStringGrid->setFocus();
    QTest::keyClick(form.ProductStringGrid, Qt::Key_Up);
    QCOMPARE(form.CurrentProductText->text(), QString("Apple"));
}

void CatalogueTest::choosingWhileEditingChangesNothing() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"Apple;52;;;;", "Banana;89;;;;"});
    TBrindavoMainForm& form = fx.start();
    // While a cell of the grid is being edited the selection may move, but the response to it must
    // do nothing: no new current product and no reset of the grams.
    fx.probe().productCellEditing() = true;
    form.ProductGEdit->setText("45");
    form.ProductStringGrid->setSelectedRow(1);
    QCOMPARE(form.CurrentProductText->text(), QString());
    QCOMPARE(form.ProductGEdit->text(), QString("45"));
}

// A name that looks like HTML is shown as it stands: the image it names is not loaded into
// the window, and the line keeps the height of one line of text.
void CatalogueTest::namesShowAsTypedNeverAsMarkup() {
    FormFixture fx;
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(fx.dir.filePath("picture.png")));
    const QString name =
        "<img src=\"" + fx.dir.filePath("picture.png") + "\" width=300 height=300>";
    fx.writeSettings(laterRun);
    fx.writeList(1, {name + ";52;;;;"});
    TBrindavoMainForm& form = fx.start();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.ProductStringGrid->viewport(), Qt::LeftButton, {},
                      cellCentre(form.ProductStringGrid, 0, 0));
    QCOMPARE(form.CurrentProductText->text(), name);
    // text() returns the raw string either way, so the height is what tells plain text from
    // markup.
    QVERIFY2(form.CurrentProductText->sizeHint().height() < 100,
             qPrintable(QString::number(form.CurrentProductText->sizeHint().height())));
}

void CatalogueTest::choosingOnAPhoneKeepsFocus() {
    FormFixture fx;
    // Set before start(), since the form takes its behaviour for the device from the fixture as it
    // is created.
    fx.deviceKind = DeviceKind::Phone;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"Apple;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    form.ProductStringGrid->setSelectedRow(0);
    QCOMPARE(form.CurrentProductText->text(), QString("Apple"));
    // The form is not shown here, so its own focusWidget() is asked: null means that choosing the
    // food gave the focus to no field.
    QCOMPARE(form.focusWidget(), nullptr);
}

void CatalogueTest::unhookedSelectionRunsNoResponse() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"Apple;52;;;;", "Banana;89;;;;"});
    TBrindavoMainForm& form = fx.start();
    // With the response unhooked the row can still be selected, but no food is named. Typing in
    // the search depends on this, as it moves the selection without choosing.
    fx.probe().unhookSelection();
    form.ProductStringGrid->setSelectedRow(1);
    QCOMPARE(form.CurrentProductText->text(), QString());
    fx.probe().hookSelection();
    fx.probe().hookSelection(); // hooking twice must not answer twice
    form.ProductGEdit->setText("7");
    form.ProductStringGrid->setSelectedRow(0);
    QCOMPARE(form.CurrentProductText->text(), QString("Apple"));
}

void CatalogueTest::selectedRowIsYellowInBothGrids() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    fx.writeList(1, {"Apple;52;;;;", "Banana;89;;;;", "Cherry;50;;;;"});
    TBrindavoMainForm& form = fx.start();
    StringGrid* selected = form.SelectedProductstListStringGrid;
    selected->setRowCount(2);
    selected->setCell(0, 0, u"Apple");
    selected->setCell(0, 1, u"Banana");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QColor yellow(255, 255, 0);
    // Takes the colour from a picture of the viewport, 3 pixels inside the cell's right edge at
    // half height, where a short text at the left does not cover the background.
    const auto colourAt = [](StringGrid* grid, int column, int row) {
        const QRect cell = grid->visualRect(grid->cells().index(row, column));
        return grid->viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
    };
    QVERIFY(colourAt(form.ProductStringGrid, 0, 1) != yellow);
    form.ProductStringGrid->setSelectedRow(1);
    QCOMPARE(colourAt(form.ProductStringGrid, 0, 1), yellow);
    // The last column is checked too, because the whole row must be coloured and not just the cell
    // that was clicked or is current.
    QCOMPARE(colourAt(form.ProductStringGrid, 5, 1), yellow);
    QVERIFY(colourAt(form.ProductStringGrid, 0, 0) != yellow);
    form.ProductStringGrid->setFocus();
    // Moving by key must carry the colour along: row 2 turns yellow and row 1 loses it.
    QTest::keyClick(form.ProductStringGrid, Qt::Key_Down);
    QCOMPARE(colourAt(form.ProductStringGrid, 0, 2), yellow);
    QVERIFY(colourAt(form.ProductStringGrid, 0, 1) != yellow);

    QVERIFY(colourAt(selected, 0, 0) != yellow);
    QTest::mouseClick(selected->viewport(), Qt::LeftButton, {}, cellCentre(selected, 0, 1));
    QCOMPARE(colourAt(selected, 0, 1), yellow);
    QCOMPARE(colourAt(selected, 4, 1), yellow);
}

// The selection starts at row 1. "app" still finds row 0, so a typed search begins at the top and
// not at the current row; "nea" finds Pineapple, so a match may lie inside the name.
void CatalogueTest::typingSelectsFirstMatch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::newRow("app") << "app" << 0;
    QTest::newRow("APP") << "APP" << 0;
    QTest::newRow("nea") << "nea" << 2;
    QTest::newRow("ice") << "ice" << 3;
    QTest::newRow("no match keeps the selection") << "x" << 1;
}

void CatalogueTest::typingSelectsFirstMatch() {
    QFETCH(QString, text);
    Search search;
    // Selecting a row runs the response that chooses a food, so the focus is set to the search
    // field again afterwards. The name is then put in by hand, to be sure there is something for
    // the typing to clear.
    search.form->ProductStringGrid->setSelectedRow(1);
    search.form->SearchEdit->setFocus();
    search.form->CurrentProductText->setText("Banana");
    search.type(text);
    QTEST(search.form->ProductStringGrid->selectedRow(), "row");
    // While a search is being typed the found row is selected but not yet chosen, so the current
    // product is empty and the focus stays where the user types.
    QCOMPARE(search.form->CurrentProductText->text(), QString());
    QCOMPARE(QApplication::focusWidget(), search.form->SearchEdit);
    QCOMPARE(search.form->ProductGEdit->text(), QString("0"));
}

// The search goes on from the row in "from" and round the end of the table. It may come back to
// the starting row when that is the one match, as for "rice", and stays put when nothing matches.
void CatalogueTest::findButtons_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("row");
    QTest::newRow("next") << "app" << 0 << true << 2;
    QTest::newRow("next wraps") << "app" << 2 << true << 0;
    QTest::newRow("previous wraps") << "app" << 0 << false << 2;
    QTest::newRow("next comes back to itself") << "rice" << 3 << true << 3;
    QTest::newRow("next from the last row") << "apple" << 3 << true << 0;
    QTest::newRow("previous from the first row") << "ice" << 0 << false << 3;
    QTest::newRow("previous") << "a" << 2 << false << 1;
    QTest::newRow("no match stays") << "pear" << 1 << true << 1;
}

void CatalogueTest::findButtons() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(bool, next);
    Search search;
    search.type(text);
    // Set after typing, because typing selects the first match by itself and would overwrite the
    // starting row.
    search.form->ProductStringGrid->setSelectedRow(from);
    QTest::mouseClick(next ? search.form->FindNextButton : search.form->FindPreviousButton,
                      Qt::LeftButton);
    QTEST(search.form->ProductStringGrid->selectedRow(), "row");
    const int row = search.form->ProductStringGrid->selectedRow();
    // A button also confirms: the selected row becomes the current product, even if the search
    // found nothing and the row did not move.
    QCOMPARE(search.form->CurrentProductText->text(), search.form->ProductStringGrid->cell(0, row));
    QCOMPARE(QApplication::focusWidget(), search.form->ProductGEdit);
}

void CatalogueTest::enterConfirmsTheFoundFood() {
    Search search;
    // A value other than the default, so that the reset to 1 on confirming can be seen.
    search.form->QuantityEdit->setText("3");
    search.type("nan");
    QTest::keyClick(search.form->SearchEdit, Qt::Key_Return);
    QCOMPARE(search.form->CurrentProductText->text(), QString("Banana"));
    QCOMPARE(search.form->QuantityEdit->text(), QString("1"));
    QCOMPARE(QApplication::focusWidget(), search.form->ProductGEdit);
    // The selection response is back: choosing a row names it again.
    search.form->ProductStringGrid->setSelectedRow(3);
    QCOMPARE(search.form->CurrentProductText->text(), QString("Rice"));
}

// After Enter in the search or a click on a food, typing replaces the grams field's "0".
void CatalogueTest::gramsFieldIsReadyToType() {
    Search search;
    search.type("nan");
    QTest::keyClick(search.form->SearchEdit, Qt::Key_Return);
    // Keys go to whichever widget has the focus, as they would for a user. The text must be "250"
    // and not "0250" or "2500", so the old "0" has to be selected when the focus arrives.
    QTest::keyClicks(QApplication::focusWidget(), "250");
    QCOMPARE(search.form->ProductGEdit->text(), QString("250"));

    StringGrid* grid = search.form->ProductStringGrid;
    const QRect rice = grid->visualRect(grid->model()->index(3, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rice.center());
    QCOMPARE(search.form->CurrentProductText->text(), QString("Rice"));
    QTest::keyClicks(QApplication::focusWidget(), "120");
    QCOMPARE(search.form->ProductGEdit->text(), QString("120"));
}

void CatalogueTest::enterWithoutSelectionDoesNothing() {
    Search search;
    // No name holds "xyz" and nothing was selected before, so there is no row for Enter to
    // confirm. The focus stays in the search field.
    search.type("xyz");
    QTest::keyClick(search.form->SearchEdit, Qt::Key_Return);
    QCOMPARE(search.form->ProductStringGrid->selectedRow(), -1);
    QCOMPARE(QApplication::focusWidget(), search.form->SearchEdit);
    search.form->ProductStringGrid->setSelectedRow(0); // still unhooked
    QCOMPARE(search.form->CurrentProductText->text(), QString());
}

void CatalogueTest::leavingTheFieldConfirms() {
    Search search;
    search.type("pine");
    // Entered during the search, to show that confirming by leaving the field resets the grams
    // just as Enter does.
    search.form->ProductGEdit->setText("5");
    search.form->QuantityEdit->setFocus();
    QCOMPARE(search.form->CurrentProductText->text(), QString("Pineapple"));
    QCOMPARE(search.form->ProductGEdit->text(), QString("0"));
    // Unlike Enter, leaving the field must not send the focus to the grams: it stays on the field
    // the user went to.
    QCOMPARE(QApplication::focusWidget(), search.form->QuantityEdit);
    search.form->ProductStringGrid->setSelectedRow(0); // hooked again
    QCOMPARE(search.form->CurrentProductText->text(), QString("Apple"));
}

void CatalogueTest::emptySearchStillConfirms() {
    Search search;
    search.type("app");
    // Clearing the text keeps the row found before it. With nothing to search for, the button then
    // does not move on to the next row but confirms the one selected.
    search.type("");
    QCOMPARE(search.form->ProductStringGrid->selectedRow(), 0);
    search.form->FindNextButton->click();
    QCOMPARE(search.form->ProductStringGrid->selectedRow(), 0);
    QCOMPARE(search.form->CurrentProductText->text(), QString("Apple"));
}

void CatalogueTest::searchIgnoresCaseInEveryAlphabet() {
    Search search({"Груша;57;;;;", "Яблоко;52;;;;", "Žemuogės;32;;;;"});
    search.type("ЯБЛОКО");
    // The food is checked by the name in the selected row and not by a row number, as the order of
    // these alphabets depends on the collation in force.
    QCOMPARE(search.form->ProductStringGrid->cell(0, search.form->ProductStringGrid->selectedRow()),
             QString("Яблоко"));
    search.type("ŽEMUO");
    QCOMPARE(search.form->ProductStringGrid->cell(0, search.form->ProductStringGrid->selectedRow()),
             QString("Žemuogės"));
}

namespace {

// Plain ASCII names in capitals that hold every letter from A to Z between them.
const QStringList asciiFoods = {"APRICOT JAM;242;;;;", "BAKED BEANS;94;;;;", "FIGS;74;;;;",
                                "HONEY;304;;;;",       "LIQUORICE;375;;;;",  "PIZZA;266;;;;",
                                "VEAL;172;;;;",        "WAX GOURD;13;;;;",   "ZUCCHINI;17;;;;"};

} // namespace

void CatalogueTest::asciiCatalogueIsSearchedInLowerCase_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("food");
    const std::pair<const char*, const char*> searches[] = {{"apricot jam", "APRICOT JAM"},
                                                            {"baked beans", "BAKED BEANS"},
                                                            {"figs", "FIGS"},
                                                            {"honey", "HONEY"},
                                                            {"liquorice", "LIQUORICE"},
                                                            {"pizza", "PIZZA"},
                                                            {"veal", "VEAL"},
                                                            {"wax gourd", "WAX GOURD"},
                                                            {"zucc", "ZUCCHINI"}};
    // Collects all that the searches type, so that the loop below can show that each letter from a
    // to z is used. Changing a food or shortening a search then cannot silently leave a letter
    // untested.
    QString typedLetters;
    for (const auto& [typed, food] : searches) {
        QTest::newRow(typed) << QString(typed) << QString(food);
        typedLetters += typed;
    }
    for (char letter = 'a'; letter <= 'z'; ++letter)
        QVERIFY2(typedLetters.contains(QChar(letter)), "a letter no search types");
}

// A catalogue of plain ASCII names takes a quicker way to lower case than one with other
// letters; every capital must come out lower-cased all the same, or a search typed in
// lower case finds nothing.
void CatalogueTest::asciiCatalogueIsSearchedInLowerCase() {
    QFETCH(QString, typed);
    QFETCH(QString, food);
    Search search(asciiFoods);
    StringGrid* grid = search.form->ProductStringGrid;
    // With no row selected it returns an empty string, so a search that finds nothing fails in the
    // comparison and does not ask the grid for row -1.
    const auto selectedFood = [grid] {
        return grid->selectedRow() < 0 ? QString() : grid->cell(0, grid->selectedRow());
    };

    // keyClicks() is enough here: the texts are plain ASCII and the field is still empty in a new
    // window.
    QTest::keyClicks(search.form->SearchEdit, typed);
    QCOMPARE(selectedFood(), food);

    // From the rows on either side, so that one of the two ways goes round the table's end.
    const int row = grid->selectedRow();
    const int rows = grid->rowCount();
    for (QPushButton* button : {search.form->FindNextButton, search.form->FindPreviousButton}) {
        // Adding rows before taking one away keeps the remainder from going negative: for row 0 of
        // 9 the two starts are 1 and 8. Each text matches a single food, so both buttons must
        // return to it from either start.
        for (const int from : {(row + 1) % rows, (row + rows - 1) % rows}) {
            grid->setSelectedRow(from);
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(selectedFood(), food);
            QCOMPARE(search.form->CurrentProductText->text(), food);
        }
    }
}

// Supplies main() with the QApplication that widgets need. The generated moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
