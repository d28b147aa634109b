// The INI file: reading values, and writes that change one line and keep every other
// byte of the file.

#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/TextLines.h"
#include "support/Bytes.h"
#include "support/Locales.h"
#include "support/ReferenceText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Holds reading and writing of INI files to exact results: a read must give the stored number or
// the caller's fallback, and a write must leave precisely the expected bytes. Qt Test runs a slot
// that has a _data partner once for each row the partner adds. Tests that need a file put it in a
// temporary folder of their own, so no file passes from one test to another. What they do share is
// the process's default locale, set before the first test and replaced while the float-writing
// test runs. Written files are mostly read again through a fresh object, which cannot answer from
// the writer's memory.
class IniFileTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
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
    void iniWriteFloatRefusesNonFinite();
    void iniWriteFailureIsReported();
    void iniWriteWithNoFile_data();
    void iniWriteWithNoFile();
};

// Qt Test calls this once, before the first data slot. The float rows rest on it: under this
// locale 72.5 converts and 72,5 does not.
void IniFileTest::initTestCase() {
    // The machine's locale is not ours to know; tests that need another one set it.
    QLocale::setDefault(usEnglish);
}

// No row stores -1, so that result can only mean the fallback. A default QByteArray is null and
// stands for a file that is not there, which is different from an empty file.
void IniFileTest::iniReadInteger_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected"); // -1: the fallback

    QTest::newRow("plain") << QByteArray("[Settings]\nLanguage=2\n") << "Settings"
                           << "Language" << 2;
    QTest::newRow("names ignore case") << QByteArray("[Settings]\nLanguage=2\n") << "SETTINGS"
                                       << "lAnGuAgE" << 2;
    QTest::newRow("blanks around") << QByteArray("[Settings]\n  Language = 3 \n") << "Settings"
                                   << "Language" << 3;
    // Two things could spoil this read: the three mark bytes in front of the bracket, which must
    // not hide the section name, and the CR, which must not stay attached to the 4.
    QTest::newRow("CR LF and mark")
        << QByteArray("\xEF\xBB\xBF[Settings]\r\nLanguage=4\r\n") << "Settings"
        << "Language" << 4;
    // In UTF-16 each of these characters takes two bytes, so a search for the names byte by byte
    // would find nothing. The text must be decoded by its mark first.
    QTest::newRow("UTF-16 LE") << utf16WithMark(QStringConverter::Utf16LE,
                                                "[Settings]\r\nLanguage=5\r\n")
                               << "Settings"
                               << "Language" << 5;
    QTest::newRow("UTF-16 BE") << utf16WithMark(QStringConverter::Utf16BE,
                                                "[Settings]\r\nLanguage=6\r\n")
                               << "Settings"
                               << "Language" << 6;
    // The first [Settings] decides, and the 2 in the later one is not seen. The write rows keep to
    // the same choice, so a value written is the value read back.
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
    // [Settings] is present but empty. The search has to end at the next header, or it would
    // return the 2 that belongs to [Other].
    QTest::newRow("key of the next section")
        << QByteArray("[Settings]\n[Other]\nLanguage=2\n") << "Settings"
        << "Language" << -1;
    // Key names are compared whole: Language is a prefix of Language2 but does not match it.
    QTest::newRow("longer key name") << QByteArray("[Settings]\nLanguage2=2\n") << "Settings"
                                     << "Language" << -1;
    QTest::newRow("commented out") << QByteArray("[Settings]\n;Language=2\n") << "Settings"
                                   << "Language" << -1;
    // A key without a value gives the caller's fallback, not 0.
    QTest::newRow("empty value") << QByteArray("[Settings]\nLanguage=\n") << "Settings"
                                 << "Language" << -1;
    QTest::newRow("not a number") << QByteArray("[Settings]\nLanguage=two\n") << "Settings"
                                  << "Language" << -1;
    // The whole text must be an integer. 1.5 is not cut to 1 or rounded to 2.
    QTest::newRow("decimals") << QByteArray("[Settings]\nLanguage=1.5\n") << "Settings"
                              << "Language" << -1;
}

void IniFileTest::iniReadInteger() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, expected);

    // The folder and what is in it are removed when this object goes out of scope, so it must
    // outlive the read below.
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    // For a null array nothing is written, and the path then names a file that does not exist.
    if (!content.isNull())
        writeBytes(path, content);
    QCOMPARE(IniFile(path).readInteger(section, key, -1), expected);
}

// The same cases as for integers, with the number's text depending on the locale as well.
void IniFileTest::iniReadFloat_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<double>("expected");    // -1: the fallback

    QTest::newRow("decimals") << QByteArray("[Body]\nWeight=72.5\n") << 72.5;
    QTest::newRow("whole") << QByteArray("[Body]\nWeight=2448\n") << 2448.0;
    QTest::newRow("blanks around") << QByteArray("[Body]\nWeight = 59.375\n") << 59.375;
    // The comma is neither taken as a decimal point, giving 72.5, nor skipped, giving 725. The
    // text fails to convert and the fallback comes back.
    QTest::newRow("comma under point locale") << QByteArray("[Body]\nWeight=72,5\n") << -1.0;
    QTest::newRow("not a number") << QByteArray("[Body]\nWeight=heavy\n") << -1.0;
    QTest::newRow("empty value") << QByteArray("[Body]\nWeight=\n") << -1.0;
    QTest::newRow("missing key") << QByteArray("[Body]\nHeight=170\n") << -1.0;
    QTest::newRow("missing section") << QByteArray("[Mind]\nWeight=72.5\n") << -1.0;
    QTest::newRow("missing file") << QByteArray() << -1.0;
}

void IniFileTest::iniReadFloat() {
    QFETCH(QByteArray, content);
    QFETCH(double, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    if (!content.isNull())
        writeBytes(path, content);
    // The names are asked for in lower case while the rows spell them Body and Weight, so the rows
    // that find a value also show that case is ignored.
    QCOMPARE(IniFile(path).readFloat(u"body", u"weight", -1), expected);
}

// The before and after columns are complete files, so a stray change anywhere in the file fails
// the row, not just one in the line written.
void IniFileTest::iniWrite_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The changed line keeps the key as the file spells it, not as the caller does, and loses the
    // blanks around the equals sign: "Weight = 70" becomes "Weight=72.5". The Weight under
    // [Window] must stay 5.
    QTest::newRow("replace keeps every other byte")
        << QByteArray("\xEF\xBB\xBF; Brindavo\r\n\r\n[Settings]\r\nLanguage=1\r\n"
                      "Weight = 70\r\n\r\n# note\r\n[Window]\r\nWeight=5\r\n")
        << "settings"
        << "WEIGHT"
        << "72.5"
        << QByteArray("\xEF\xBB\xBF; Brindavo\r\n\r\n[Settings]\r\nLanguage=1\r\n"
                      "Weight=72.5\r\n\r\n# note\r\n[Window]\r\nWeight=5\r\n");
    // A last line that had no line break gets none from being replaced.
    QTest::newRow("replace in last line without break") << QByteArray("[A]\nx=1\ny=2") << "A"
                                                        << "y"
                                                        << "3" << QByteArray("[A]\nx=1\ny=3");
    // The new line follows the last line of the section that is not blank, so the blank line still
    // separates [A] from [B]. It takes the CR LF of the file.
    QTest::newRow("new key goes into its section")
        << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n") << "a"
        << "z"
        << "3" << QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
    // With no keys in the section, the header itself is the line to insert after, again ahead of
    // the blank line.
    QTest::newRow("new key into empty section") << QByteArray("[A]\n\n[B]\ny=2\n") << "A"
                                                << "x"
                                                << "1" << QByteArray("[A]\nx=1\n\n[B]\ny=2\n");
    // A commented key is not the key, so x is added and not replaced. The comment still counts as
    // content, and the new line goes below it.
    QTest::newRow("new key after a comment in its section")
        << QByteArray("[A]\n;x=9\n[B]\n") << "A"
        << "x"
        << "1" << QByteArray("[A]\n;x=9\nx=1\n[B]\n");
    // The old last line has to be given a break first, otherwise the result would be "x=1z=3". The
    // added line ends with a break too.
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
    // Neither E9 before a blank nor FF is valid UTF-8. Decoding the file and encoding it again as
    // UTF-8 would alter these bytes.
    QTest::newRow("Latin-1 bytes kept") << QByteArray("; caf\xE9 \xFF\n[A]\nx=1\n") << "A"
                                        << "x"
                                        << "2" << QByteArray("; caf\xE9 \xFF\n[A]\nx=2\n");
    // Lines the write does not change keep their bytes, even those that are no valid text.
    QTest::newRow("invalid UTF-8 after a mark kept")
        << QByteArray("\xEF\xBB\xBF; caf\xE9 \xC3\r\n[A]\r\nx=1\r\n") << "A"
        << "x"
        << "2" << QByteArray("\xEF\xBB\xBF; caf\xE9 \xC3\r\n[A]\r\nx=2\r\n");
    // D0 81 is one valid UTF-8 character, while E9 before a line break is not valid UTF-8. The two
    // lines fit no common reading as UTF-8, yet both must come back as they were.
    QTest::newRow("UTF-8 and Latin-1 lines kept")
        << QByteArray("; \xD0\x81\n; \xE9\n[A]\nx=1\n") << "A"
        << "x"
        << "2" << QByteArray("; \xD0\x81\n; \xE9\n[A]\nx=2\n");
    // The header is found behind all three marks, and the nine mark bytes are written back, not
    // reduced to one mark.
    QTest::newRow("repeated marks kept, section found")
        << QByteArray("\xEF\xBB\xBF").repeated(3) + "[A]\nx=1\n"
        << "A"
        << "x"
        << "2" << QByteArray("\xEF\xBB\xBF").repeated(3) + "[A]\nx=2\n";
    QTest::newRow("UTF-16 LE stays UTF-16 LE")
        << utf16WithMark(QStringConverter::Utf16LE, "; Ёж\r\n[A]\r\nx=1\r\n") << "A"
        << "x"
        << "2" << utf16WithMark(QStringConverter::Utf16LE, "; Ёж\r\n[A]\r\nx=2\r\n");
    // The extra byte is half of a two-byte unit. Text appended after it would be shifted by one
    // byte and unreadable, so it goes before the line break and y=2 are added.
    QTest::newRow("UTF-16 half unit at the end dropped before a new line")
        << utf16WithMark(QStringConverter::Utf16LE, "[A]\r\nx=1") + '\x41' << "A"
        << "y"
        << "2" << utf16WithMark(QStringConverter::Utf16LE, "[A]\r\nx=1\r\ny=2\r\n");
    QTest::newRow("UTF-16 BE stays UTF-16 BE")
        << utf16WithMark(QStringConverter::Utf16BE, "[A]\r\nx=1\r\n") << "A"
        << "y"
        << "2" << utf16WithMark(QStringConverter::Utf16BE, "[A]\r\nx=1\r\ny=2\r\n");
}

void IniFileTest::iniWrite() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    writeBytes(path, before);
    IniFile ini(path);
    QVERIFY(ini.writeText(section, key, value).ok());
    QCOMPARE(readBytes(path), after);
    // A new object has to read the file, so this shows that the bytes on disk give the value back,
    // not just the memory of the object that wrote it.
    QCOMPARE(IniFile(path).readText(section, key), std::optional<QString>(value));

    // The same held in memory, with no file behind it.
    IniFile held = IniFile::fromBytes(before);
    // Taking bytes in and giving them out must change nothing before the first write, even for
    // rows with invalid text or a half unit at the end.
    QCOMPARE(held.bytes(), before);
    QVERIFY(held.writeText(section, key, value).ok());
    QCOMPARE(held.bytes(), after);
}

void IniFileTest::iniWriteCreatesMissingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    IniFile ini(path);
    QVERIFY(ini.writeInteger(u"Settings", u"Language", 2).ok());
    QVERIFY(ini.writeInteger(u"Settings", u"FirstRun", 0).ok());

    QVERIFY(QFile::exists(path));
    // Compared as decoded lines, so this test does not settle which line breaks a new file gets.
    // The second key lands below the first, under a single header.
    QCOMPARE(ReferenceText::lines(ReferenceText::decode(readBytes(path))),
             (QStringList{"[Settings]", "Language=2", "FirstRun=0"}));
}

// Each write must see the ones before it, in memory as on disk.
void IniFileTest::iniWritesFollowEachOther() {
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    writeBytes(path, "[Settings]\nLanguage=1\n");
    IniFile ini(path);
    QVERIFY(ini.writeInteger(u"Body", u"Height", 170).ok());
    // Body exists only since the write before. Had the object searched the text it first read, a
    // second section named body would be added here.
    QVERIFY(ini.writeInteger(u"body", u"height", 171).ok());
    QVERIFY(ini.writeInteger(u"Settings", u"Language", 3).ok());
    QVERIFY(ini.writeInteger(u"Body", u"Age", 40).ok());

    // Height was replaced under its first spelling, and Age went into the section that already
    // existed.
    QCOMPARE(readBytes(path), QByteArray("[Settings]\nLanguage=3\n[Body]\nHeight=171\nAge=40\n"));
    QCOMPARE(ini.readInteger(u"Body", u"Height", -1), 171);
    const IniFile reread(path);
    QCOMPARE(reread.readInteger(u"Body", u"Age", -1), 40);
    QCOMPARE(reread.readInteger(u"Settings", u"Language", -1), 3);
}

void IniFileTest::iniWriteFloatUsesLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("en decimals") << usEnglish << 72.5 << QByteArray("Weight=72.5");
    QTest::newRow("en whole") << usEnglish << 2448.0 << QByteArray("Weight=2448");
    // In doubles 0.1 + 0.2 is 0.30000000000000004. The text written must drop that tail.
    QTest::newRow("en noise") << usEnglish << 0.1 + 0.2 << QByteArray("Weight=0.3");
    QTest::newRow("lt decimals") << lithuanian << 72.5 << QByteArray("Weight=72,5");
}

void IniFileTest::iniWriteFloatUsesLocale() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QByteArray, line);

    // Has to be in force before the write and last through the read back, since neither call is
    // given a locale.
    const DefaultLocale scoped(locale);
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    QVERIFY(IniFile(path).writeFloat(u"Body", u"Weight", value).ok());
    QVERIFY2(readBytes(path).split('\n').contains(line), readBytes(path).constData());
    // The expected number has itself passed through text, so rounding such as 0.30000000000000004
    // to 0.3 is allowed for. The fallbacks differ, -1 and -2, so two failed conversions cannot
    // pass as equal.
    QCOMPARE(IniFile(path).readFloat(u"Body", u"Weight", -1),
             NumberFormat(locale).toReal(NumberFormat(locale).text(value), -2));
}

// inf and nan would read back as text that does not convert: nothing is written.
void IniFileTest::iniWriteFloatRefusesNonFinite() {
    QTemporaryDir dir;
    const QString path = dir.filePath("brindavo.ini");
    writeBytes(path, "[Body]\nWeight=70\n");
    IniFile ini(path);
    for (const double value : {qInf(), -qInf(), qQNaN()}) {
        const FileIO::WriteResult written = ini.writeFloat(u"Body", u"Weight", value);
        QVERIFY(!written.ok());
        QVERIFY(!written.error.isEmpty());
    }
    QCOMPARE(readBytes(path), QByteArray("[Body]\nWeight=70\n"));
    // Asked of the same object, so a refused value must not linger in memory either.
    QCOMPARE(ini.readFloat(u"Body", u"Weight", -1), 70.0);
}

// A failed write is reported and forgotten: the next write does not carry it along.
void IniFileTest::iniWriteFailureIsReported() {
    QTemporaryDir dir;
    // The folder named missing does not exist yet, which is what makes the first write fail.
    const QString path = dir.filePath("missing/brindavo.ini");
    IniFile ini(path);
    const FileIO::WriteResult written = ini.writeInteger(u"Settings", u"Language", 1);
    QVERIFY(!written.ok());
    QVERIFY(!written.error.isEmpty());
    QCOMPARE(ini.readInteger(u"Settings", u"Language", -1), -1);
    // From here on the same path can be written, so the next write tests the object and not the
    // disk.
    QVERIFY(QDir().mkpath(dir.filePath("missing")));
    QVERIFY(ini.writeInteger(u"Settings", u"Age", 30).ok());
    // Had the object kept the failed change, Language=1 would stand above Age.
    QCOMPARE(readBytes(path), QByteArray("[Settings]\nAge=30\n"));
}

// Only settings made from bytes have no file to save to; an object merely given no file
// name fails its save as any other whose file cannot be written, and keeps nothing of it.
void IniFileTest::iniWriteWithNoFile_data() {
    QTest::addColumn<bool>("fromBytes");
    QTest::newRow("made from bytes") << true;
    QTest::newRow("no file name") << false;
}

void IniFileTest::iniWriteWithNoFile() {
    QFETCH(bool, fromBytes);
    // Both objects start empty and get the same write. They differ in whether there is a file name
    // to save under, even an empty one.
    IniFile ini = fromBytes ? IniFile::fromBytes(QByteArray()) : IniFile(QString());
    const FileIO::WriteResult written = ini.writeInteger(u"Settings", u"Language", 2);
    QCOMPARE(written.ok(), fromBytes);
    QCOMPARE(written.error.isEmpty(), fromBytes);
    // Success and memory go together: 2 is kept where the write succeeded, and the fallback shows
    // that the failed one left nothing.
    QCOMPARE(ini.readInteger(u"Settings", u"Language", -1), fromBytes ? 2 : -1);
    QCOMPARE(ini.bytes(), fromBytes ? QByteArray("[Settings]\nLanguage=2\n") : QByteArray());
}

// Supplies main(), which runs the private slots. The .moc include after it is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(IniFileTest)
#include "tst_inifile.moc"
