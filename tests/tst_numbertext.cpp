// Number texts: the program's numbers written and read in the user's locale, and
// rounding half to even.

#include "platform/NumberText.h"
#include "support/Locales.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Equality for expected results that may be NaN, which == never finds equal to itself. Zeros of
// either sign still compare equal, so an expected 0.0 also accepts -0.0, as in the "-0.5" row of
// roundHalfEven_data.
bool sameDouble(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds.
// QFETCH looks a column up by name, so its variable must match the addColumn name and type
// exactly.
class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void numberText_data();
    void numberText();
    void numberTextRoundTrips_data();
    void numberTextRoundTrips();
    void extremesReadBack_data();
    void extremesReadBack();
    void toReal_data();
    void toReal();
    void toInteger_data();
    void toInteger();
    void freeFunctionsFollowDefaultLocale();
    void roundHalfEven_data();
    void roundHalfEven();
};

// Runs once before the other slots. Only the free functions of NumberText depend on this default;
// the NumberFormat tests pass their locale explicitly.
void NumberTextTest::initTestCase() {
    // The machine's locale is not ours to know; tests that need another one set it.
    QLocale::setDefault(usEnglish);
}

void NumberTextTest::numberText_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << usEnglish << 2448.0 << "2448";
    QTest::newRow("three decimals") << usEnglish << 59.375 << "59.375";
    QTest::newRow("one decimal") << usEnglish << 72.5 << "72.5";
    QTest::newRow("half") << usEnglish << 2447.5 << "2447.5";
    // In doubles this sum is 0.30000000000000004. At fifteen significant digits the tail rounds
    // away and 0.3 is left.
    QTest::newRow("binary noise hidden") << usEnglish << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits") << usEnglish << 1.0 / 3 << "0.333333333333333";
    // The sign of a negative zero must not reach the text.
    QTest::newRow("negative zero") << usEnglish << -0.0 << "0";
    QTest::newRow("negative") << usEnglish << -3.25 << "-3.25";
    // Grouped text such as 12,345,678 could not be read back: toReal refuses a group separator, as
    // its own rows show.
    QTest::newRow("no grouping en") << usEnglish << 12345678.0 << "12345678";
    QTest::newRow("no grouping en decimals") << usEnglish << 1234567.25 << "1234567.25";
    QTest::newRow("comma lt") << lithuanian << 72.5 << "72,5";
    QTest::newRow("whole lt") << lithuanian << 2448.0 << "2448";
    QTest::newRow("no grouping lt") << lithuanian << 1234567.25 << "1234567,25";
    QTest::newRow("comma de") << german << 72.5 << "72,5";
    QTest::newRow("no grouping de") << german << 12345678.5 << "12345678,5";
}

void NumberTextTest::numberText() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(NumberFormat(locale).text(value), expected);
}

// Whatever form a very large or small value takes, the program must read back what it
// wrote, and in far fewer characters than the plain digits.
void NumberTextTest::numberTextRoundTrips_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");

    // std::pair deduces const char* for the name, which the %s in addRow needs; a QString could
    // not be passed there.
    for (const auto& [name, locale] :
         {std::pair{"en", usEnglish}, std::pair{"lt", lithuanian}, std::pair{"de", german}}) {
        for (const double value : {72.5, -3.25, 59.375, 12345678.0, 1e300, 1e-7, -2.5e-12}) {
            QTest::addRow("%s %g", name, value) << locale << value;
        }
    }
}

void NumberTextTest::numberTextRoundTrips() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    const NumberFormat format(locale);
    const QString text = format.text(value);
    // Written out plainly, 1e300 would take 301 characters, so this limit forces an exponent for
    // the extreme values.
    QVERIFY2(text.size() <= 20, qPrintable(text));
    // The fallback is none of the tested values, so a text that is refused cannot pass for one
    // read correctly.
    const double back = format.toReal(text, -777);
    // Exact equality is fair here: each value in the table is the double nearest to a decimal of
    // at most 15 digits, so 15 digits are enough to find it again.
    QVERIFY2(back == value,
             qPrintable(QStringLiteral("\"%1\" read back as %2").arg(text).arg(back)));
}

// Values at the ends of the double range need more than 15 digits to be exact; their
// text must still read back, as the nearest 15-digit value, never as out of range.
void NumberTextTest::extremesReadBack_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    using limits = std::numeric_limits<double>;
    for (const auto& [name, locale] : {std::pair{"en", usEnglish}, std::pair{"lt", lithuanian}}) {
        // The largest double is about 1.7976931348623157e308. Rounded to 15 digits it becomes
        // 1.79769313486232e308, which is beyond the range, so plain rounding would give a text
        // that cannot be read back.
        QTest::addRow("%s largest", name) << locale << limits::max();
        QTest::addRow("%s most negative", name) << locale << -limits::max();
        QTest::addRow("%s just below largest", name)
            << locale << std::nextafter(limits::max(), 0.0);
        QTest::addRow("%s smallest normal", name) << locale << limits::min();
        // For this value the tolerance in extremesReadBack underflows to zero, so it has to come
        // back exactly.
        QTest::addRow("%s smallest subnormal", name) << locale << limits::denorm_min();
    }
}

void NumberTextTest::extremesReadBack() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    const NumberFormat format(locale);
    const QString text = format.text(value);
    const double back = format.toReal(text, 0);
    // Zero is both the fallback and what an underflow would give, so either one fails here. The
    // relative tolerance leaves room for the digits lost after the fifteenth, and an infinite
    // result exceeds it.
    QVERIFY2(back != 0 && std::abs(back - value) <= std::abs(value) * 1e-14,
             qPrintable(QStringLiteral("\"%1\" read back as %2").arg(text).arg(back)));
}

void NumberTextTest::toReal_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected"); // -777: the fallback

    QTest::newRow("point") << usEnglish << "72.5" << 72.5;
    QTest::newRow("negative") << usEnglish << "-3.25" << -3.25;
    QTest::newRow("whole") << usEnglish << "2448" << 2448.0;
    QTest::newRow("comma under point locale") << usEnglish << "72,5" << -777.0;
    QTest::newRow("group separator en") << usEnglish << "1,000" << -777.0;
    QTest::newRow("empty") << usEnglish << "" << -777.0;
    QTest::newRow("letters") << usEnglish << "abc" << -777.0;
    QTest::newRow("trailing letters") << usEnglish << "12abc" << -777.0;
    QTest::newRow("inf") << usEnglish << "inf" << -777.0;
    QTest::newRow("nan") << usEnglish << "nan" << -777.0;
    // Beyond the double range the caller gets the fallback, not infinity.
    QTest::newRow("overflow") << usEnglish << "1e400" << -777.0;
    // Qt ignores blanks around a number, and so do we.
    QTest::newRow("surrounding blanks") << usEnglish << " 72.5 " << 72.5;
    QTest::newRow("comma lt") << lithuanian << "72,5" << 72.5;
    // The number fields take "." alone: it is a decimal point in every locale.
    QTest::newRow("point under comma locale") << lithuanian << "72.5" << 72.5;
    // Once the point counts as a decimal mark, this text has two of them and is refused, not read
    // as 1072.5.
    QTest::newRow("point and comma") << lithuanian << "1.072,5" << -777.0;
    QTest::newRow("group separator lt") << lithuanian << "1\u00A0000" << -777.0;
    QTest::newRow("comma de") << german << "72,5" << 72.5;
    // Reads as one, not one thousand, even though German groups digits with a point. toInteger
    // refuses the same text.
    QTest::newRow("a point is never a group separator") << german << "1.000" << 1.0;
}

void NumberTextTest::toReal() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(NumberFormat(locale).toReal(text, -777), expected);
}

void NumberTextTest::toInteger_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -777: the fallback

    QTest::newRow("positive") << usEnglish << "12" << 12;
    QTest::newRow("negative") << usEnglish << "-3" << -3;
    QTest::newRow("smallest") << usEnglish << "-2147483648" << INT_MIN;
    QTest::newRow("largest") << usEnglish << "2147483647" << INT_MAX;
    // One more than INT_MAX: the fallback is returned and the value does not wrap round.
    QTest::newRow("too large") << usEnglish << "2147483648" << -777;
    QTest::newRow("decimals") << usEnglish << "1.5" << -777;
    QTest::newRow("empty") << usEnglish << "" << -777;
    QTest::newRow("letters") << usEnglish << "abc" << -777;
    QTest::newRow("group separator en") << usEnglish << "1,000" << -777;
    QTest::newRow("surrounding blanks") << usEnglish << " 7 " << 7;
    QTest::newRow("group separator de") << german << "1.000" << -777;
}

void NumberTextTest::toInteger() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(NumberFormat(locale).toInteger(text, -777), expected);
}

// The free functions take no locale and must follow the default at the time of the call. The inner
// block limits the life of the Lithuanian default; the checks after it expect the point of
// initTestCase's locale again.
void NumberTextTest::freeFunctionsFollowDefaultLocale() {
    {
        const DefaultLocale comma(lithuanian);
        QCOMPARE(NumberText::fromReal(72.5), QStringLiteral("72,5"));
        QCOMPARE(NumberText::toReal(u"72,5", -1), 72.5);
        QCOMPARE(NumberText::toReal(u"72.5", -1), 72.5);
    }
    QCOMPARE(NumberText::fromReal(72.5), QStringLiteral("72.5"));
    QCOMPARE(NumberText::toReal(u"72,5", -1), -1.0);
    QCOMPARE(NumberText::toInteger(u"42", -1), 42);
}

void NumberTextTest::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    // A tie goes to the even neighbour: 1582.5 lies between 1582 and 1583 and gives 1582, where
    // std::round would give 1583.
    QTest::newRow("1582.5 down to even") << 1582.5 << 1582.0;
    QTest::newRow("1587.5 up to even") << 1587.5 << 1588.0;
    QTest::newRow("2447.5") << 2447.5 << 2448.0;
    QTest::newRow("166.5") << 166.5 << 166.0;
    QTest::newRow("1999.5") << 1999.5 << 2000.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("below half") << 2.4999 << 2.0;
    QTest::newRow("above half") << 2.5001 << 3.0;
    // The largest double below one half. Adding 0.5 to it rounds to 1.0, so a floor(value + 0.5)
    // method would wrongly give 1.
    QTest::newRow("just below 0.5") << 0.49999999999999994 << 0.0;
    QTest::newRow("negative above half") << -2.7 << -3.0;
    QTest::newRow("whole") << 7.0 << 7.0;
    QTest::newRow("large half") << 1000000000000000.5 << 1000000000000000.0;
    // This is 2^52 + 1, where doubles are one apart. Adding 0.5 would tie and land on the even
    // 4503599627370498, so a whole number would change.
    QTest::newRow("large odd") << 4503599627370497.0 << 4503599627370497.0;
    // Far beyond any 64-bit integer, so rounding by way of an integer type would fail here.
    QTest::newRow("huge") << 1e300 << 1e300;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                              << std::numeric_limits<double>::infinity();
    QTest::newRow("nan") << std::nan("") << std::nan("");
}

void NumberTextTest::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(double, expected);
    const double actual = NumberText::roundHalfEven(value);
    // Exact comparison: a fuzzy one would let 1e15 + 1 pass for 1e15.
    QVERIFY2(sameDouble(actual, expected),
             qPrintable(QStringLiteral("got %1").arg(actual, 0, 'g', 17)));
}

QTEST_MAIN(NumberTextTest)
#include "tst_numbertext.moc"
