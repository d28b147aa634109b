// Text files of lines: decoding by mark, UTF-8 or code page, splitting at line breaks,
// reading, and writing through a temporary file.

#include "platform/FileIO.h"
#include "platform/TextLines.h"
#include "support/Bytes.h"
#include "support/Locales.h"
#include "support/ReferenceText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <random>

#include <sys/resource.h>

class TextLinesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void decode_data();
    void decode();
    void toUtf8WithinLimit_data();
    void toUtf8WithinLimit();
    void longTextConvertsAsAWhole_data();
    void longTextConvertsAsAWhole();
    void utf8Validity_data();
    void utf8Validity();
    void split_data();
    void split();
    void linesOfUtf8AsInTwoSteps_data();
    void linesOfUtf8AsInTwoSteps();
    void writeFileWritesUtf8WithMark();
    void writeFileFailureKeepsOldFile_data();
    void writeFileFailureKeepsOldFile();
    void readFileOfMissingFile();
    void readFileRefusesLargeFile();
    void readFileReadsEveryByte_data();
    void readFileReadsEveryByte();
    void failedWriteMidwayKeepsOldFile();
    void failedLastBufferedWriteIsNoSave();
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
    // The first mark picks the encoding; marks repeated right after it are dropped, one
    // inside the text is text.
    QTest::newRow("two UTF-8 marks")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") + apple.toUtf8() << usEnglish << apple;
    QTest::newRow("three UTF-8 marks")
        << QByteArray("\xEF\xBB\xBF").repeated(3) + "[Calories]" << usEnglish << "[Calories]";
    QTest::newRow("two UTF-16 LE marks")
        << utf16WithMark(QStringConverter::Utf16LE, u"\uFEFF"_qs + apple) << usEnglish << apple;
    QTest::newRow("mark inside the text") << QByteArray("\xEF\xBB\xBF"
                                                        "a\xEF\xBB\xBF")
                                          << usEnglish << u"a\uFEFF"_qs;
}

// The program's block-wise conversion gives the text that reading it whole gives.
void TextLinesTest::decode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(ReferenceText::decode(bytes, locale), expected);
    QCOMPARE(QString::fromUtf8(TextLines::toUtf8(bytes, locale)), expected);
}

// The limit holds for the UTF-8, not the file: a legacy file of N bytes may need 3 N.
void TextLinesTest::toUtf8WithinLimit_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("fits"); // the smallest limit the UTF-8 fits in

    QTest::newRow("cp1252 grows threefold") << QByteArray(100, '\x80') << qsizetype(300);
    QTest::newRow("UTF-8 as it is") << QByteArray("Caf\xC3\xA9") << qsizetype(5);
    QTest::newRow("UTF-8 mark not counted") << QByteArray("\xEF\xBB\xBF"
                                                          "abc")
                                            << qsizetype(3);
    QTest::newRow("damaged UTF-8 after a mark")
        << QByteArray("\xEF\xBB\xBF\xFF\xFF") << qsizetype(6);
    QTest::newRow("UTF-16 LE") << utf16WithMark(QStringConverter::Utf16LE, u"Ёж€"_qs)
                               << qsizetype(7);
}

void TextLinesTest::toUtf8WithinLimit() {
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, fits);
    const QLocale locale = german;
    QCOMPARE(TextLines::toUtf8(bytes, fits, locale), ReferenceText::decode(bytes, locale).toUtf8());
    QCOMPARE(TextLines::toUtf8(bytes, fits - 1, locale), std::optional<QByteArray>());
}

// Long texts are converted in blocks of 1 MiB; a character cut by a block's end would come
// out damaged.
void TextLinesTest::longTextConvertsAsAWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    const qsizetype block = 1 << 20;
    const QString smile = u"\U0001F600"_qs;
    const QString unitsBefore(block / 2 - 1, u'a'); // the smile's surrogates straddle the end
    QTest::newRow("UTF-16 LE") << utf16WithMark(QStringConverter::Utf16LE, unitsBefore + smile);
    QTest::newRow("UTF-16 BE") << utf16WithMark(QStringConverter::Utf16BE, unitsBefore + smile);
    QTest::newRow("damaged UTF-8")
        << "\xEF\xBB\xBF\xFF" + QByteArray(block - 2, 'a') + "\xE2\x82\xAC";
    QTest::newRow("mark at a block's start")
        << utf16WithMark(QStringConverter::Utf16LE, QString(block / 2, u'a') + u"\uFEFFb"_qs);
    QTest::newRow("cp1252") << QByteArray(block + 5, '\xE9');
}

void TextLinesTest::longTextConvertsAsAWhole() {
    QFETCH(QByteArray, bytes);
    const std::optional<QByteArray> utf8 = TextLines::toUtf8(bytes, 1 << 24, german);
    QVERIFY(utf8);
    QVERIFY(*utf8 == ReferenceText::decode(bytes, german).toUtf8());
}

void TextLinesTest::utf8Validity_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text"); // read without a mark under an English locale

    // The smallest and largest code point of each length, and those beside the surrogates.
    for (const char* bytes :
         {"Caf\xC2\x80", "Caf\xDF\xBF", "Caf\xE0\xA0\x80", "Caf\xED\x9F\xBF", "Caf\xEE\x80\x80",
          "Caf\xEF\xBF\xBF", "Caf\xF0\x90\x80\x80", "Caf\xF4\x8F\xBF\xBF"}) {
        const QString text = QString::fromUtf8(bytes);
        QTest::addRow("U+%04X", text.sliced(3).toUcs4().constFirst())
            << QByteArray(bytes) << true << text;
    }
    // A file that holds any of these is not UTF-8 and is read in the code page.
    QTest::newRow("overlong two bytes")
        << QByteArray("Caf\xC0\xAF") << false << QStringLiteral("Caf\u00C0\u00AF");
    QTest::newRow("overlong two bytes, largest")
        << QByteArray("Caf\xC1\xBF") << false << QStringLiteral("Caf\u00C1\u00BF");
    QTest::newRow("overlong three bytes")
        << QByteArray("Caf\xE0\x80\xAF") << false << QStringLiteral("Caf\u00E0\u20AC\u00AF");
    QTest::newRow("overlong three bytes, largest")
        << QByteArray("Caf\xE0\x9F\xBF") << false << QStringLiteral("Caf\u00E0\u0178\u00BF");
    QTest::newRow("overlong four bytes") << QByteArray("Caf\xF0\x80\x80\xAF") << false
                                         << QStringLiteral("Caf\u00F0\u20AC\u20AC\u00AF");
    QTest::newRow("overlong four bytes, largest") << QByteArray("Caf\xF0\x8F\xBF\xBF") << false
                                                  << QStringLiteral("Caf\u00F0\u008F\u00BF\u00BF");
    QTest::newRow("first surrogate")
        << QByteArray("Caf\xED\xA0\x80") << false << QStringLiteral("Caf\u00ED\u00A0\u20AC");
    QTest::newRow("last surrogate")
        << QByteArray("Caf\xED\xBF\xBF") << false << QStringLiteral("Caf\u00ED\u00BF\u00BF");
    QTest::newRow("U+110000") << QByteArray("Caf\xF4\x90\x80\x80") << false
                              << QStringLiteral("Caf\u00F4\u0090\u20AC\u20AC");
    QTest::newRow("lead byte past U+10FFFF") << QByteArray("Caf\xF5\x80\x80\x80") << false
                                             << QStringLiteral("Caf\u00F5\u20AC\u20AC\u20AC");
}

// Whether bytes count as UTF-8 decides how a file without a mark is read, both as text and
// as the UTF-8 the catalogue keeps.
void TextLinesTest::utf8Validity() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    QCOMPARE(TextLines::isValidUtf8(bytes), valid);
    QCOMPARE(ReferenceText::decode(bytes, usEnglish), text);
    QCOMPARE(TextLines::toUtf8(bytes, usEnglish), text.toUtf8());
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

    QCOMPARE(ReferenceText::lines(text), lines);
    const std::vector<TextLines::Span> spans =
        TextLines::splitSpans(QByteArrayView(text.toLatin1()));
    QCOMPARE(qsizetype(spans.size()), starts.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        QCOMPARE(spans[i].start, starts[qsizetype(i)]);
        QCOMPARE(spans[i].length, lines[qsizetype(i)].size());
    }
}

namespace {

// Lines of random characters of one to four bytes, or of ASCII only, with every kind of
// line break, about `bytes` long: the two-byte ones often enough that a character
// straddles most sixteen-byte steps of the check.
QByteArray randomLines(qsizetype bytes, quint32 seed, bool asciiOnly) {
    static const char* const characters[] = {"a",
                                             "Z",
                                             "7",
                                             ";",
                                             " ",
                                             "\xC5\xBE",
                                             "\xD0\xB6",
                                             "\xC2\x80",
                                             "\xDF\xBF",
                                             "\xE2\x82\xAC",
                                             "\xEF\xBF\xBD",
                                             "\xF0\x9F\x8D\x8E"};
    static const char* const breaks[] = {"\r\n", "\n", "\r"};
    std::mt19937 random(seed);
    QByteArray text;
    text.reserve(bytes + 64);
    while (text.size() < bytes) {
        const int length = int(random() % 90);
        for (int i = 0; i < length; ++i)
            text += characters[random() % (asciiOnly ? 5 : std::size(characters))];
        text += breaks[random() % 3];
    }
    return text;
}

} // namespace

void TextLinesTest::linesOfUtf8AsInTwoSteps_data() {
    QTest::addColumn<QByteArray>("bytes");
    constexpr qsizetype large = 1100 * 1024; // split on both cores
    const QByteArray mark("\xEF\xBB\xBF");
    QTest::newRow("ASCII, marked") << mark + randomLines(large, 1, true);
    QTest::newRow("every length, marked") << mark + randomLines(large, 2, false);
    QTest::newRow("every length, no mark") << randomLines(large, 3, false);
    QTest::newRow("every length, small") << mark + randomLines(3000, 4, false);
    QTest::newRow("two marks") << mark + mark + randomLines(large, 5, false);
    QTest::newRow("a NUL") << mark + randomLines(large, 6, false) + '\0' + "x";
    QTest::newRow("ends in a lead byte") << mark + randomLines(large, 7, false) + "\xC5";
    QTest::newRow("ends in a line break") << mark + randomLines(large, 8, false) + "\r\n";
    // Damage at each place of a sixteen-byte step, in ASCII and after two-byte letters.
    const QByteArray ascii = randomLines(large, 9, true);
    const QByteArray letters = QByteArray("\xC5\xBE").repeated(large / 2);
    const QList<std::pair<const char*, QByteArray>> damage{{"lone continuation", "\x80"},
                                                           {"lead then ASCII", "\xC5"
                                                                               "a"},
                                                           {"lead then lead", "\xC5\xC5\xBE"},
                                                           {"overlong C0", "\xC0\xAF"},
                                                           {"overlong C1", "\xC1\xBF"},
                                                           {"surrogate", "\xED\xA0\x80"},
                                                           {"beyond Unicode", "\xF5\x80\x80\x80"},
                                                           {"cut three bytes", "\xE2\x82"
                                                                               "a"}};
    for (const auto& [name, bad] : damage)
        for (int offset = 0; offset < 18; offset += 3) {
            QTest::addRow("%s at %d, in ASCII", name, offset)
                << mark + ascii.first(large / 2 + offset) + bad + ascii.sliced(large / 2 + offset);
            QTest::addRow("%s at %d, in letters", name, offset)
                << mark + letters.first(2 * (large / 4) + 2 * offset) + bad +
                       letters.sliced(2 * (large / 4) + 2 * offset);
        }
}

// A text that is UTF-8 already is checked and split in one pass over its bytes: it must
// give what converting it, then splitting it, gives, for good bytes and damaged ones.
void TextLinesTest::linesOfUtf8AsInTwoSteps() {
    QFETCH(QByteArray, bytes);
    const qsizetype room = 3 * bytes.size(); // damaged bytes become three each
    const std::optional<QByteArray> text = TextLines::toUtf8(bytes, room, usEnglish);
    QVERIFY(text);
    const std::optional<TextLines::Utf8Lines> lines =
        TextLines::toUtf8Lines(bytes, room, usEnglish);
    QVERIFY(lines);
    QVERIFY(lines->text == *text);
    const std::vector<TextLines::Span> spans = TextLines::splitSpans(QByteArrayView(*text));
    QCOMPARE(lines->lines.size(), spans.size());
    for (size_t i = 0; i < spans.size(); ++i)
        if (lines->lines[i].start != spans[i].start || lines->lines[i].length != spans[i].length)
            QFAIL(qPrintable(QStringLiteral("line %1").arg(i)));
    QVERIFY(!TextLines::toUtf8Lines(bytes, text->size() - 1, usEnglish)); // too large
}

void TextLinesTest::writeFileWritesUtf8WithMark() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("list.txt");
    writeBytes(path, QByteArray(500, 'x'));

    const QString text = u"Яблоко;52\r\nApple;52"_qs;
    const TextLines::WriteResult result = TextLines::writeUtf8File(path, text.toUtf8());
    QVERIFY2(result.ok(), qPrintable(result.error));
    // The old, longer content is gone entirely, not overwritten at the start.
    QCOMPARE(readBytes(path), QByteArray("\xEF\xBB\xBF") + text.toUtf8());

    const FileIO::ReadResult read = FileIO::readFile(path, 1 << 20);
    QVERIFY(read.ok());
    QCOMPARE(ReferenceText::decode(read.bytes, russian), text);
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

    const TextLines::WriteResult result = TextLines::writeUtf8File(path, QByteArrayView("new"));
    if (readOnlyFolder)
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!result.ok());
    QVERIFY(!result.error.isEmpty());
    if (readOnlyFolder)
        QCOMPARE(readBytes(path), old);
    else
        QVERIFY(!QFile::exists(path));
}

void TextLinesTest::readFileOfMissingFile() {
    QTemporaryDir dir;
    const FileIO::ReadResult read = FileIO::readFile(dir.filePath("none.txt"), 1 << 20);
    QCOMPARE(read.problem, FileIO::ReadResult::Problem::CannotOpen);
    QVERIFY(read.bytes.isEmpty());
    QVERIFY(!read.reason.isEmpty());
}

// The size is known before anything is read: a file over the limit costs no memory.
void TextLinesTest::readFileRefusesLargeFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.txt");
    writeBytes(path, QByteArray(1001, 'x'));
    QCOMPARE(FileIO::readFile(path, 1001).bytes.size(), 1001);
    const FileIO::ReadResult read = FileIO::readFile(path, 1000);
    QCOMPARE(read.problem, FileIO::ReadResult::Problem::TooLarge);
    QVERIFY(read.bytes.isEmpty());
    QCOMPARE(read.message(path), path + " is too large");
}

// Files of megabytes are read into room made for them: at the size where that begins,
// and at sizes that fill no whole number of pages.
void TextLinesTest::readFileReadsEveryByte_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("just under 2 MiB") << qsizetype((2 << 20) - 1);
    QTest::newRow("2 MiB") << qsizetype(2 << 20);
    QTest::newRow("5 MiB and 3 bytes") << qsizetype((5 << 20) + 3);
}

void TextLinesTest::readFileReadsEveryByte() {
    QFETCH(qsizetype, size);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7919) >> 3);
    QTemporaryDir dir;
    const QString path = dir.filePath("large.txt");
    writeBytes(path, bytes);
    const FileIO::ReadResult read = FileIO::readFile(path, 64 << 20);
    QCOMPARE(read.problem, FileIO::ReadResult::Problem::None);
    QCOMPARE(read.bytes.size(), size);
    QVERIFY(read.bytes == bytes);
}

// A device that fails partway (a full disk) leaves the earlier file whole and says why.
void TextLinesTest::failedWriteMidwayKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("menu.cal");
    writeBytes(path, "earlier");
    const FileIO::WriteResult written = FileIO::writeAtomically(path, [](QIODevice& file) {
        file.write(QByteArray(100000, 'x'));
        return false;
    });
    QVERIFY(!written.ok());
    QCOMPARE(readBytes(path), QByteArray("earlier"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("menu.cal"));
}

namespace {

// Writes to any file past `bytes` fail, as they do on a disk that is full by then (with
// "File too large" rather than "No space left on device"); syncing still works. No root is
// needed, unlike for a small file system of its own.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        ignored_ = std::signal(SIGXFSZ, SIG_IGN); // the error, not the signal, reports it
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, ignored_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*ignored_)(int) = SIG_DFL;
};

} // namespace

// The writer's 6,000 bytes all fit in the file's buffer, so each of its writes succeeds;
// the disk turns out to be full only when the buffer goes out. That must fail the save and
// keep the old file, though the writer saw no error.
void TextLinesTest::failedLastBufferedWriteIsNoSave() {
    QTemporaryDir dir;
    const QString path = dir.filePath("menu.cal");
    writeBytes(path, "earlier");
    std::optional<FileSizeLimit> full;
    const FileIO::WriteResult written = FileIO::writeAtomically(path, [&full](QIODevice& file) {
        const bool wrote = file.write(QByteArray(6000, 'x')) == 6000;
        full.emplace(4096);
        return wrote;
    });
    full.reset();
    QVERIFY(!written.ok());
    QCOMPARE(written.error, QString("File too large")); // the system's reason, not "Unknown error"
    QCOMPARE(readBytes(path), QByteArray("earlier"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("menu.cal"));
}

QTEST_MAIN(TextLinesTest)
#include "tst_textlines.moc"
