// The legacy Windows code pages: decoding them, and which one a locale's language uses.

#include "platform/CodePages.h"
#include "support/Locales.h"

#include <QTest>

// Lets Qt Test store a CodePage in a data column and fetch it again; addColumn and QFETCH need the
// type registered.
Q_DECLARE_METATYPE(CodePage)

class CodePagesTest : public QObject {
    Q_OBJECT

private slots:
    void decodeCodePage_data();
    void decodeCodePage();
    void legacyCodePageFor_data();
    void legacyCodePageFor();
};

void CodePagesTest::decodeCodePage_data() {
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1251 Cyrillic") << CodePage::Windows1251 << QByteArray("\xC0\xE1") << u"Аб"_qs;
    QTest::newRow("1251 yo and ya")
        << CodePage::Windows1251 << QByteArray("\xA8\xB8\xDF\xFF") << u"ЁёЯя"_qs;
    // The euro sign sits at 0x88 in this page but at 0x80 in 1252 and 1257, so the pages cannot
    // share one mapping for it.
    QTest::newRow("1251 euro") << CodePage::Windows1251 << QByteArray("\x88") << u"€"_qs;
    QTest::newRow("1257 Lithuanian")
        << CodePage::Windows1257 << QByteArray("\xE0\xF0\xC0\xD0\xE8\xFE\xEB\xF8\xFB")
        << u"ąšĄŠčžėųū"_qs;
    QTest::newRow("1257 euro") << CodePage::Windows1257 << QByteArray("\x80") << u"€"_qs;
    QTest::newRow("1252 euro and accents")
        << CodePage::Windows1252 << QByteArray("\x80\xE9\xFC\xDF") << u"€éüß"_qs;
    // Bytes to which the page assigns no character become the code points of the same value, 0x81
    // giving U+0081, so they stay distinguishable and are not replaced.
    QTest::newRow("1252 undefined byte kept")
        << CodePage::Windows1252 << QByteArray("\x81\x9D") << QStringLiteral("\u0081\u009D");
    QTest::newRow("ASCII unchanged")
        << CodePage::Windows1251 << QByteArray("Apple 12.5;\tx\r\n") << "Apple 12.5;\tx\r\n";
    QTest::newRow("empty") << CodePage::Windows1257 << QByteArray() << QString();
}

void CodePagesTest::decodeCodePage() {
    QFETCH(CodePage, page);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    // The leading :: is needed because the test slot has the same name as the function under test
    // and would hide it here.
    QCOMPARE(::decodeCodePage(bytes, page), expected);
}

void CodePagesTest::legacyCodePageFor_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<CodePage>("expected");

    QTest::newRow("Russian") << russian << CodePage::Windows1251;
    // The language decides, not the territory: Russian keeps 1251 in Ukraine too.
    QTest::newRow("Russian, Ukraine")
        << QLocale(QLocale::Russian, QLocale::Ukraine) << CodePage::Windows1251;
    QTest::newRow("Lithuanian") << lithuanian << CodePage::Windows1257;
    QTest::newRow("English") << usEnglish << CodePage::Windows1252;
    // Languages without a page of their own in this table, and the C locale below, fall back to
    // 1252.
    QTest::newRow("German") << german << CodePage::Windows1252;
    QTest::newRow("C") << QLocale::c() << CodePage::Windows1252;
}

void CodePagesTest::legacyCodePageFor() {
    QFETCH(QLocale, locale);
    QFETCH(CodePage, expected);
    QCOMPARE(::legacyCodePageFor(locale), expected);
}

QTEST_MAIN(CodePagesTest)
#include "tst_codepages.moc"
