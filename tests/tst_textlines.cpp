// Text files of lines: decoding by mark, UTF-8 or code page, splitting at line breaks,
// reading, and writing through a temporary file.

#include "platform/TextLines.h"
#include "support/Bytes.h"
#include "support/Locales.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TextLinesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void decode_data();
    void decode();
    void split_data();
    void split();
    void joinCrLfSplitsBack();
    void writeFileWritesUtf8WithMark();
    void writeFileFailureKeepsOldFile_data();
    void writeFileFailureKeepsOldFile();
    void readFileOfMissingFile();
};

void TextLinesTest::initTestCase() {
    // The machine's locale is not ours to know; tests that need another one set it.
    QLocale::setDefault(usEnglish);
}

void TextLinesTest::decode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    const QString apple = u"Яблоко"_qs;
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF") + apple.toUtf8() << usEnglish
                                << apple;
    QTest::newRow("UTF-8 mark only") << QByteArray("\xEF\xBB\xBF") << usEnglish << QString();
    QTest::newRow("UTF-16 LE") << utf16WithMark(QStringConverter::Utf16LE, apple) << usEnglish
                               << apple;
    QTest::newRow("UTF-16 BE") << utf16WithMark(QStringConverter::Utf16BE, apple) << usEnglish
                               << apple;
    QTest::newRow("UTF-16 LE odd byte dropped")
        << utf16WithMark(QStringConverter::Utf16LE, apple) + '\x41' << usEnglish << apple;
    QTest::newRow("UTF-16 BE odd byte dropped")
        << utf16WithMark(QStringConverter::Utf16BE, apple) + '\x04' << usEnglish << apple;
    QTest::newRow("UTF-16 LE NUL dropped")
        << utf16WithMark(QStringConverter::Utf16LE, QString::fromUtf16(u"a\0b", 3)) << usEnglish
        << "ab";
    // Without a mark, valid UTF-8 wins whatever the locale.
    QTest::newRow("UTF-8 without mark") << apple.toUtf8() << usEnglish << apple;
    QTest::newRow("UTF-8 without mark, Russian") << apple.toUtf8() << russian << apple;
    QTest::newRow("ASCII") << QByteArray("Apple;12") << lithuanian << "Apple;12";
    QTest::newRow("cp1251 for Russian")
        << QByteArray("\xDF\xE1\xEB\xEE\xEA\xEE") << russian << apple;
    QTest::newRow("cp1257 for Lithuanian")
        << QByteArray("\xC0\xFEuolas \xF0") << lithuanian << u"Ąžuolas š"_qs;
    QTest::newRow("cp1252 otherwise") << QByteArray("Caf\xE9 \x80") << german << u"Café €"_qs;
    QTest::newRow("truncated UTF-8 at the end") << QByteArray("Caf\xC3") << usEnglish << u"CafÃ"_qs;
    QTest::newRow("NUL in UTF-8") << QByteArray("a\0b\0", 4) << usEnglish << "ab";
    QTest::newRow("NUL in legacy text") << QByteArray("\xC0\0\xE1", 3) << russian << u"Аб"_qs;
    QTest::newRow("empty") << QByteArray() << usEnglish << QString();
}

void TextLinesTest::decode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(TextLines::decode(bytes, locale), expected);
}

void TextLinesTest::split_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<qsizetype>>("starts");

    using Starts = QList<qsizetype>;
    QTest::newRow("CR LF") << "ab\r\ncd" << QStringList{"ab", "cd"} << Starts{0, 4};
    QTest::newRow("lone CR") << "ab\rcd" << QStringList{"ab", "cd"} << Starts{0, 3};
    QTest::newRow("lone LF") << "ab\ncd" << QStringList{"ab", "cd"} << Starts{0, 3};
    QTest::newRow("mixed") << "a\r\nbb\rc\n\nd" << QStringList{"a", "bb", "c", "", "d"}
                           << Starts{0, 3, 6, 8, 9};
    QTest::newRow("LF CR is two breaks")
        << "a\n\rb" << QStringList{"a", "", "b"} << Starts{0, 2, 3};
    QTest::newRow("final break adds no line") << "a\r\nb\r\n"
                                              << QStringList{"a", "b"} << Starts{0, 3};
    QTest::newRow("empty lines inside kept")
        << "a\r\n\r\n\r\nb" << QStringList{"a", "", "", "b"} << Starts{0, 3, 5, 7};
    QTest::newRow("leading empty line") << "\nb" << QStringList{"", "b"} << Starts{0, 1};
    QTest::newRow("no break") << "abc" << QStringList{"abc"} << Starts{0};
    QTest::newRow("empty text") << "" << QStringList{} << Starts{};
    QTest::newRow("only CR LF") << "\r\n" << QStringList{""} << Starts{0};
    QTest::newRow("two breaks") << "\r\n\r\n" << QStringList{"", ""} << Starts{0, 2};
}

void TextLinesTest::split() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QList<qsizetype>, starts);

    QCOMPARE(TextLines::split(text), lines);
    const std::vector<TextLines::Span> spans = TextLines::splitSpans(text);
    QCOMPARE(qsizetype(spans.size()), starts.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        QCOMPARE(spans[i].start, starts[qsizetype(i)]);
        QCOMPARE(spans[i].length, lines[qsizetype(i)].size());
    }
}

void TextLinesTest::joinCrLfSplitsBack() {
    const QStringList lines{"Apple;52", "", "Яблоко;52"};
    const QString joined = TextLines::joinCrLf(lines);
    QCOMPARE(joined, u"Apple;52\r\n\r\nЯблоко;52"_qs);
    QCOMPARE(TextLines::split(joined), lines);
}

void TextLinesTest::writeFileWritesUtf8WithMark() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("list.txt");
    writeBytes(path, QByteArray(500, 'x'));

    const QString text = u"Яблоко;52\r\nApple;52"_qs;
    const TextLines::WriteResult result = TextLines::writeFile(path, text);
    QVERIFY2(result.ok, qPrintable(result.error));
    // The old, longer content is gone entirely, not overwritten at the start.
    QCOMPARE(readBytes(path), QByteArray("\xEF\xBB\xBF") + text.toUtf8());

    QString read;
    QVERIFY(TextLines::readFile(path, read, russian));
    QCOMPARE(read, text);
}

void TextLinesTest::writeFileFailureKeepsOldFile_data() {
    QTest::addColumn<bool>("readOnlyFolder"); // else: a folder that does not exist
    QTest::newRow("missing folder") << false;
    QTest::newRow("read-only folder") << true;
}

void TextLinesTest::writeFileFailureKeepsOldFile() {
    QFETCH(bool, readOnlyFolder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path;
    const QByteArray old("\xEF\xBB\xBFold;1\r\nlines;2");
    if (readOnlyFolder) {
        path = dir.filePath("list.txt");
        writeBytes(path, old);
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(dir.filePath("probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("permissions do not stop this user (root) from writing");
        }
    } else {
        path = dir.filePath("missing/list.txt");
    }

    const TextLines::WriteResult result = TextLines::writeFile(path, u"new");
    if (readOnlyFolder)
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    if (readOnlyFolder)
        QCOMPARE(readBytes(path), old);
    else
        QVERIFY(!QFile::exists(path));
}

void TextLinesTest::readFileOfMissingFile() {
    QTemporaryDir dir;
    QString text = QStringLiteral("untouched");
    QVERIFY(!TextLines::readFile(dir.filePath("none.txt"), text));
}

QTEST_MAIN(TextLinesTest)
#include "tst_textlines.moc"
