// The platform layer: number texts, code pages, text files, INI files, the program's
// file names, the search list and the widgets the window is built from.

#include "app/ProgramFiles.h"
#include "catalogue/SearchList.h"
#include "platform/Anchors.h"
#include "platform/AppError.h"
#include "platform/CodePages.h"
#include "platform/ComboBox.h"
#include "platform/Dialogs.h"
#include "platform/FilteredEdit.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/StringGrid.h"
#include "platform/TextCellModel.h"
#include "platform/TextLines.h"
#include "platform/Widgets.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cmath>
#include <limits>

// Checks the platform layer mostly through tables: a slot whose name ends in _data fills named
// columns, and the slot without that ending fetches them by the same names, once for each row.
// File tests put exact bytes into a temporary folder of their own, run the code and compare the
// bytes or values that come back. Widget tests send key and mouse events and then look at signals,
// geometry or grabbed pixels. The default locale is state that the tests share: initTestCase sets
// it, and DefaultLocale changes it for the length of a scope.
Q_DECLARE_METATYPE(CodePage)

namespace {

// Reads without the text flag, so CR LF and marks come back as they lie on disk. A file that
// cannot be opened gives the same empty result as an empty one; tests that must tell the two apart
// ask QFile::exists as well.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A failed set-up ends the whole test program through qFatal, because a QVERIFY in a helper would
// leave only the helper and let the test run on without its file. The file is closed on return, so
// the code under test finds the bytes on disk.
void putBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
}

// The encoder puts the byte order mark in front by itself because of WriteBom. The text "a" in
// little endian becomes FF FE 61 00.
QByteArray utf16WithMark(QStringConverter::Encoding encoding, const QString& text) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

// NumberText's free functions and IniFile read through the default locale; each test
// that changes it puts the old one back, so one test's locale never leaks into the next.
class DefaultLocale {
public:
    // saved_ is built before this body runs, and a default-built QLocale takes the default in
    // force at that moment. Setting the new default any earlier, say in an initializer before
    // saved_, would save the new locale instead of the old one.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }
    // A copy would put the old locale back when it died, while the first guard was still in use.
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale saved_;
};

// The territory is named, so these do not depend on the machine. They differ where the tests need
// it: a decimal point against a decimal comma, and comma, no-break space or point between groups
// of digits.
const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale lithuanian(QLocale::Lithuanian, QLocale::Lithuania);
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale russian(QLocale::Russian, QLocale::Russia);

// NaN is unequal even to itself, so a plain comparison could not accept an expected NaN. Zero and
// negative zero do count as the same here.
bool sameDouble(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Alpha, red, green and blue, one byte each. The alpha must be FF, as containsColor compares whole
// pixel values and a grabbed opaque pixel has full alpha.
constexpr QRgb yellow = 0xFFFFFF00;

// A grid of `rows` rows and three columns with short texts, so that the right part of
// every cell is background.
void fillGrid(StringGrid& grid, int rows) {
    grid.setColumnCount(3);
    grid.setRowCount(rows);
    // The texts tell the cells apart: row 2, column 1 holds "21". With three columns no two cells
    // share a text.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 3; ++column)
            grid.setCell(column, row, QString::number(row * 10 + column));
}

// A point in the right part of a cell, in the coordinates of the whole grid (as grabbed).
QPoint backgroundPointOf(const StringGrid& grid, int column, int row) {
    // visualRect counts from the viewport, but grab() paints the whole grid with its frame and
    // headers, so the point has to be mapped before it can be used on the image. Four pixels in
    // from the right edge keeps it off the line between cells.
    const QRect cell = grid.visualRect(grid.cells().index(row, column));
    return grid.viewport()->mapTo(&grid, QPoint(cell.right() - 4, cell.center().y()));
}

// Exact match only: a blended or slightly different shade is not found. It reads pixels one by
// one, which is fine for the small grids grabbed here.
bool containsColor(const QImage& image, QRgb color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

// The in-place editor, while one is open.
QLineEdit* openEditor(const StringGrid& grid) {
    // An item view makes its editors children of the viewport, and a closed one may still be
    // there, hidden, until its delayed deletion. Hence the visibility check; without it a finished
    // edit could look like an open one.
    for (QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// Sends press and release straight to the widget and returns once both are handled. Key and text
// are given separately, so a test decides exactly what pair arrives, such as Key_A with "A" and no
// Shift.
void sendKey(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

} // namespace

// Qt Test finds the private slots by name and runs the tests in the order declared here. A _data
// slot is tied to its test by name alone, so both must be renamed together, or the test is left
// without rows to fetch.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // NumberText
    void numberText_data();
    void numberText();
    void numberTextRoundTrips_data();
    void numberTextRoundTrips();
    void toReal_data();
    void toReal();
    void toInteger_data();
    void toInteger();
    void freeFunctionsFollowDefaultLocale();
    void roundHalfEven_data();
    void roundHalfEven();

    // CodePages
    void decodeCodePage_data();
    void decodeCodePage();
    void legacyCodePageFor_data();
    void legacyCodePageFor();

    // TextLines
    void decode_data();
    void decode();
    void split_data();
    void split();
    void joinCrLfSplitsBack();
    void writeFileWritesUtf8WithMark();
    void writeFileFailureKeepsOldFile_data();
    void writeFileFailureKeepsOldFile();
    void readFileOfMissingFile();

    // IniFile
    void iniReadInteger_data();
    void iniReadInteger();
    void iniReadFloat_data();
    void iniReadFloat();
    void iniWrite_data();
    void iniWrite();
    void iniWriteCreatesMissingFile();
    void iniWritesFollowEachOther();
    void iniWriteFloatUsesLocale_data();
    void iniWriteFloatUsesLocale();
    void iniWriteFailureThrows();

    // ProgramFiles, SearchList
    void programFiles_data();
    void programFiles();
    void searchListEntries();
    void searchListFind_data();
    void searchListFind();

    // TextCellModel
    void cellModelRows();
    void cellModelRemoveRow();
    void cellModelSetColumnCells();
    void cellModelResetRows();
    void cellModelLongCell();
    void cellModelRepeatedSetCell();

    // StringGrid
    void gridSetSelectedRow_data();
    void gridSetSelectedRow();
    void gridClickAndKeys();
    void gridPaintsSelectedRowYellow();
    void gridReadOnly();

    // FilteredEdit
    void editAcceptedCharacters_data();
    void editAcceptedCharacters();
    void editHookSeesKeyCodes_data();
    void editHookSeesKeyCodes();
    void editHookDiscardsKey();
    void editHookDropsCharacterOnly();

    // ComboBox, Anchors, dialogs, widgets
    void comboBoxChanges();
    void anchors_data();
    void anchors();
    void anchorsFollowCodeChanges();
    void scriptedDialogs();
    void colorBox_data();
    void colorBox();
};

// Runs once, before the other slots. Rows that rely on the default locale, such as the comma that
// iniReadFloat refuses, count on US English being in force.
void TestPlatform::initTestCase() {
    // The machine's locale is not ours to know; tests that need another one set it.
    QLocale::setDefault(usEnglish);
}

// ---------------------------------------------------------------------------------------
// NumberText

void TestPlatform::numberText_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << usEnglish << 2448.0 << "2448";
    QTest::newRow("three decimals") << usEnglish << 59.375 << "59.375";
    QTest::newRow("one decimal") << usEnglish << 72.5 << "72.5";
    QTest::newRow("half") << usEnglish << 2447.5 << "2447.5";
    // The sum is stored as 0.30000000000000004. Fifteen significant digits round that tail away,
    // while seventeen would show it.
    QTest::newRow("binary noise hidden") << usEnglish << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits") << usEnglish << 1.0 / 3 << "0.333333333333333";
    // The sign of a negative zero must not reach the text, or a user would see "-0".
    QTest::newRow("negative zero") << usEnglish << -0.0 << "0";
    QTest::newRow("negative") << usEnglish << -3.25 << "-3.25";
    // English would normally write 12,345,678. Groups must stay out because toReal refuses them: a
    // grouped text could be written but not read back.
    QTest::newRow("no grouping en") << usEnglish << 12345678.0 << "12345678";
    QTest::newRow("no grouping en decimals") << usEnglish << 1234567.25 << "1234567.25";
    QTest::newRow("comma lt") << lithuanian << 72.5 << "72,5";
    QTest::newRow("whole lt") << lithuanian << 2448.0 << "2448";
    QTest::newRow("no grouping lt") << lithuanian << 1234567.25 << "1234567,25";
    QTest::newRow("comma de") << german << 72.5 << "72,5";
    QTest::newRow("no grouping de") << german << 12345678.5 << "12345678,5";
}

// The locale travels inside NumberFormat, so these rows give their results while the default
// locale stays US English.
void TestPlatform::numberText() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(NumberFormat(locale).text(value), expected);
}

// Whatever form a very large or small value takes, the program must read back what it
// wrote, and in far fewer characters than the plain digits.
void TestPlatform::numberTextRoundTrips_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");

    // Three locales with seven values each give 21 rows, named after both, such as "lt -3.25". The
    // values have few decimal digits, so a text of fifteen significant digits is enough to bring
    // back the same double.
    for (const auto& [name, locale] :
         {std::pair{"en", usEnglish}, std::pair{"lt", lithuanian}, std::pair{"de", german}}) {
        for (const double value : {72.5, -3.25, 59.375, 12345678.0, 1e300, 1e-7, -2.5e-12}) {
            QTest::addRow("%s %g", name, value) << locale << value;
        }
    }
}

void TestPlatform::numberTextRoundTrips() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    const NumberFormat format(locale);
    const QString text = format.text(value);
    // Written out plainly, 1e300 would take 301 digits, so the limit of 20 characters forces a
    // short form with an exponent.
    QVERIFY2(text.size() <= 20, qPrintable(text));
    // No row holds -777, so a text that toReal refuses shows up as a mismatch instead of passing
    // by chance.
    const double back = format.toReal(text, -777);
    // Compared with == because QCOMPARE treats doubles that are nearly the same as equal, which
    // would hide a loss in the last digits.
    QVERIFY2(back == value,
             qPrintable(QStringLiteral("\"%1\" read back as %2").arg(text).arg(back)));
}

void TestPlatform::toReal_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected"); // -777: the fallback

    QTest::newRow("point") << usEnglish << "72.5" << 72.5;
    QTest::newRow("negative") << usEnglish << "-3.25" << -3.25;
    QTest::newRow("whole") << usEnglish << "2448" << 2448.0;
    QTest::newRow("comma under point locale") << usEnglish << "72,5" << -777.0;
    // In English the comma separates groups. The text is refused as a whole, neither read as 1000
    // nor cut short to 1.
    QTest::newRow("group separator en") << usEnglish << "1,000" << -777.0;
    QTest::newRow("empty") << usEnglish << "" << -777.0;
    QTest::newRow("letters") << usEnglish << "abc" << -777.0;
    QTest::newRow("trailing letters") << usEnglish << "12abc" << -777.0;
    // QLocale itself accepts "inf" and "nan" as numbers, so they need a refusal of their own;
    // otherwise a typed word could put a value that is not finite into the calculations.
    QTest::newRow("inf") << usEnglish << "inf" << -777.0;
    QTest::newRow("nan") << usEnglish << "nan" << -777.0;
    // The largest double is about 1.8e308, so this overflows and must give the fallback, not
    // infinity.
    QTest::newRow("overflow") << usEnglish << "1e400" << -777.0;
    // Qt ignores blanks around a number, and so do we.
    QTest::newRow("surrounding blanks") << usEnglish << " 72.5 " << 72.5;
    QTest::newRow("comma lt") << lithuanian << "72,5" << 72.5;
    QTest::newRow("point under comma locale") << lithuanian << "72.5" << -777.0;
    // The escape takes exactly four hex digits, so this is 1, a no-break space and then 000, which
    // is how Lithuanian groups a thousand.
    QTest::newRow("group separator lt") << lithuanian << "1\u00A0000" << -777.0;
    QTest::newRow("comma de") << german << "72,5" << 72.5;
    // Under German the point separates groups, so this could mean 1000 to one reader and 1 to
    // another. It gives the fallback.
    QTest::newRow("group separator de") << german << "1.000" << -777.0;
}

void TestPlatform::toReal() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(NumberFormat(locale).toReal(text, -777), expected);
}

void TestPlatform::toInteger_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -777: the fallback

    QTest::newRow("positive") << usEnglish << "12" << 12;
    QTest::newRow("negative") << usEnglish << "-3" << -3;
    // The two ends of the int range must be read as they are; the next row goes one past the upper
    // end and must fall back, not wrap round to INT_MIN.
    QTest::newRow("smallest") << usEnglish << "-2147483648" << INT_MIN;
    QTest::newRow("largest") << usEnglish << "2147483647" << INT_MAX;
    QTest::newRow("too large") << usEnglish << "2147483648" << -777;
    // A fraction is refused, not cut down to 1.
    QTest::newRow("decimals") << usEnglish << "1.5" << -777;
    QTest::newRow("empty") << usEnglish << "" << -777;
    QTest::newRow("letters") << usEnglish << "abc" << -777;
    QTest::newRow("group separator en") << usEnglish << "1,000" << -777;
    QTest::newRow("surrounding blanks") << usEnglish << " 7 " << 7;
    QTest::newRow("group separator de") << german << "1.000" << -777;
}

void TestPlatform::toInteger() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(NumberFormat(locale).toInteger(text, -777), expected);
}

// The free functions have to look up the default locale at each call. If they kept the first one
// they met, the point texts after the block would fail, since Lithuanian comes first here.
void TestPlatform::freeFunctionsFollowDefaultLocale() {
    {
        // The guard lives only to the closing brace, so the checks after it run under US English
        // again.
        const DefaultLocale comma(lithuanian);
        QCOMPARE(NumberText::fromReal(72.5), QStringLiteral("72,5"));
        QCOMPARE(NumberText::toReal(u"72,5", -1), 72.5);
        QCOMPARE(NumberText::toReal(u"72.5", -1), -1.0);
    }
    QCOMPARE(NumberText::fromReal(72.5), QStringLiteral("72.5"));
    QCOMPARE(NumberText::toReal(u"72,5", -1), -1.0);
    QCOMPARE(NumberText::toInteger(u"42", -1), 42);
}

void TestPlatform::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    // 1582.5 lies midway between 1582 and 1583 and goes to the even one. std::round would go away
    // from zero and give 1583.
    QTest::newRow("1582.5 down to even") << 1582.5 << 1582.0;
    QTest::newRow("1587.5 up to even") << 1587.5 << 1588.0;
    QTest::newRow("2447.5") << 2447.5 << 2448.0;
    QTest::newRow("166.5") << 166.5 << 166.0;
    QTest::newRow("1999.5") << 1999.5 << 2000.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    // Rounding may leave a negative zero here; sameDouble accepts it as 0.
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("below half") << 2.4999 << 2.0;
    QTest::newRow("above half") << 2.5001 << 3.0;
    // This is the largest double below one half. Adding 0.5 to it rounds to exactly 1.0, so the
    // shortcut floor(value + 0.5) would give 1 instead of 0.
    QTest::newRow("just below 0.5") << 0.49999999999999994 << 0.0;
    QTest::newRow("negative above half") << -2.7 << -3.0;
    QTest::newRow("whole") << 7.0 << 7.0;
    // Doubles near 1e15 lie 0.125 apart, so the half is held exactly and the tie goes to the even
    // 1e15.
    QTest::newRow("large half") << 1000000000000000.5 << 1000000000000000.0;
    // This is 2 to the power 52, plus 1, where doubles lie a whole 1 apart. Adding 0.5 would be a
    // tie and end up at the even neighbour 4503599627370498, so a whole number must come through
    // without that step.
    QTest::newRow("large odd") << 4503599627370497.0 << 4503599627370497.0;
    // Far beyond the range of a 64-bit integer, so rounding must not go through a cast to one. The
    // same holds for infinity and NaN below.
    QTest::newRow("huge") << 1e300 << 1e300;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                              << std::numeric_limits<double>::infinity();
    QTest::newRow("nan") << std::nan("") << std::nan("");
}

void TestPlatform::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(double, expected);
    const double actual = NumberText::roundHalfEven(value);
    // Exact comparison: a fuzzy one would let 1e15 + 1 pass for 1e15.
    QVERIFY2(sameDouble(actual, expected),
             qPrintable(QStringLiteral("got %1").arg(actual, 0, 'g', 17)));
}

// ---------------------------------------------------------------------------------------
// CodePages

void TestPlatform::decodeCodePage_data() {
    // A column of this type works because CodePage is declared as a metatype at the top; QFETCH
    // needs that to take the value out again.
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1251 Cyrillic") << CodePage::Windows1251 << QByteArray("\xC0\xE1") << u"Аб"_qs;
    // In this code page the letter yo lies outside the unbroken run of the other Russian letters,
    // which starts at C0, so a decoder that only adds an offset would get it wrong.
    QTest::newRow("1251 yo and ya")
        << CodePage::Windows1251 << QByteArray("\xA8\xB8\xDF\xFF") << u"ЁёЯя"_qs;
    // The euro sign sits at 88 in this page but at 80 in 1257 and 1252, as the rows below show.
    QTest::newRow("1251 euro") << CodePage::Windows1251 << QByteArray("\x88") << u"€"_qs;
    QTest::newRow("1257 Lithuanian")
        << CodePage::Windows1257 << QByteArray("\xE0\xF0\xC0\xD0\xE8\xFE\xEB\xF8\xFB")
        << u"ąšĄŠčžėųū"_qs;
    QTest::newRow("1257 euro") << CodePage::Windows1257 << QByteArray("\x80") << u"€"_qs;
    QTest::newRow("1252 euro and accents")
        << CodePage::Windows1252 << QByteArray("\x80\xE9\xFC\xDF") << u"€éüß"_qs;
    // Windows-1252 assigns no character to these two bytes. They come out as the code points of
    // the same number, so the text keeps one character for each byte and nothing is lost.
    QTest::newRow("1252 undefined byte kept")
        << CodePage::Windows1252 << QByteArray("\x81\x9D") << QStringLiteral("\u0081\u009D");
    QTest::newRow("ASCII unchanged")
        << CodePage::Windows1251 << QByteArray("Apple 12.5;\tx\r\n") << "Apple 12.5;\tx\r\n";
    QTest::newRow("empty") << CodePage::Windows1257 << QByteArray() << QString();
}

void TestPlatform::decodeCodePage() {
    QFETCH(CodePage, page);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    // The leading :: is needed: inside the class the bare name means this test slot, which hides
    // the function under test.
    QCOMPARE(::decodeCodePage(bytes, page), expected);
}

void TestPlatform::legacyCodePageFor_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<CodePage>("expected");

    QTest::newRow("Russian") << russian << CodePage::Windows1251;
    // The language decides, not the territory.
    QTest::newRow("Russian, Ukraine")
        << QLocale(QLocale::Russian, QLocale::Ukraine) << CodePage::Windows1251;
    QTest::newRow("Lithuanian") << lithuanian << CodePage::Windows1257;
    QTest::newRow("English") << usEnglish << CodePage::Windows1252;
    QTest::newRow("German") << german << CodePage::Windows1252;
    QTest::newRow("C") << QLocale::c() << CodePage::Windows1252;
}

void TestPlatform::legacyCodePageFor() {
    QFETCH(QLocale, locale);
    QFETCH(CodePage, expected);
    QCOMPARE(::legacyCodePageFor(locale), expected);
}

// ---------------------------------------------------------------------------------------
// TextLines

void TestPlatform::decode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    const QString apple = u"Яблоко"_qs;
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF") + apple.toUtf8() << usEnglish
                                << apple;
    // A mark with nothing after it means an empty text; it must not turn into a character of its
    // own.
    QTest::newRow("UTF-8 mark only") << QByteArray("\xEF\xBB\xBF") << usEnglish << QString();
    QTest::newRow("UTF-16 LE") << utf16WithMark(QStringConverter::Utf16LE, apple) << usEnglish
                               << apple;
    QTest::newRow("UTF-16 BE") << utf16WithMark(QStringConverter::Utf16BE, apple) << usEnglish
                               << apple;
    // UTF-16 needs two bytes for a unit. The single byte left at the end is half a unit, and it is
    // dropped without spoiling the text before it.
    QTest::newRow("UTF-16 LE odd byte dropped")
        << utf16WithMark(QStringConverter::Utf16LE, apple) + '\x41' << usEnglish << apple;
    QTest::newRow("UTF-16 BE odd byte dropped")
        << utf16WithMark(QStringConverter::Utf16BE, apple) + '\x04' << usEnglish << apple;
    // The length 3 has to be given, as the text would otherwise end at the NUL. The NUL goes and
    // the letters on either side of it join.
    QTest::newRow("UTF-16 LE NUL dropped")
        << utf16WithMark(QStringConverter::Utf16LE, QString::fromUtf16(u"a\0b", 3)) << usEnglish
        << "ab";
    // Without a mark, valid UTF-8 wins whatever the locale.
    QTest::newRow("UTF-8 without mark") << apple.toUtf8() << usEnglish << apple;
    QTest::newRow("UTF-8 without mark, Russian") << apple.toUtf8() << russian << apple;
    QTest::newRow("ASCII") << QByteArray("Apple;12") << lithuanian << "Apple;12";
    // DF opens a two-byte sequence in UTF-8, but E1 cannot continue one. The bytes are therefore
    // not valid UTF-8, and the locale chooses the code page.
    QTest::newRow("cp1251 for Russian")
        << QByteArray("\xDF\xE1\xEB\xEE\xEA\xEE") << russian << apple;
    QTest::newRow("cp1257 for Lithuanian")
        << QByteArray("\xC0\xFEuolas \xF0") << lithuanian << u"Ąžuolas š"_qs;
    QTest::newRow("cp1252 otherwise") << QByteArray("Caf\xE9 \x80") << german << u"Café €"_qs;
    // C3 opens a two-byte sequence whose second byte never comes. That makes the whole text
    // invalid as UTF-8, so it is read as Windows-1252, where C3 is a letter. A decoder that waits
    // for more input would lose that byte silently.
    QTest::newRow("truncated UTF-8 at the end") << QByteArray("Caf\xC3") << usEnglish << u"CafÃ"_qs;
    // The explicit length keeps the NULs in the test data; without it the array would end after
    // "a".
    QTest::newRow("NUL in UTF-8") << QByteArray("a\0b\0", 4) << usEnglish << "ab";
    QTest::newRow("NUL in legacy text") << QByteArray("\xC0\0\xE1", 3) << russian << u"Аб"_qs;
    QTest::newRow("empty") << QByteArray() << usEnglish << QString();
}

void TestPlatform::decode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(TextLines::decode(bytes, locale), expected);
}

// Starts are positions in the undivided text, counted in UTF-16 units with the breaks included.
void TestPlatform::split_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<qsizetype>>("starts");

    using Starts = QList<qsizetype>;
    // CR LF is one break of two characters, so the second line starts at 4 and not at 3.
    QTest::newRow("CR LF") << "ab\r\ncd" << QStringList{"ab", "cd"} << Starts{0, 4};
    QTest::newRow("lone CR") << "ab\rcd" << QStringList{"ab", "cd"} << Starts{0, 3};
    QTest::newRow("lone LF") << "ab\ncd" << QStringList{"ab", "cd"} << Starts{0, 3};
    // The breaks take 2, 1, 1 and 1 characters. The second LF of the pair follows at once, so the
    // empty line starts at 8 and "d" at 9.
    QTest::newRow("mixed") << "a\r\nbb\rc\n\nd" << QStringList{"a", "bb", "c", "", "d"}
                           << Starts{0, 3, 6, 8, 9};
    // Only CR followed by LF makes one break. In this order the empty line between the two starts
    // at 2, where the CR stands.
    QTest::newRow("LF CR is two breaks")
        << "a\n\rb" << QStringList{"a", "", "b"} << Starts{0, 2, 3};
    // A break ends a line and does not open a new one, so a file with a final break has no extra
    // empty line at its end.
    QTest::newRow("final break adds no line") << "a\r\nb\r\n"
                                              << QStringList{"a", "b"} << Starts{0, 3};
    QTest::newRow("empty lines inside kept")
        << "a\r\n\r\n\r\nb" << QStringList{"a", "", "", "b"} << Starts{0, 3, 5, 7};
    QTest::newRow("leading empty line") << "\nb" << QStringList{"", "b"} << Starts{0, 1};
    QTest::newRow("no break") << "abc" << QStringList{"abc"} << Starts{0};
    QTest::newRow("empty text") << "" << QStringList{} << Starts{};
    // One break ends one empty line, whereas the empty text above has no line at all.
    QTest::newRow("only CR LF") << "\r\n" << QStringList{""} << Starts{0};
    QTest::newRow("two breaks") << "\r\n\r\n" << QStringList{"", ""} << Starts{0, 2};
}

void TestPlatform::split() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QList<qsizetype>, starts);

    QCOMPARE(TextLines::split(text), lines);
    const std::vector<TextLines::Span> spans = TextLines::splitSpans(text);
    // The counts must agree before the loop uses the index on the expected lists. QCOMPARE leaves
    // the test on a mismatch, so the loop then never runs.
    QCOMPARE(qsizetype(spans.size()), starts.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        QCOMPARE(spans[i].start, starts[qsizetype(i)]);
        QCOMPARE(spans[i].length, lines[qsizetype(i)].size());
    }
}

// The empty line in the middle shows up as two breaks in a row. No break follows the last line.
void TestPlatform::joinCrLfSplitsBack() {
    const QStringList lines{"Apple;52", "", "Яблоко;52"};
    const QString joined = TextLines::joinCrLf(lines);
    QCOMPARE(joined, u"Apple;52\r\n\r\nЯблоко;52"_qs);
    QCOMPARE(TextLines::split(joined), lines);
}

void TestPlatform::writeFileWritesUtf8WithMark() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("list.txt");
    // 500 bytes stand against the 28 of the new content: 3 for the mark and 25 for the text.
    // Anything left of the old file would make the comparison fail.
    putBytes(path, QByteArray(500, 'x'));

    const QString text = u"Яблоко;52\r\nApple;52"_qs;
    const TextLines::WriteResult result = TextLines::writeFile(path, text);
    QVERIFY2(result.ok, qPrintable(result.error));
    // The old, longer content is gone entirely, not overwritten at the start.
    QCOMPARE(fileBytes(path), QByteArray("\xEF\xBB\xBF") + text.toUtf8());

    QString read;
    // The mark settles the encoding, so the Russian locale passed here must not matter, and the
    // mark itself must not come back as part of the text.
    QVERIFY(TextLines::readFile(path, read, russian));
    QCOMPARE(read, text);
}

void TestPlatform::writeFileFailureKeepsOldFile_data() {
    QTest::addColumn<bool>("readOnlyFolder"); // else: a folder that does not exist
    QTest::newRow("missing folder") << false;
    QTest::newRow("read-only folder") << true;
}

void TestPlatform::writeFileFailureKeepsOldFile() {
    QFETCH(bool, readOnlyFolder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path;
    const QByteArray old("\xEF\xBB\xBFold;1\r\nlines;2");
    if (readOnlyFolder) {
        path = dir.filePath("list.txt");
        putBytes(path, old);
        // Only the folder loses its write permission; the old file itself can still be written.
        // The failure expected below therefore means that writing has to create something in the
        // folder and not overwrite the old file in place.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        // Root may write in spite of the permissions, so a trial file shows whether the set-up
        // works for this user. If it does, the case cannot be tested and is skipped.
        QFile probe(dir.filePath("probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            // Must come before QSKIP, which leaves the test at once. QTemporaryDir can only clear
            // its folder when that folder is writable.
            QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("permissions do not stop this user (root) from writing");
        }
    } else {
        path = dir.filePath("missing/list.txt");
    }

    const TextLines::WriteResult result = TextLines::writeFile(path, u"new");
    // Put back before the checks, because a failing check returns at once and the temporary folder
    // could then not be removed.
    if (readOnlyFolder)
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    // The old content must survive byte for byte. In the other case writeFile must neither make
    // the missing folder nor leave a file.
    if (readOnlyFolder)
        QCOMPARE(fileBytes(path), old);
    else
        QVERIFY(!QFile::exists(path));
}

// A missing file is reported by the result. Contrast IniFile, which throws an AppError when it
// cannot write.
void TestPlatform::readFileOfMissingFile() {
    QTemporaryDir dir;
    QString text = QStringLiteral("untouched");
    QVERIFY(!TextLines::readFile(dir.filePath("none.txt"), text));
}

// ---------------------------------------------------------------------------------------
// IniFile

void TestPlatform::iniReadInteger_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected"); // -1: the fallback

    QTest::newRow("plain") << QByteArray("[Settings]\nLanguage=2\n") << "Settings"
                           << "Language" << 2;
    // Section and key are both looked up without regard to case.
    QTest::newRow("names ignore case") << QByteArray("[Settings]\nLanguage=2\n") << "SETTINGS"
                                       << "lAnGuAgE" << 2;
    QTest::newRow("blanks around") << QByteArray("[Settings]\n  Language = 3 \n") << "Settings"
                                   << "Language" << 3;
    // The mark has to be taken off before the lines are looked at, or the first line would not
    // begin with a bracket and the section would be missed.
    QTest::newRow("CR LF and mark")
        << QByteArray("\xEF\xBB\xBF[Settings]\r\nLanguage=4\r\n") << "Settings"
        << "Language" << 4;
    QTest::newRow("UTF-16 LE") << utf16WithMark(QStringConverter::Utf16LE,
                                                "[Settings]\r\nLanguage=5\r\n")
                               << "Settings"
                               << "Language" << 5;
    QTest::newRow("UTF-16 BE") << utf16WithMark(QStringConverter::Utf16BE,
                                                "[Settings]\r\nLanguage=6\r\n")
                               << "Settings"
                               << "Language" << 6;
    // The first section of that name wins, and iniWrite below expects a write to pick the same
    // one. If the two differed, a written value could not be read back.
    QTest::newRow("first of duplicate sections")
        << QByteArray("[Settings]\nLanguage=1\n[Other]\n[Settings]\nLanguage=2\n") << "Settings"
        << "Language" << 1;
    QTest::newRow("first of duplicate keys")
        << QByteArray("[Settings]\nLanguage=1\nLanguage=2\n") << "Settings"
        << "Language" << 1;
    QTest::newRow("missing file") << QByteArray() << "Settings"
                                  << "Language" << -1;
    QTest::newRow("missing section") << QByteArray("[Other]\nLanguage=2\n") << "Settings"
                                     << "Language" << -1;
    QTest::newRow("missing key") << QByteArray("[Settings]\nCountry=2\n") << "Settings"
                                 << "Language" << -1;
    // The search for a key stops at the next section header; the key further down belongs to
    // another section.
    QTest::newRow("key of the next section")
        << QByteArray("[Settings]\n[Other]\nLanguage=2\n") << "Settings"
        << "Language" << -1;
    // The whole name before the equals sign must match, not just its beginning.
    QTest::newRow("longer key name") << QByteArray("[Settings]\nLanguage2=2\n") << "Settings"
                                     << "Language" << -1;
    QTest::newRow("commented out") << QByteArray("[Settings]\n;Language=2\n") << "Settings"
                                   << "Language" << -1;
    QTest::newRow("empty value") << QByteArray("[Settings]\nLanguage=\n") << "Settings"
                                 << "Language" << -1;
    QTest::newRow("not a number") << QByteArray("[Settings]\nLanguage=two\n") << "Settings"
                                  << "Language" << -1;
    QTest::newRow("decimals") << QByteArray("[Settings]\nLanguage=1.5\n") << "Settings"
                              << "Language" << -1;
}

void TestPlatform::iniReadInteger() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    // A null array means that no file is made. QByteArray("") would not be null and would give an
    // empty file, which is a different case.
    if (!content.isNull())
        putBytes(path, content);
    QCOMPARE(IniFile(path).readInteger(section, key, -1), expected);
}

void TestPlatform::iniReadFloat_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<double>("expected");    // -1: the fallback

    QTest::newRow("decimals") << QByteArray("[Body]\nWeight=72.5\n") << 72.5;
    QTest::newRow("whole") << QByteArray("[Body]\nWeight=2448\n") << 2448.0;
    QTest::newRow("blanks around") << QByteArray("[Body]\nWeight = 59.375\n") << 59.375;
    // The number is read by the default locale, which is US English here, so a comma gives the
    // fallback.
    QTest::newRow("comma under point locale") << QByteArray("[Body]\nWeight=72,5\n") << -1.0;
    QTest::newRow("not a number") << QByteArray("[Body]\nWeight=heavy\n") << -1.0;
    QTest::newRow("empty value") << QByteArray("[Body]\nWeight=\n") << -1.0;
    QTest::newRow("missing key") << QByteArray("[Body]\nHeight=170\n") << -1.0;
    QTest::newRow("missing section") << QByteArray("[Mind]\nWeight=72.5\n") << -1.0;
    QTest::newRow("missing file") << QByteArray() << -1.0;
}

void TestPlatform::iniReadFloat() {
    QFETCH(QByteArray, content);
    QFETCH(double, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    if (!content.isNull())
        putBytes(path, content);
    // The names are in lower case while the file has [Body] and Weight, so these rows also check
    // that case is ignored.
    QCOMPARE(IniFile(path).readFloat(u"body", u"weight", -1), expected);
}

void TestPlatform::iniWrite_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The line found is written anew as name=value: the blanks round the equals sign go, but the
    // key keeps the spelling of the file and not the caller's WEIGHT. The key of the same name in
    // [Window], the comments and the CR LF breaks stay as they were.
    QTest::newRow("replace keeps every other byte")
        << QByteArray("\xEF\xBB\xBF; Brindavo\r\n\r\n[Settings]\r\nLanguage=1\r\n"
                      "Weight = 70\r\n\r\n# note\r\n[Window]\r\nWeight=5\r\n")
        << "settings"
        << "WEIGHT"
        << "72.5"
        << QByteArray("\xEF\xBB\xBF; Brindavo\r\n\r\n[Settings]\r\nLanguage=1\r\n"
                      "Weight=72.5\r\n\r\n# note\r\n[Window]\r\nWeight=5\r\n");
    // The last line had no break and gets none.
    QTest::newRow("replace in last line without break") << QByteArray("[A]\nx=1\ny=2") << "A"
                                                        << "y"
                                                        << "3" << QByteArray("[A]\nx=1\ny=3");
    // The new line goes after the last line of the section that is not blank, so the blank line
    // still parts the two sections. It also takes over the CR LF of the file.
    QTest::newRow("new key goes into its section")
        << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n") << "a"
        << "z"
        << "3" << QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("new key into empty section") << QByteArray("[A]\n\n[B]\ny=2\n") << "A"
                                                << "x"
                                                << "1" << QByteArray("[A]\nx=1\n\n[B]\ny=2\n");
    // A comment counts as content to insert after, but never as the key: ;x=9 stays and a real x
    // follows it.
    QTest::newRow("new key after a comment in its section")
        << QByteArray("[A]\n;x=9\n[B]\n") << "A"
        << "x"
        << "1" << QByteArray("[A]\n;x=9\nx=1\n[B]\n");
    // The old last line first needs a break, or the result would be x=1z=3. The new line gets one
    // as well.
    QTest::newRow("new key into last section without break")
        << QByteArray("[A]\nx=1") << "A"
        << "z"
        << "3" << QByteArray("[A]\nx=1\nz=3\n");
    QTest::newRow("new section appended") << QByteArray("[A]\r\nx=1\r\n") << "B"
                                          << "y"
                                          << "2" << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    QTest::newRow("first of duplicate sections") << QByteArray("[A]\nx=1\n[B]\n[A]\nx=2\n") << "A"
                                                 << "x"
                                                 << "5" << QByteArray("[A]\nx=5\n[B]\n[A]\nx=2\n");
    // These bytes are not valid UTF-8. Since they must survive, the file cannot simply be decoded
    // and written back as UTF-8.
    QTest::newRow("Latin-1 bytes kept") << QByteArray("; caf\xE9 \xFF\n[A]\nx=1\n") << "A"
                                        << "x"
                                        << "2" << QByteArray("; caf\xE9 \xFF\n[A]\nx=2\n");
    QTest::newRow("UTF-16 LE stays UTF-16 LE")
        << utf16WithMark(QStringConverter::Utf16LE, "; Ёж\r\n[A]\r\nx=1\r\n") << "A"
        << "x"
        << "2" << utf16WithMark(QStringConverter::Utf16LE, "; Ёж\r\n[A]\r\nx=2\r\n");
    QTest::newRow("UTF-16 BE stays UTF-16 BE")
        << utf16WithMark(QStringConverter::Utf16BE, "[A]\r\nx=1\r\n") << "A"
        << "y"
        << "2" << utf16WithMark(QStringConverter::Utf16BE, "[A]\r\nx=1\r\ny=2\r\n");
}

void TestPlatform::iniWrite() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    putBytes(path, before);
    IniFile ini(path);
    ini.writeText(section, key, value);
    QCOMPARE(fileBytes(path), after);
    // A new IniFile has only the disk to read from, so this shows that the value was saved and is
    // found under the names as the caller spelt them.
    QCOMPARE(IniFile(path).readText(section, key), std::optional<QString>(value));
}

// The first write makes both the file and its section; the second must find that section again and
// not add another header.
void TestPlatform::iniWriteCreatesMissingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    IniFile ini(path);
    ini.writeInteger(u"Settings", u"Language", 2);
    ini.writeInteger(u"Settings", u"FirstRun", 0);

    QVERIFY(QFile::exists(path));
    QString text;
    QVERIFY(TextLines::readFile(path, text));
    QCOMPARE(TextLines::split(text), (QStringList{"[Settings]", "Language=2", "FirstRun=0"}));
}

// Each write must see the ones before it, in memory as on disk.
void TestPlatform::iniWritesFollowEachOther() {
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    putBytes(path, "[Settings]\nLanguage=1\n");
    IniFile ini(path);
    // There is no [Body] yet, so it is added at the end. The next write finds it despite the lower
    // case and changes the line already there, which keeps its first spelling, Height.
    ini.writeInteger(u"Body", u"Height", 170);
    ini.writeInteger(u"body", u"height", 171);
    ini.writeInteger(u"Settings", u"Language", 3);
    ini.writeInteger(u"Body", u"Age", 40);

    QCOMPARE(fileBytes(path), QByteArray("[Settings]\nLanguage=3\n[Body]\nHeight=171\nAge=40\n"));
    // The object that wrote answers from its own state, while reread below starts from the file.
    QCOMPARE(ini.readInteger(u"Body", u"Height", -1), 171);
    const IniFile reread(path);
    QCOMPARE(reread.readInteger(u"Body", u"Age", -1), 40);
    QCOMPARE(reread.readInteger(u"Settings", u"Language", -1), 3);
}

void TestPlatform::iniWriteFloatUsesLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("en decimals") << usEnglish << 72.5 << QByteArray("Weight=72.5");
    QTest::newRow("en whole") << usEnglish << 2448.0 << QByteArray("Weight=2448");
    QTest::newRow("en noise") << usEnglish << 0.1 + 0.2 << QByteArray("Weight=0.3");
    QTest::newRow("lt decimals") << lithuanian << 72.5 << QByteArray("Weight=72,5");
}

void TestPlatform::iniWriteFloatUsesLocale() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QByteArray, line);

    // Must stand before the write and last through the reading: writeFloat and readFloat take the
    // decimal sign from the default locale at that time.
    const DefaultLocale scoped(locale);
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    IniFile(path).writeFloat(u"Body", u"Weight", value);
    // Splitting at LF would leave a CR at the end of the piece, so this exact match also requires
    // that a newly made file has plain LF breaks.
    QVERIFY2(fileBytes(path).split('\n').contains(line), fileBytes(path).constData());
    // The two fallbacks differ on purpose. If both sides failed to read the number, -1 against -2
    // would still show it.
    QCOMPARE(IniFile(path).readFloat(u"Body", u"Weight", -1),
             NumberFormat(locale).toReal(NumberFormat(locale).text(value), -2));
}

void TestPlatform::iniWriteFailureThrows() {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/brindavo.ini");
    // Stands outside the try block because a missing file is no error when an IniFile is made;
    // only the write has to fail.
    IniFile ini(path);
    try {
        ini.writeInteger(u"Settings", u"Language", 1);
        QFAIL("no AppError for a file that cannot be written");
    } catch (const AppError& error) {
        QCOMPARE(error.message(), "Unable to write to " + path);
    }
}

// ---------------------------------------------------------------------------------------
// ProgramFiles, SearchList

void TestPlatform::programFiles_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("stem");

    QTest::newRow("extension") << "/opt/diet/meals.exe"
                               << "/opt/diet/meals";
    QTest::newRow("no extension") << "/opt/diet/brindavo"
                                  << "/opt/diet/brindavo";
    // The extension has to be looked for in the file name alone. Cutting at the last dot of the
    // whole path would leave "/opt/my".
    QTest::newRow("dot in a folder name") << "/opt/my.app/brindavo"
                                          << "/opt/my.app/brindavo";
    QTest::newRow("dot in folder and name") << "/opt/my.app/meals.exe"
                                            << "/opt/my.app/meals";
    // Only the last extension goes; a dot earlier in the name belongs to the stem.
    QTest::newRow("two dots in name") << "/opt/diet/meals.v2.exe"
                                      << "/opt/diet/meals.v2";
    QTest::newRow("no folder") << "meals.exe"
                               << "meals";
}

// The files are worked out from the path as text, so none of these paths has to exist. The order
// of the product lists is fixed: 0 English, 1 Russian, 2 Lithuanian.
void TestPlatform::programFiles() {
    QFETCH(QString, program);
    QFETCH(QString, stem);
    const ProgramFiles files = programFilesFor(program);
    QCOMPARE(files.settings, stem + ".ini");
    QCOMPARE(files.productLists[0], stem + "_en.txt");
    QCOMPARE(files.productLists[1], stem + "_ru.txt");
    QCOMPARE(files.productLists[2], stem + "_lt.txt");
}

void TestPlatform::searchListEntries() {
    SearchList list;
    for (const char* name : {"apple", "", "banana", "cherry"})
        list.append(QString::fromLatin1(name));
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(0), u"apple");
    QVERIFY(list.at(1).isEmpty());
    QCOMPARE(list.at(2), u"banana");
    QCOMPARE(list.at(3), u"cherry");
    // An index past the end or below zero gives an empty text, which looks the same as the empty
    // entry at 1.
    QVERIFY(list.at(4).isEmpty());
    QVERIFY(list.at(-1).isEmpty());

    list.removeAt(0);
    QCOMPARE(list.size(), 3);
    QVERIFY(list.at(0).isEmpty());
    QCOMPARE(list.at(1), u"banana");
    QCOMPARE(list.at(2), u"cherry");

    // The list goes from "", banana, cherry to "", cherry and then "", cherry, date. Cherry and
    // date are now neighbours though they were not added one after the other.
    list.removeAt(1);
    list.append(u"date");
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(1), u"cherry");
    QCOMPARE(list.at(2), u"date");
    // Names that met only after a removal must not match across the join.
    QCOMPARE(list.findForward(u"yd", 0, 3), -1);
    QCOMPARE(list.findForward(u"ch", 0, 3), 1);

    // An index out of range is ignored.
    list.removeAt(7);
    QCOMPARE(list.size(), 3);
    list.clear();
    QCOMPARE(list.size(), 0);
    QCOMPARE(list.findForward(u"a", 0, 10), -1);
}

void TestPlatform::searchListFind_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("backward");

    // entries: 0 apple, 1 banana, 2 cherry, 3 apricot, 4 pineapple
    QTest::newRow("whole range") << "ap" << 0 << 5 << 0 << 4;
    QTest::newRow("from skips first") << "ap" << 1 << 5 << 3 << 4;
    // Pineapple, entry 4, also contains "ap" but lies just outside, so apricot is both the first
    // and the last match.
    QTest::newRow("to is exclusive") << "ap" << 1 << 4 << 3 << 3;
    QTest::newRow("no match in range") << "ap" << 1 << 3 << -1 << -1;
    QTest::newRow("single match") << "cherry" << 0 << 5 << 2 << 2;
    QTest::newRow("no match") << "kiwi" << 0 << 5 << -1 << -1;
    // A plain text search finds an empty needle at once; here it must match nothing.
    QTest::newRow("empty needle") << "" << 0 << 5 << -1 << -1;
    QTest::newRow("empty range") << "ap" << 2 << 2 << -1 << -1;
    // The range is cut down to 0 to 5 and must not read outside the list. Only banana contains
    // "an".
    QTest::newRow("range clamped") << "an" << -3 << 99 << 1 << 1;
    QTest::newRow("not across apple|banana") << "eb" << 0 << 5 << -1 << -1;
    QTest::newRow("not across banana|cherry") << "ach" << 0 << 5 << -1 << -1;
}

// Both searches look through the same range, from included and to not. Forward gives the lowest
// matching entry and backward the highest, or -1 when there is none.
void TestPlatform::searchListFind() {
    QFETCH(QString, needle);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, forward);
    QFETCH(int, backward);

    SearchList list;
    for (const char* name : {"apple", "banana", "cherry", "apricot", "pineapple"})
        list.append(QString::fromLatin1(name));
    QCOMPARE(list.findForward(needle, from, to), forward);
    QCOMPARE(list.findBackward(needle, from, to), backward);
}

// ---------------------------------------------------------------------------------------
// TextCellModel

void TestPlatform::cellModelRows() {
    TextCellModel model;
    // The tester listens to the model and fails the test when signals, row counts and indexes do
    // not agree. It must be destroyed before the model, which the order of the two declarations
    // takes care of.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCount(2);
    model.setRowCount(3);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    model.setCell(0, 0, u"a");
    // Cells are addressed by column first and then row, while Qt's index takes the row first. This
    // cell is index(2, 1) below.
    model.setCell(1, 2, u"z");
    QCOMPARE(model.cell(0, 0), u"a");
    QCOMPARE(model.cell(1, 2), u"z");
    QCOMPARE(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("z"));
    QVERIFY(model.cell(1, 0).isEmpty());

    model.setRowCount(5);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.cell(1, 2), u"z");
    QVERIFY(model.cell(1, 4).isEmpty());

    model.setRowCount(2);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.cell(0, 0), u"a");
    QVERIFY(model.cell(1, 2).isEmpty()); // out of range now

    // Rows that come back after a shrink start empty, not with their old texts.
    model.setRowCount(3);
    QVERIFY(model.cell(1, 2).isEmpty());

    QVERIFY(model.setData(model.index(1, 1), QStringLiteral("edited"), Qt::EditRole));
    QCOMPARE(model.cell(1, 1), u"edited");
    model.setCell(1, 1, u"");
    QVERIFY(model.cell(1, 1).isEmpty());
}

void TestPlatform::cellModelRemoveRow() {
    TextCellModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCount(2);
    model.setRowCount(4);
    const QByteArray base = "abcd";
    // Each pair is a start and a length within base, so {1, 1} is "b" for row 1. Column 0 is
    // filled this way and column 1 by setCell, so the removal is tested on both kinds of cell.
    model.setColumnCells(0, base, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    for (int row = 0; row < 4; ++row)
        model.setCell(1, row, QString(QChar(u'A' + row)));

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.removeRow(1);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(model.rowCount(), 3);
    QStringList rows;
    for (int row = 0; row < 3; ++row)
        rows << model.cell(0, row) + model.cell(1, row);
    QCOMPARE(rows, (QStringList{"aA", "cC", "dD"}));

    // Row 3 was valid before the removal and is now one past the end. Such calls must change
    // nothing and send no signal.
    model.removeRow(3);
    model.removeRow(-1);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(removed.size(), 1);
}

void TestPlatform::cellModelSetColumnCells() {
    TextCellModel model;
    model.setColumnCount(2);
    model.setRowCount(3);
    model.setCell(0, 0, u"old");
    model.setCell(1, 0, u"other");

    // Filling a column must send one signal for the whole range and not one for each cell, which
    // would be slow for a long list in a view.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QByteArray base = "applebanana";
    // One ref fewer than rows: the last row is left empty.
    model.setColumnCells(0, base, {{0, 5}, {5, 6}});

    QCOMPARE(changed.size(), 1);
    const auto topLeft = changed[0][0].value<QModelIndex>();
    const auto bottomRight = changed[0][1].value<QModelIndex>();
    QCOMPARE(topLeft, model.index(0, 0));
    // The range reaches the last row though no text was given for it: that cell was emptied, so a
    // view has to paint it again too.
    QCOMPARE(bottomRight, model.index(2, 0));

    QCOMPARE(model.cell(0, 0), u"apple");
    QCOMPARE(model.cell(0, 1), u"banana");
    QVERIFY(model.cell(0, 2).isEmpty());
    QCOMPARE(model.cell(1, 0), u"other");

    // A cell set afterwards lies beside the shared text without disturbing it.
    model.setCell(0, 1, u"cherry");
    QCOMPARE(model.cell(0, 0), u"apple");
    QCOMPARE(model.cell(0, 1), u"cherry");
}

void TestPlatform::cellModelResetRows() {
    TextCellModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCount(3);
    model.setRowCount(5);
    model.setCell(2, 4, u"gone");

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QByteArray base = "Apple52Pear57";
    // The outer list goes by column, the inner one by row. Column 0 takes Apple at 0 and Pear at
    // 7; column 1 takes 52 at 5 and 57 at 11. The third column has no list and must come out
    // empty.
    model.resetRows(2, base, {{{0, 5}, {7, 4}}, {{5, 2}, {11, 2}}});
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.cell(0, 0), u"Apple");
    QCOMPARE(model.cell(1, 0), u"52");
    QCOMPARE(model.cell(0, 1), u"Pear");
    QCOMPARE(model.cell(1, 1), u"57");
    QVERIFY(model.cell(2, 0).isEmpty());
    QVERIFY(model.cell(2, 1).isEmpty());
}

void TestPlatform::cellModelLongCell() {
    TextCellModel model;
    model.setColumnCount(1);
    model.setRowCount(1);
    // The text has 2501 characters, with "y" as number 1000 and "z" as number 1001, so a cut that
    // is off by one is noticed.
    const QString text = QString(999, u'x') + QStringLiteral("yz") + QString(1500, u'w');
    model.setCell(0, 0, text);
    const QModelIndex index = model.index(0, 0);
    const QString shown = model.data(index, Qt::DisplayRole).toString();
    QCOMPARE(shown.size(), 1000);
    QCOMPARE(shown, text.first(1000));
    // Only the shown text is cut. The editor must get the whole, or closing it would store the
    // shortened text.
    QCOMPARE(model.data(index, Qt::EditRole).toString(), text);
    QCOMPARE(model.cell(0, 0), text);
}

void TestPlatform::cellModelRepeatedSetCell() {
    TextCellModel model;
    model.setColumnCount(2);
    model.setRowCount(2);
    model.setCell(0, 1, u"neighbour");
    // The texts grow from one character to five, so the cell is rewritten many times, also with
    // longer texts. The neighbour must come through whatever the model does with the storage.
    for (int i = 0; i < 20000; ++i)
        model.setCell(0, 0, QString::number(i));
    QCOMPARE(model.cell(0, 0), u"19999");
    QCOMPARE(model.cell(0, 1), u"neighbour");
}

// ---------------------------------------------------------------------------------------
// StringGrid

void TestPlatform::gridSetSelectedRow_data() {
    QTest::addColumn<bool>("firstColumnHidden");
    QTest::addColumn<int>("expectedColumn");
    QTest::newRow("all columns shown") << false << 0;
    QTest::newRow("first column hidden") << true << 1;
}

void TestPlatform::gridSetSelectedRow() {
    QFETCH(bool, firstColumnHidden);
    QFETCH(int, expectedColumn);

    StringGrid grid;
    fillGrid(grid, 5);
    // With column 0 hidden, the selection has to name a column that can be seen, so column 1 is
    // reported.
    grid.setColumnVisible(0, !firstColumnHidden);
    QCOMPARE(grid.selectedRow(), -1);

    QSignalSpy selected(&grid, &StringGrid::selectCell);
    grid.setSelectedRow(3);
    QCOMPARE(grid.selectedRow(), 3);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0][0].toInt(), expectedColumn);
    QCOMPARE(selected[0][1].toInt(), 3);

    grid.setSelectedRow(-1);
    QCOMPARE(grid.selectedRow(), -1);
    grid.setSelectedRow(1);
    QCOMPARE(grid.selectedRow(), 1);
    grid.setSelectedRow(5); // past the end: nothing selected
    QCOMPARE(grid.selectedRow(), -1);
}

void TestPlatform::gridClickAndKeys() {
    StringGrid grid;
    fillGrid(grid, 5);
    grid.resize(400, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    QSignalSpy selected(&grid, &StringGrid::selectCell);
    const QRect cell = grid.visualRect(grid.cells().index(1, 2));
    // The mouse event goes to the viewport, since the cell rectangle is given in its coordinates;
    // key events go to the grid itself.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid.selectedRow(), 1);
    QVERIFY(!selected.isEmpty());
    QCOMPARE(selected.last()[0].toInt(), 2);
    QCOMPARE(selected.last()[1].toInt(), 1);

    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.selectedRow(), 2);
    QCOMPARE(selected.last()[1].toInt(), 2);
}

void TestPlatform::gridPaintsSelectedRowYellow() {
    StringGrid grid;
    fillGrid(grid, 4);
    grid.resize(400, 200);
    grid.show();
    grid.activateWindow();
    // Item views may paint a selection differently in an inactive window or without focus, so both
    // are waited for before pixels are compared.
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    QTRY_VERIFY(grid.hasFocus());

    // Shows that no yellow comes from the style or the frame; otherwise the checks for its absence
    // would mean nothing.
    QVERIFY(!containsColor(grid.grab().toImage(), yellow));

    grid.setSelectedRow(1);
    const QImage image = grid.grab().toImage();
    // The whole row is coloured, not just the current cell. The next row must stay as it was.
    for (int column = 0; column < 3; ++column)
        QCOMPARE(image.pixelColor(backgroundPointOf(grid, column, 1)), QColor(255, 255, 0));
    QVERIFY(image.pixel(backgroundPointOf(grid, 0, 2)) != yellow);

    grid.setSelectedRow(-1);
    QVERIFY(!containsColor(grid.grab().toImage(), yellow));
}

void TestPlatform::gridReadOnly() {
    StringGrid grid;
    fillGrid(grid, 3);
    grid.resize(400, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setSelectedRow(1);

    // A grid starts read-only. F2, the usual edit key of item views, must then open nothing even
    // with a row selected.
    QVERIFY(grid.isReadOnly());
    QTest::keyClick(&grid, Qt::Key_F2);
    QVERIFY(!openEditor(grid));

    grid.setReadOnly(false);
    QVERIFY(!grid.isReadOnly());
    QSignalSpy done(&grid, &StringGrid::editingDone);
    QTest::keyClick(&grid, Qt::Key_F2);
    QLineEdit* editor = openEditor(grid);
    QVERIFY(editor);
    editor->setText(QStringLiteral("new"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(done.size(), 1); // the item delegate commits from a queued call
    // The signal carries the column and then the row. Selecting row 1 had made its first column
    // current, hence 0 and 1.
    QCOMPARE(done[0][0].toInt(), 0);
    QCOMPARE(done[0][1].toInt(), 1);
    QCOMPARE(grid.cell(0, 1), QStringLiteral("new"));
    QVERIFY(!openEditor(grid));

    grid.setReadOnly(true);
    QTest::keyClick(&grid, Qt::Key_F2);
    QVERIFY(!openEditor(grid));
}

// ---------------------------------------------------------------------------------------
// FilteredEdit

void TestPlatform::editAcceptedCharacters_data() {
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("digits and comma") << "0123456789,"
                                      << "1a2,b3.;"
                                      << "12,3";
    QTest::newRow("empty set accepts all") << ""
                                           << "1a2,b3.;"
                                           << "1a2,b3.;";
    QTest::newRow("letters only") << "abc"
                                  << "a1b2c3d"
                                  << "abc";
}

void TestPlatform::editAcceptedCharacters() {
    QFETCH(QString, accepted);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    FilteredEdit edit;
    edit.setAcceptedCharacters(accepted);
    // Typed one key at a time. With the first set, a, b, the point and the semicolon are dropped
    // and "12,3" is left.
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), expected);
    // Editing keys are not characters and pass whatever the set.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), expected.chopped(1));
}

void TestPlatform::editHookSeesKeyCodes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");      // -1: not checked
    QTest::addColumn<int>("character"); // -1: not checked

    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << int(KeyCode::Enter) << -1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << int(KeyCode::Enter) << -1;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << int(KeyCode::Backspace) << -1;
    // Qt gives the Delete key a text of its own, 7F. The hook must see the character as 0, so that
    // it is not taken for something typed.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << "\x7f" << int(KeyCode::Delete) << 0;
    QTest::newRow("Left") << int(Qt::Key_Left) << "" << int(KeyCode::Left) << 0;
    QTest::newRow("Right") << int(Qt::Key_Right) << "" << int(KeyCode::Right) << 0;
    QTest::newRow("Home") << int(Qt::Key_Home) << "" << int(KeyCode::Home) << 0;
    QTest::newRow("End") << int(Qt::Key_End) << "" << int(KeyCode::End) << 0;
    // The code stands for the key and the character for what was typed: a small "a" comes as the
    // code of 'A' with the character 'a'.
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << int('A') << int('a');
    QTest::newRow("capital") << int(Qt::Key_A) << "A" << int('A') << int('A');
    QTest::newRow("digit") << int(Qt::Key_5) << "5" << int('5') << int('5');
    QTest::newRow("Cyrillic") << 0x0416 << u"ж"_qs << -1 << int(u'ж');
}

void TestPlatform::editHookSeesKeyCodes() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(int, character);

    FilteredEdit edit;
    QList<std::pair<int, int>> seen;
    edit.setKeyDownHook([&seen](quint16& k, char16_t& c) { seen.append({k, c}); });
    sendKey(&edit, key, text);
    // Exactly one call for a press and a release, so the release must not reach the hook.
    QCOMPARE(seen.size(), 1);
    if (code >= 0)
        QCOMPARE(seen[0].first, code);
    if (character >= 0)
        QCOMPARE(seen[0].second, character);
}

void TestPlatform::editHookDiscardsKey() {
    FilteredEdit edit;
    edit.setText(QStringLiteral("abc"));
    edit.setKeyDownHook([](quint16& key, char16_t& character) {
        // The hook gets both values by reference, and setting them to 0 discards the key. Of "xyx"
        // only the "y" arrives, and Backspace does nothing.
        if (character == u'x' || key == KeyCode::Backspace) {
            key = 0;
            character = 0;
        }
    });
    QTest::keyClicks(&edit, QStringLiteral("xyx"));
    QCOMPARE(edit.text(), QStringLiteral("abcy"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("abcy"));
    // Keys the hook leaves alone still work: the cursor goes before the "y", and Delete removes
    // it.
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), QStringLiteral("abc"));
}

void TestPlatform::editHookDropsCharacterOnly() {
    FilteredEdit edit;
    edit.setText(QStringLiteral("abc"));
    // Clearing only the character stops typed text, but the key code is left, and editing keys act
    // by that. The text goes from "abc" to "ab" with Backspace, then to "a" with Left and Delete.
    edit.setKeyDownHook([](quint16&, char16_t& character) { character = 0; });
    QSignalSpy entered(&edit, &QLineEdit::returnPressed);

    QTest::keyClicks(&edit, QStringLiteral("zz9"));
    QCOMPARE(edit.text(), QStringLiteral("abc"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("ab"));
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), QStringLiteral("a"));
    QTest::keyClick(&edit, Qt::Key_Home);
    QCOMPARE(edit.cursorPosition(), 0);
    QTest::keyClick(&edit, Qt::Key_End);
    QCOMPARE(edit.cursorPosition(), 1);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Right);
    QCOMPARE(edit.cursorPosition(), 1);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(entered.size(), 1);
}

// ---------------------------------------------------------------------------------------
// ComboBox, Anchors, dialogs, widgets

void TestPlatform::comboBoxChanges() {
    ComboBox box;
    QSignalSpy changed(&box, &ComboBox::changed);

    // A plain QComboBox selects the first item put into an empty list and signals it. Here filling
    // must leave nothing selected and stay silent.
    box.setItems({"English", "Русский", "Lietuvių"});
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(changed.size(), 0);

    box.setCurrentIndex(1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toInt(), 1);

    // Refilling a list that had a selection is not a change either.
    box.setItems({"Male", "Female"});
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(changed.size(), 1);

    // Going from no selection to index 0 counts as a change. It would send no signal if the refill
    // had quietly selected the first item.
    box.setCurrentIndex(0);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[1][0].toInt(), 0);

    box.clearItems();
    QCOMPARE(box.count(), 0);
    QCOMPARE(changed.size(), 2);
}

void TestPlatform::anchors_data() {
    QTest::addColumn<int>("edges");
    QTest::addColumn<QSize>("finalSize");
    QTest::addColumn<QRect>("expected");

    // Designed at (10, 60, 50 x 20) in a 200 x 100 parent: 140 to the right edge, 20 to
    // the bottom.
    const QSize larger(300, 160);
    QTest::newRow("left top stays")
        << int(AnchorLeft | AnchorTop) << larger << QRect(10, 60, 50, 20);
    // The distance of 20 to the bottom is kept: 160 - 20 - 20 gives a top of 120.
    QTest::newRow("left bottom moves down")
        << int(AnchorLeft | AnchorBottom) << larger << QRect(10, 120, 50, 20);
    // With opposite edges held the size gives way: the width is 300 - 10 - 140 = 150 and the
    // height 160 - 60 - 20 = 80.
    QTest::newRow("all four stretch") << int(AnchorLeft | AnchorTop | AnchorRight | AnchorBottom)
                                      << larger << QRect(10, 60, 150, 80);
    QTest::newRow("left right bottom")
        << int(AnchorLeft | AnchorRight | AnchorBottom) << larger << QRect(10, 120, 150, 20);
    // Without the left edge the width stays and the control moves: 300 - 140 - 50 = 110.
    QTest::newRow("right top moves right")
        << int(AnchorRight | AnchorTop) << larger << QRect(110, 60, 50, 20);
    QTest::newRow("left bottom, smaller")
        << int(AnchorLeft | AnchorBottom) << QSize(180, 90) << QRect(10, 50, 50, 20);
    // Shrinking works the same way: 180 - 10 - 140 leaves a width of 30.
    QTest::newRow("left right, smaller")
        << int(AnchorLeft | AnchorRight | AnchorTop) << QSize(180, 90) << QRect(10, 60, 30, 20);
}

void TestPlatform::anchors() {
    QFETCH(int, edges);
    QFETCH(QSize, finalSize);
    QFETCH(QRect, expected);

    QWidget window;
    window.resize(400, 300);
    // The parent sits inside a window so that it can take any size at once, without a window
    // manager having a say.
    auto* parent = new QWidget(&window);
    parent->setGeometry(0, 0, 200, 100);
    auto* control = new QWidget(parent);
    control->setGeometry(10, 60, 50, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    Anchors anchors;
    // The distances are taken from the geometry at this moment, so parent and control must already
    // have their designed sizes.
    anchors.anchor(control, edges);
    // Through a size in between: distances come from the design, not the last size.
    parent->resize(260, 140);
    parent->resize(finalSize);
    QCOMPARE(control->geometry(), expected);
}

// Code that resizes or moves an anchored control gives it a new design: the anchors keep
// its new height and take its distances anew.
void TestPlatform::anchorsFollowCodeChanges() {
    QWidget window;
    window.resize(400, 300);
    auto* parent = new QWidget(&window);
    parent->setGeometry(0, 0, 200, 100);
    auto* bottom = new QWidget(parent);
    bottom->setGeometry(10, 60, 50, 25);
    auto* stretched = new QWidget(parent);
    stretched->setGeometry(10, 10, 180, 20);
    Anchors anchors;
    anchors.anchor(bottom, AnchorLeft | AnchorBottom);
    anchors.anchor(stretched, AnchorLeft | AnchorTop | AnchorRight);
    // Resized before the window is shown. The distance to the bottom grows from 15 to 20, and in a
    // parent 150 high the top becomes 150 - 20 - 20 = 110.
    bottom->resize(50, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    parent->resize(260, 150);
    QCOMPARE(bottom->geometry(), QRect(10, 110, 50, 20));

    // In a parent 260 wide, a control 100 wide at 10 leaves 150 to the right edge. A width of 300
    // then gives 300 - 10 - 150 = 140, and 200 gives 40.
    stretched->resize(100, 20);
    // The lower edge is now at 120 in a parent 150 high, so 30 is kept: the top is 160 - 30 - 20 =
    // 110 and later 100 - 30 - 20 = 50.
    bottom->move(30, 100);
    parent->resize(300, 160);
    QCOMPARE(stretched->geometry(), QRect(10, 10, 140, 20));
    QCOMPARE(bottom->geometry(), QRect(30, 110, 50, 20));
    parent->resize(200, 100);
    QCOMPARE(stretched->geometry(), QRect(10, 10, 40, 20));
    QCOMPARE(bottom->geometry(), QRect(30, 50, 50, 20));
}

void TestPlatform::scriptedDialogs() {
    ScriptedDialogs dialogs;
    // Answers are used up in the order given. Opening and saving draw on one common list of file
    // names, so a script must list them in the order the program asks.
    dialogs.answers << true << false;
    dialogs.fileNames << "/tmp/a.cal"
                      << "/tmp/b.cal";

    QCOMPARE(dialogs.confirm("first?"), true);
    QCOMPARE(dialogs.openFileName("Lists (*.cal)|*.cal"), QStringLiteral("/tmp/a.cal"));
    QCOMPARE(dialogs.confirm("second?"), false);
    QCOMPARE(dialogs.saveFileName("Lists (*.cal)|*.cal"), QStringLiteral("/tmp/b.cal"));
    QVERIFY(dialogs.unexpected.isEmpty());

    // Nothing left: answered No and cancelled, and both noted.
    QCOMPARE(dialogs.confirm("third?"), false);
    QVERIFY(dialogs.openFileName("Text (*.txt)|*.txt").isEmpty());
    QCOMPARE(dialogs.unexpected.size(), 2);
    QVERIFY(dialogs.unexpected[0].contains("third?"));
    QVERIFY(dialogs.unexpected[1].contains("Text (*.txt)|*.txt"));

    // Questions are recorded even when no answer was ready, and the filters likewise: two expected
    // and one not.
    QCOMPARE(dialogs.questions, (QStringList{"first?", "second?", "third?"}));
    QCOMPARE(dialogs.filters.size(), 3);

    dialogs.showMessage("saved");
    dialogs.showError("broken");
    QCOMPARE(dialogs.messages, QStringList{"saved"});
    QCOMPARE(dialogs.errors, QStringList{"broken"});
}

void TestPlatform::colorBox_data() {
    // QRgb is an unsigned int, so the column can use uint without declaring a metatype.
    QTest::addColumn<uint>("argb");
    QTest::newRow("green") << uint(0xFF008000);
    QTest::newRow("red") << uint(0xFFFF0000);
    QTest::newRow("grey") << uint(0xFF808080);
}

void TestPlatform::colorBox() {
    QFETCH(uint, argb);
    ColorBox box;
    box.resize(20, 20);
    // Another colour is set first, so the test also shows that a later one replaces it.
    box.setColor(0xFF0000FF);
    box.setColor(argb);
    QCOMPARE(box.color(), QRgb(argb));
    const QImage image = box.grab().toImage();
    QCOMPARE(image.pixelColor(10, 10), QColor::fromRgba(argb));
    // The corner must have the colour as well as the middle, so the box may have no border or
    // margin.
    QCOMPARE(image.pixelColor(0, 0), QColor::fromRgba(argb));
}

// Makes a main that creates the application object the widgets need and runs the slots. As the
// Q_OBJECT class is declared in a source file and not a header, its generated code has to be
// included after it.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
