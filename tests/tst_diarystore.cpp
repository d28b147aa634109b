// The diary's store through its file: each schema brought up to today's, the connection as
// durable as promised, a failed change taking nothing with it, a problem told apart from
// another, and recipes of one name.
#include "diary/DiaryStore.h"
#include "support/Bytes.h"
#include "support/UnwritableFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <unistd.h>

namespace {

const QDate day(2026, 12, 16);

// Another connection to the file, as another program opens it.
struct Other {
    QSqlDatabase db;
    explicit Other(const QString& path, const char* name = "other") {
        db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        if (!db.open())
            qWarning("the other connection could not open the diary");
    }
    ~Other() {
        const QString name = db.connectionName();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    QVariant value(const QString& sql) {
        QSqlQuery query(db);
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }
    bool exec(const QString& sql) { return QSqlQuery(db).exec(sql); }
};

DiaryStore::Row row(const QString& name, double kcal, std::optional<double> protein = 1.5) {
    return {{name, "100 g", QString::number(kcal), "100", QString::number(kcal)},
            protein,
            2.5,
            std::nullopt};
}

QStringList namesOf(const std::vector<DiaryStore::Row>& rows) {
    QStringList names;
    for (const DiaryStore::Row& kept : rows)
        names.append(kept.cells.value(0));
    return names;
}

// The store's own connection: the one whose file is the diary's.
QSqlDatabase connectionOf(const QString& path) {
    for (const QString& name : QSqlDatabase::connectionNames())
        if (QSqlDatabase db = QSqlDatabase::database(name, false); db.databaseName() == path)
            return db;
    return {};
}

} // namespace

class DiaryStoreTest : public QObject {
    Q_OBJECT

private slots:
    void everyOlderSchemaIsBroughtUp_data();
    void everyOlderSchemaIsBroughtUp();
    void schemaTwoTextsBecomeNumbers();
    void aDamagedSchemaTwoDiaryIsMendedIntoNumbers();
    void aDiaryDamagedWhileAnotherProgramHoldsItKeepsItsLog();
    void aDayKeptInOneLanguageReadsInAnother_data();
    void aDayKeptInOneLanguageReadsInAnother();
    void theConnectionIsAsDurableAsPromised();
    void aFailedChangeTakesNothingWithItAndTheNextIsKept();
    void anEmptyListForgetsTheDay();
    void eachProblemIsToldApart_data();
    void eachProblemIsToldApart();
    void recipesOfOneNameAndEnergy();
    void aDayKeepsItsMark();
};

void DiaryStoreTest::everyOlderSchemaIsBroughtUp_data() {
    QTest::addColumn<QString>("start");
    QTest::newRow("no file") << "none";
    QTest::newRow("an empty file") << "empty";
    QTest::newRow("schema 1, as the first diaries were written") << "schema 1";
    QTest::newRow("schema 2, with recipes and rows as text") << "schema 2";
}

// The schema today's program writes, from nothing or from an older diary whose days, rows,
// unknown nutrients and weights all come through; recipes can then be kept.
void DiaryStoreTest::everyOlderSchemaIsBroughtUp() {
    QFETCH(QString, start);
    QTemporaryDir dir;
    const QString path = dir.filePath("diary.sqlite");
    if (start == "empty")
        writeBytes(path, QByteArray());
    if (start.startsWith("schema"))
        QVERIFY(QFile::copy(TEST_DATA_DIR "/diary-schema" + start.right(1) + ".sqlite", path));
    {
        DiaryStore store;
        QVERIFY(store.open(path).ok());
        QVERIFY(store.keepRecipe({0, 1, "Soup", 40, 500, {row("Water", 0)}}).ok());
        if (start == "schema 1") {
            const std::vector<DiaryStore::Row> rows = store.rowsOf(QDate(2026, 12, 14), 1);
            QCOMPARE(namesOf(rows), (QStringList{"Bread", "Мёд"}));
            QCOMPARE(rows[0].cells, (QStringList{"Bread", "200 g", "250", "200", "500"}));
            QCOMPARE(rows[0].protein, std::optional<double>(9));
            QCOMPARE(rows[1].protein, std::optional<double>());
            QCOMPARE(store.rowsOf(QDate(2026, 12, 15), 1).front().cells.value(0), QString("Sūris"));
            QCOMPARE(store.weights(QDate(2026, 12, 14), QDate(2026, 12, 14)).front().kg, 80.5);
            const std::vector<DiaryStore::Day> days =
                store.days(QDate(2026, 12, 14), QDate(2026, 12, 15));
            QCOMPARE(days.size(), size_t(2));
            QCOMPARE(days[0].kcal, 850.0);
            QCOMPARE(days[1].rows, 1);
        }
    }
    Other other(path);
    QCOMPARE(other.value("PRAGMA user_version").toInt(), DiaryStore::schemaVersion);
    QCOMPARE(other.value("SELECT count(*) FROM recipes").toInt(), start == "schema 2" ? 2 : 1);
    for (const char* table : {"day_rows", "recipe_rows"}) {
        QCOMPARE(other
                     .value(QString("SELECT count(*) FROM pragma_table_info('%1') WHERE name = "
                                    "'weight_shown'")
                                .arg(table))
                     .toInt(),
                 0);
        QCOMPARE(other
                     .value(QString("SELECT type FROM pragma_table_info('%1') WHERE name = "
                                    "'grams'")
                                .arg(table))
                     .toString(),
                 QString("REAL"));
    }
}

// Schema 2 kept the figures as the list showed them, a decimal comma too, and the weight in
// the words of the language then shown: the figures are numbers now, none where a cell was
// empty, and the weight is told in the words of the language that reads it.
void DiaryStoreTest::schemaTwoTextsBecomeNumbers() {
    QTemporaryDir dir;
    const QString path = dir.filePath("diary.sqlite");
    QVERIFY(QFile::copy(TEST_DATA_DIR "/diary-schema2.sqlite", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    DiaryStore store;
    QVERIFY(store.open(path).ok());
    const QDate first(2026, 12, 20);
    QCOMPARE(store.rowsOf(first, 1)[0].cells,
             (QStringList{"Гречка", "1 kg 200 g", "92.5", "1200", "1110"}));
    QCOMPARE(store.rowsOf(first, 2)[0].cells.value(1), QString("1 кг 200 г"));
    QCOMPARE(store.rowsOf(first, 1)[1].protein, std::optional<double>(25));
    QCOMPARE(store.rowsOf(first.addDays(1), 1)[0].cells, (QStringList{"Pear", "", "57", "", "0"}));
    QCOMPARE(store.rowsOf(first.addDays(1), 1)[0].protein, std::optional<double>());
    const std::vector<DiaryStore::Day> days = store.days(first, first.addDays(1));
    QCOMPARE(days.size(), size_t(2));
    QCOMPARE(days[0].kcal, 2110.0);
    QCOMPARE(days[1].rows, 2);
    QCOMPARE(store.weights(first, first).front().kg, 79.5);
    const std::optional<DiaryStore::Recipe> soup = store.recipeFor(2, "Суп", 36.5);
    QVERIFY(soup);
    QCOMPARE(soup->cookedGrams, 800.0);
    QCOMPARE(soup->ingredients.size(), size_t(2));
    QCOMPARE(soup->ingredients[1].cells, (QStringList{"Картофель", "300 г", "77", "300", "231"}));
    Other other(path);
    QCOMPARE(
        other.value("SELECT typeof(kcal_per_100g) FROM day_rows WHERE name = 'Гречка'").toString(),
        QString("real"));
    QCOMPARE(other.value("SELECT kcal_per_100g FROM day_rows WHERE name = 'Гречка'").toDouble(),
             92.5);
    QCOMPARE(other.value("SELECT typeof(grams) FROM day_rows WHERE name = 'Pear'").toString(),
             QString("null"));
}

// A schema-2 diary damaged where its days lie (the table's page, the second of the file):
// mended before it is brought up, its rows still come through as numbers.
void DiaryStoreTest::aDamagedSchemaTwoDiaryIsMendedIntoNumbers() {
    QTemporaryDir dir;
    const QString path = dir.filePath("diary.sqlite");
    QByteArray bytes = readBytes(TEST_DATA_DIR "/diary-schema2.sqlite");
    bytes.replace(4096, 100, QByteArray(100, '\xFF'));
    writeBytes(path, bytes);
    DiaryStore store;
    const DiaryStore::Opened opened = store.open(path);
    QVERIFY2(opened.ok(), qPrintable(opened.reason));
    QVERIFY(!opened.damagedCopy.isEmpty());
    const QDate first(2026, 12, 20);
    QCOMPARE(opened.daysCut, (std::vector<QDate>{first, first.addDays(1)}));
    QCOMPARE(store.rowsOf(first, 1)[0].cells,
             (QStringList{"Гречка", "1 kg 200 g", "92.5", "1200", "1110"}));
    QCOMPARE(store.days(first, first).front().kcal, 2110.0);
    QCOMPARE(store.recipeFor(2, "Суп", 36.5)->ingredients[1].cells.value(2), QString("77"));
}

// Another program holds the diary open, its last change still in the log beside the file and
// not yet in the file itself, when a page of the file is found damaged: the damaged copy is
// kept with its log, and the mended diary holds that change.
void DiaryStoreTest::aDiaryDamagedWhileAnotherProgramHoldsItKeepsItsLog() {
    QTemporaryDir dir;
    const QString path = dir.filePath("diary.sqlite");
    {
        DiaryStore made;
        QVERIFY(made.open(path).ok());
        QVERIFY(made.keepDay(day, 2000, {row("Bread", 250)}).ok());
    }
    Other other(path, "holder"); // held open until the store has closed
    QCOMPARE(other.value("PRAGMA journal_mode").toString(), QString("wal"));
    QVERIFY(other.exec("INSERT INTO weights VALUES ('2026-12-16', 71.5)"));
    QVERIFY(QFileInfo(path + "-wal").size() > 0);
    const qint64 pageSize = other.value("PRAGMA page_size").toLongLong();
    const qint64 daysPage =
        other.value("SELECT rootpage FROM sqlite_master WHERE name = 'days'").toLongLong();
    QVERIFY(pageSize > 0 && daysPage > 1);
    {
        QFile file(path); // the days' page damaged in place, as the other program holds it
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek((daysPage - 1) * pageSize));
        QCOMPARE(file.write(QByteArray(100, '\xFF')), qint64(100));
    }
    DiaryStore store;
    const DiaryStore::Opened opened = store.open(path);
    QVERIFY2(opened.ok(), qPrintable(opened.reason));
    QVERIFY(!opened.damagedCopy.isEmpty());
    QVERIFY(QFileInfo(opened.damagedCopy + "-wal").size() > 0);
    const std::vector<DiaryStore::Weight> weights = store.weights(day, day);
    QCOMPARE(weights.size(), size_t(1));
    QCOMPARE(weights.front().kg, 71.5);
}

void DiaryStoreTest::aDayKeptInOneLanguageReadsInAnother_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("weight");
    QTest::newRow("English") << 1 << "1 kg 200 g";
    QTest::newRow("Russian") << 2 << "1 кг 200 г";
    QTest::newRow("Lithuanian") << 3 << "1 kg 200 g";
}

// A day kept while the window was in Russian, read in each language: the weight in that
// language's words, the figures as numbers, whichever decimal sign they were shown with.
void DiaryStoreTest::aDayKeptInOneLanguageReadsInAnother() {
    QFETCH(int, language);
    QFETCH(QString, weight);
    QTemporaryDir dir;
    DiaryStore store;
    QVERIFY(store.open(dir.filePath("diary.sqlite")).ok());
    const QDate day(2026, 12, 16);
    QVERIFY(
        store.keepDay(day, 2000, {{{"Гречка", "1 кг 200 г", "92,5", "1200", "1110"}, 3.4, 0.6, 20}})
            .ok());
    QCOMPARE(store.rowsOf(day, language).front().cells,
             (QStringList{"Гречка", weight, "92.5", "1200", "1110"}));
    QCOMPARE(store.days(day, day).front().kcal, 1110.0);
}

// Each change is synced before it returns, behind a log that a crash cannot tear: the
// connection's own settings say so, and a second program waits for it a moment before it is
// told the file is in use.
void DiaryStoreTest::theConnectionIsAsDurableAsPromised() {
    QTemporaryDir dir;
    const QString path = dir.filePath("diary.sqlite");
    DiaryStore store;
    QVERIFY(store.open(path).ok());
    QSqlDatabase db = connectionOf(path);
    QVERIFY(db.isValid());
    QSqlQuery query(db);
    QVERIFY(query.exec("PRAGMA journal_mode") && query.next());
    QCOMPARE(query.value(0).toString(), QString("wal"));
    QVERIFY(query.exec("PRAGMA synchronous") && query.next());
    QCOMPARE(query.value(0).toInt(), 2); // FULL
    QVERIFY(query.exec("PRAGMA busy_timeout") && query.next());
    QVERIFY(query.value(0).toInt() >= 100);
}

// A change that fails halfway, its first statements done: the whole transaction goes back,
// so the day is as it was, the reason is the failing statement's own, and the next change is
// kept as if nothing had happened.
void DiaryStoreTest::aFailedChangeTakesNothingWithItAndTheNextIsKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath("diary.sqlite");
    DiaryStore store;
    QVERIFY(store.open(path).ok());
    QVERIFY(store.keepDay(day, 2000, {row("Bread", 250)}).ok());
    {
        Other other(path);
        QVERIFY(other.exec("CREATE TRIGGER poison BEFORE INSERT ON day_rows WHEN NEW.name = "
                           "'Poison' BEGIN SELECT RAISE(ABORT, 'no poison here'); END"));
    }
    const FileIO::WriteResult failed =
        store.keepDay(day, 2000, {row("Cheese", 400), row("Poison", 1)});
    QVERIFY(!failed.ok());
    QVERIFY2(failed.error.contains("no poison here"), qPrintable(failed.error));
    QCOMPARE(namesOf(store.rowsOf(day, 1)), QStringList("Bread"));
    QCOMPARE(store.days(day, day).front().kcal, 250.0);
    QVERIFY(store.keepDay(day, 2000, {row("Bread", 250), row("Cheese", 400)}).ok());
    QCOMPARE(namesOf(store.rowsOf(day, 1)), (QStringList{"Bread", "Cheese"}));
    QCOMPARE(store.days(day, day).front().kcal, 650.0);
    QVERIFY(store.recordWeight(day, 70).ok());
}

// A day whose list was emptied is no day of the diary: no rows, no day of no energy in the
// range, and the latest day the one before it.
void DiaryStoreTest::anEmptyListForgetsTheDay() {
    QTemporaryDir dir;
    DiaryStore store;
    QVERIFY(store.open(dir.filePath("diary.sqlite")).ok());
    QVERIFY(store.keepDay(day.addDays(-1), 2000, {row("Cheese", 400)}).ok());
    QVERIFY(store.keepDay(day, 2000, {row("Bread", 250)}).ok());
    QVERIFY(store.keepDay(day, 2000, {}).ok());
    QVERIFY(store.rowsOf(day, 1).empty());
    const std::vector<DiaryStore::Day> days = store.days(day.addDays(-1), day);
    QCOMPARE(days.size(), size_t(1));
    QCOMPARE(days.front().date, day.addDays(-1));
    QCOMPARE(store.lastDay(), std::optional<QDate>(day.addDays(-1)));
}

void DiaryStoreTest::eachProblemIsToldApart_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("problem");
    QTest::addColumn<bool>("mayPass");
    QTest::newRow("another program's file")
        << "garbage" << int(DiaryStore::Problem::Unreadable) << false;
    QTest::newRow("a newer diary") << "newer" << int(DiaryStore::Problem::Newer) << false;
    QTest::newRow("held by another program") << "held" << int(DiaryStore::Problem::Locked) << true;
    QTest::newRow("a file that cannot be written")
        << "read-only" << int(DiaryStore::Problem::ReadOnly) << true;
    QTest::newRow("no diary yet, in a folder that cannot be written")
        << "no diary" << int(DiaryStore::Problem::ReadOnly) << true;
}

// Each problem has its own kind, and the file is left as it was; where there was none, none is
// made.
void DiaryStoreTest::eachProblemIsToldApart() {
    QFETCH(QString, what);
    QFETCH(int, problem);
    QFETCH(bool, mayPass);
    QTemporaryDir dir;
    const QString path = dir.filePath("diary.sqlite");
    if (what != "no diary") {
        DiaryStore made;
        QVERIFY(made.open(path).ok());
        QVERIFY(made.keepDay(day, 2000, {row("Bread", 250)}).ok());
    }
    std::optional<Other> other;
    std::optional<UnwritableFolder> asAnotherUser;
    if (what == "garbage") {
        writeBytes(path, QByteArray(8192, 'x'));
    } else if (what == "newer") {
        Other(path).exec(QString("PRAGMA user_version = %1").arg(DiaryStore::schemaVersion + 1));
    } else if (what == "held") {
        other.emplace(path);
        QVERIFY(other->exec("BEGIN EXCLUSIVE"));
    } else if (what == "no diary") {
        asAnotherUser.emplace(dir.path());
    } else {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
        if (::geteuid() == 0)
            asAnotherUser.emplace(dir.path());
    }
    const QByteArray before = readBytes(path);
    DiaryStore store;
    const DiaryStore::Opened opened = store.open(path);
    QCOMPARE(int(opened.problem), problem);
    QCOMPARE(opened.mayPass(), mayPass);
    QVERIFY(!opened.reason.isEmpty());
    QVERIFY(!store.isOpen());
    QVERIFY(!store.keepDay(day, 2000, {row("Cheese", 400)}).ok());
    QCOMPARE(readBytes(path), before);
    QCOMPARE(QFile::exists(path), what != "no diary");
}

// Two recipes kept under one name and energy, as two foods of the catalogue may be: the one
// kept last is the food's; forgotten, the earlier one is again.
void DiaryStoreTest::recipesOfOneNameAndEnergy() {
    QTemporaryDir dir;
    DiaryStore store;
    QVERIFY(store.open(dir.filePath("diary.sqlite")).ok());
    const DiaryStore::KeptRecipe first =
        store.keepRecipe({0, 1, "Soup", 40, 500, {row("Water", 0), row("Lentils", 116)}});
    const DiaryStore::KeptRecipe second =
        store.keepRecipe({0, 1, "Soup", 40, 800, {row("Beet", 43)}});
    QVERIFY(first.ok() && second.ok() && first.id > 0 && first.id != second.id);
    std::optional<DiaryStore::Recipe> found = store.recipeFor(1, "Soup", 40);
    QVERIFY(found);
    QCOMPARE(found->id, second.id);
    QCOMPARE(found->cookedGrams, 800.0);
    QCOMPARE(namesOf(found->ingredients), QStringList("Beet"));
    QVERIFY(!store.recipeFor(2, "Soup", 40)); // another language's catalogue
    QVERIFY(!store.recipeFor(1, "Soup", 41));
    QVERIFY(store.forgetRecipe(second.id).ok());
    found = store.recipeFor(1, "Soup", 40);
    QVERIFY(found);
    QCOMPARE(namesOf(found->ingredients), (QStringList{"Water", "Lentils"}));
    QCOMPARE(found->ingredients[1].protein, std::optional<double>(1.5));
    QCOMPARE(found->ingredients[1].carbohydrate, std::optional<double>());
}

// A mark outlives the day's changes; a day marked fasting is kept without rows, at 0 kcal and
// its need, and a day with no rows goes once its mark does.
void DiaryStoreTest::aDayKeepsItsMark() {
    using MeasuredNeed::Mark;
    QTemporaryDir dir;
    DiaryStore store;
    QVERIFY(store.open(dir.filePath("diary.sqlite")).ok());
    const QDate day(2026, 12, 10);
    const QDate fast = day.addDays(1);
    QVERIFY(store.keepDay(day, 2000, {row("Bread", 250)}).ok());
    QVERIFY(store.markDay(day, Mark::LoggedInPart, 2000).ok());
    QVERIFY(store.keepDay(day, 2000, {row("Bread", 250), row("Cheese", 400)}).ok());
    QVERIFY(store.markDay(fast, Mark::Fasting, 2100).ok());
    std::vector<DiaryStore::Day> days = store.days(day, fast);
    QCOMPARE(days.size(), size_t(2));
    QCOMPARE(days[0].mark, Mark::LoggedInPart);
    QCOMPARE(days[0].kcal, 650.0);
    QCOMPARE(days[1].mark, Mark::Fasting);
    QCOMPARE(days[1].kcal, 0.0);
    QCOMPARE(days[1].need, 2100.0);
    QVERIFY(store.keepDay(fast, 2100, {}).ok()); // the empty list of a fasting day
    QCOMPARE(store.days(fast, fast).size(), size_t(1));
    QVERIFY(store.markDay(fast, Mark::NotMarked, 2100).ok());
    QVERIFY(store.days(fast, fast).empty());
    QVERIFY(store.markDay(day, Mark::NotMarked, 2000).ok());
    QCOMPARE(store.days(day, day).front().rows, 2);                         // a day with rows stays
    QVERIFY(store.markDay(day.addDays(-1), Mark::LoggedInFull, 2000).ok()); // no day: no mark
    QVERIFY(store.days(day.addDays(-1), day.addDays(-1)).empty());
}

QTEST_GUILESS_MAIN(DiaryStoreTest)
#include "tst_diarystore.moc"
