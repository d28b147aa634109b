/*
 * Keeps the diary in one SQLite file: days with their rows, weights, recipes and the portions of
 * foods. open() connects, checks and migrates the file, and hands a damaged one to salvage(),
 * which copies what is readable into a new file and opens that. Changes to the content go through
 * run(), which wraps a Batch of statements in one transaction, while reads make their own queries
 * and give nothing when the diary is not open. Rows are stored as numbers and turned back into the
 * day list's texts, in the language asked for, as they are read.
 */
#include "DiaryStore.h"

#include "form/GridColumns.h"
#include "intake/IntakeRules.h"
#include "platform/NumberText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <atomic>
#include <map>

namespace {

// Year first and fixed width, so that text order is date order. BETWEEN, ORDER BY and max(day) on
// the stored keys rely on it.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

QString dayKey(QDate date) {
    return date.toString(dateFormat);
}

// An invalid QVariant is bound as NULL, which keeps an unknown figure apart from a real 0.
QVariant orNull(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

// A name is text, an empty one too: the column takes no NULL, and a null string would be
// bound as one and fail the whole day.
QVariant nameText(const QString& cell) {
    return cell.isNull() ? QVariant(QStringLiteral("")) : QVariant(cell);
}

// A figure as the list showed it, in either decimal sign; none where it is no number.
QVariant figureOf(const QString& cell) {
    return orNull(NumberText::measure(cell.trimmed()));
}

std::optional<double> fromNullable(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// Each schema a step from the one before: the tables of version 1 from an empty file. The
// step to version 3 turns the rows' texts into numbers, and is made in code.
const std::vector<std::vector<const char*>> migrations = {
    {
        "CREATE TABLE days (day TEXT PRIMARY KEY, need REAL NOT NULL, kcal REAL NOT NULL, "
        "rows INTEGER NOT NULL)",
        "CREATE TABLE day_rows (day TEXT NOT NULL, position INTEGER NOT NULL, name TEXT NOT "
        "NULL, weight_shown TEXT NOT NULL, kcal_per_100g TEXT NOT NULL, grams TEXT NOT NULL, "
        "kcal TEXT NOT NULL, protein REAL, fat REAL, carbohydrate REAL, "
        "PRIMARY KEY (day, position)) WITHOUT ROWID",
        "CREATE TABLE weights (day TEXT PRIMARY KEY, kg REAL NOT NULL)",
    },
    {
        "CREATE TABLE recipes (id INTEGER PRIMARY KEY, language INTEGER NOT NULL, name TEXT NOT "
        "NULL, kcal_per_100g REAL NOT NULL, cooked_grams REAL NOT NULL)",
        "CREATE INDEX recipes_by_food ON recipes (language, name)",
        "CREATE TABLE recipe_rows (recipe INTEGER NOT NULL, position INTEGER NOT NULL, name "
        "TEXT NOT NULL, weight_shown TEXT NOT NULL, kcal_per_100g TEXT NOT NULL, grams TEXT NOT "
        "NULL, kcal TEXT NOT NULL, protein REAL, fat REAL, carbohydrate REAL, "
        "PRIMARY KEY (recipe, position)) WITHOUT ROWID",
    },
    {
        "CREATE TABLE portions (language INTEGER NOT NULL, food TEXT NOT NULL, measure TEXT NOT "
        "NULL, grams REAL NOT NULL, PRIMARY KEY (language, food, measure)) WITHOUT ROWID",
        "ALTER TABLE days ADD COLUMN mark INTEGER NOT NULL DEFAULT 0",
    },
};

// The rows of a day, or of a recipe, owned by the day's key or the recipe's id.
struct RowTable {
    const char* name;
    // The column that, together with the position, makes the primary key.
    const char* owner;
    const char* ownerType;
};
// Apart from the owner both tables have the same columns, so one INSERT of eleven values serves
// either.
const RowTable rowTables[] = {{"day_rows", "day", "TEXT"}, {"recipe_rows", "recipe", "INTEGER"}};

// The name is given apart from the table because the migration builds the new table under a
// passing name first. The INSERTs name no columns, so insertRow, copyRow and keepRowsAsNumbers
// depend on the order given here and have to change with it.
QString createRowTable(const RowTable& table, const QString& name) {
    return QStringLiteral("CREATE TABLE %1 (%2 %3 NOT NULL, position INTEGER NOT NULL, name TEXT "
                          "NOT NULL, kcal_per_100g REAL, grams REAL, kcal REAL, protein REAL, "
                          "fat REAL, carbohydrate REAL, portion_count REAL, portion TEXT, "
                          "PRIMARY KEY (%2, position)) WITHOUT ROWID")
        .arg(name, QLatin1String(table.owner), QLatin1String(table.ownerType));
}

// SQLite's result codes that tell the user something of their own (sqlite3.h).
enum SqliteCode { Busy = 5, Locked = 6, ReadOnly = 8, Corrupt = 11, Full = 13, CantOpen = 14 };

// A file that does not exist yet is judged by its folder, where it would have to be created.
bool writable(const QString& path) {
    const QFileInfo file(path);
    return file.exists() ? file.isWritable() : QFileInfo(file.absolutePath()).isWritable();
}

// What the user can be told of a failure: a file another program holds, one that cannot be
// written, a full disk, or one that cannot be read.
DiaryStore::Problem problemOf(const QSqlError& error, const QString& path) {
    using Problem = DiaryStore::Problem;
    // SQLite puts extended codes in the higher bits and the basic code in the low byte: 261, a
    // busy file under recovery, gives 261 & 0xFF = 5, which is Busy.
    switch (error.nativeErrorCode().toInt() & 0xFF) {
    case Busy:
    case Locked:
        return Problem::Locked;
    case ReadOnly:
        return Problem::ReadOnly;
    case Full:
        return Problem::NoSpace;
    case CantOpen:
        // SQLite gives this code for several causes, so the file system is asked whether missing
        // rights explain it.
        return writable(path) ? Problem::Unreadable : Problem::ReadOnly;
    default:
        // ReadOnly is told only of a file that exists and cannot be written; any other failure
        // that ends here is Unreadable.
        return writable(path) || !QFileInfo::exists(path) ? Problem::Unreadable : Problem::ReadOnly;
    }
}

DiaryStore::Opened refused(DiaryStore::Problem problem, const QString& reason) {
    DiaryStore::Opened opened;
    opened.problem = problem;
    opened.reason = reason;
    return opened;
}

} // namespace

// Statements run one after another on a connection, the first failure's reason kept.
class DiaryStore::Batch {
public:
    explicit Batch(const QSqlDatabase& db) : query_(db) {}

    // Binds the values to the question marks in order. One query serves all statements, so an
    // answer has to be read before the next call, which replaces it.
    bool exec(const QString& sql, const QVariantList& values = {}) {
        if (!query_.prepare(sql))
            return fail();
        for (const QVariant& value : values)
            query_.addBindValue(value);
        return query_.exec() || fail();
    }
    // The first value of the first row of an answer.
    QVariant first(const QString& sql) {
        // An invalid value comes back both when the statement fails and when the answer has no
        // row.
        return exec(sql) && query_.next() ? query_.value(0) : QVariant();
    }
    // The answer to the latest exec(), for reading its rows, the count of rows changed or the id
    // inserted.
    QSqlQuery& query() { return query_; }
    const QSqlError& error() const { return error_; }

private:
    // Returns false so that it can end a chain of ||. A later failure does not overwrite the first
    // reason, which is the one reported.
    bool fail() {
        if (!error_.isValid())
            error_ = query_.lastError();
        return false;
    }

    QSqlQuery query_;
    QSqlError error_;
};

DiaryStore::DiaryStore() {
    // Qt keeps connections by name for the whole process, so each store needs a name of its own.
    // salvage() has two further stores alive beside this one.
    static std::atomic<int> made{0};
    connection_ = QStringLiteral("diary-%1").arg(++made);
}

DiaryStore::~DiaryStore() {
    close();
}

void DiaryStore::close() {
    open_ = false;
    // close() also runs before the first open and again from the destructor, when there may be no
    // connection to remove.
    if (QSqlDatabase::contains(connection_)) {
        // The false keeps Qt from opening the connection just to close it. The temporary handle is
        // gone by the end of the statement, as removeDatabase() wants no handle left in use.
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

// The handle shares the store's connection and does not open it. It should not outlive the call
// that asked for it, since close() removes the connection.
QSqlDatabase DiaryStore::database() const {
    return QSqlDatabase::database(connection_, false);
}

// A file of another program fails its first read; one held by another process stays busy
// past the wait; one that cannot be written fails the first write, which is tried at once
// rather than at the first change of the day. A damaged file is set aside, and what can be
// read of it is kept in a new one.
DiaryStore::Opened DiaryStore::open(const QString& path) {
    // The connection's name is used again by connect(), so the earlier connection has to go first.
    close();
    path_ = path;
    bool damaged = false;
    const Opened opened = connect(damaged);
    // Looked at before ok(), because connect() returns an Opened without a problem when it finds
    // damage and tells of it through the flag alone.
    if (damaged)
        return salvage();
    if (opened.ok())
        open_ = true;
    else
        close();
    return opened;
}

DiaryStore::Opened DiaryStore::connect(bool& damaged) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    // In milliseconds: a statement waits this long for another connection's lock before it fails
    // as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=300"));
    const auto failed = [this](const QSqlError& error) {
        return refused(problemOf(error, path_), error.text());
    };
    if (!db.open())
        return failed(db.lastError());
    Batch batch(db);
    // SQLite does not read the file on opening it, so this is the first statement that shows
    // whether it is a database at all. A new file answers 0.
    const QVariant version = batch.first(QStringLiteral("PRAGMA user_version"));
    if (!version.isValid())
        return failed(batch.error());
    // Refused ahead of the first statement that writes, so a file of a later schema stays as it
    // was. The reason carries its version number.
    if (version.toInt() > schemaVersion)
        return refused(Problem::Newer, QString::number(version.toInt()));
    // Version 0 has no tables of the diary yet, so there is nothing to check. quick_check answers
    // with the single row "ok" when it finds nothing wrong, and with descriptions otherwise.
    if (version.toInt() > 0 &&
        batch.first(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) {
        damaged = true;
        return {};
    }
    // WAL is remembered in the file, while synchronous holds for this connection only and is set
    // at each opening. BEGIN IMMEDIATE asks for the write lock at once, so a held or
    // write-protected file shows itself here, and ROLLBACK lets go without a change.
    if (!batch.exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
        !batch.exec(QStringLiteral("PRAGMA synchronous=FULL")) ||
        !batch.exec(QStringLiteral("BEGIN IMMEDIATE")) || !batch.exec(QStringLiteral("ROLLBACK")))
        return failed(batch.error());
    if (version.toInt() < schemaVersion)
        if (const QSqlError migrated = migrate(version.toInt()); migrated.isValid())
            return failed(migrated);
    return {};
}

// The file's version is also the index of the first step it lacks: version 1 runs steps 1 and 2, a
// new file all three. They share one transaction, so a failure in the last step undoes the earlier
// ones too.
QSqlError DiaryStore::migrate(int from) {
    QSqlDatabase db = database();
    if (!db.transaction())
        return db.lastError();
    Batch batch(db);
    for (size_t step = size_t(from); step < migrations.size(); ++step) {
        bool made = true;
        // After a failure && skips the remaining statements, though the loop runs on.
        for (const char* statement : migrations[step])
            made = made && batch.exec(QString::fromLatin1(statement));
        // Step 2 leads to version 3. Its statements run first, then the rows of both tables are
        // rebuilt as numbers.
        if (!made || (step == 2 && !keepRowsAsNumbers(batch))) {
            db.rollback();
            return batch.error();
        }
    }
    if (!batch.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)) ||
        !db.commit()) {
        // A failed statement leaves its error in the batch, a failed commit in the connection. It
        // is copied before the rollback, which could put an error of its own there.
        const QSqlError failed = batch.error().isValid() ? batch.error() : db.lastError();
        db.rollback();
        return failed;
    }
    return {};
}

// One transaction: all of it is kept, or none, and the reason is the failing statement's.
FileIO::WriteResult DiaryStore::run(const std::function<bool(Batch&)>& work) {
    if (!open_)
        return FileIO::WriteResult::failure(QStringLiteral("The diary is not open"));
    QSqlDatabase db = database();
    if (!db.transaction())
        return FileIO::WriteResult::failure(db.lastError().text());
    Batch batch(db);
    // The work reports failure by returning false, and then no commit is tried. A commit that
    // fails takes the same way out through the rollback.
    if (work(batch) && db.commit())
        return {};
    const QString reason = batch.error().isValid() ? batch.error().text() : db.lastError().text();
    db.rollback();
    return FileIO::WriteResult::failure(reason);
}

// Replaces the whole day: its mark is read, its old rows and entry are deleted, and the new ones
// are written with a fresh total. In one transaction, a failure midway leaves the earlier day in
// place.
FileIO::WriteResult DiaryStore::keepDay(QDate date, double need, const std::vector<Row>& rows) {
    return run([&](Batch& batch) {
        const QString day = dayKey(date);
        // The mark lives in the entry deleted below and would be lost with it, so it is read
        // first. A day not yet kept has mark 0.
        int mark = 0;
        if (!batch.exec(QStringLiteral("SELECT mark FROM days WHERE day = ?"), {day}))
            return false;
        if (batch.query().next())
            mark = batch.query().value(0).toInt();
        if (!batch.exec(QStringLiteral("DELETE FROM day_rows WHERE day = ?"), {day}) ||
            !batch.exec(QStringLiteral("DELETE FROM days WHERE day = ?"), {day}))
            return false;
        // A day without rows stays deleted, which counts as success, unless it was marked as
        // fasting. Then it is kept with 0 kcal and 0 rows, so that it differs from a day nobody
        // filled in.
        if (rows.empty())
            return mark != int(MeasuredNeed::Mark::Fasting) ||
                   batch.exec(QStringLiteral("INSERT INTO days VALUES (?, ?, 0, 0, ?)"),
                              {day, need, mark});
        // The total is summed from the cells as shown, and a cell that is no number adds 0: "120",
        // "80.5" and an empty cell give 200.5 over 3 rows.
        double total = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!insertRow(batch, QStringLiteral("day_rows"), day, int(i), rows[i]))
                return false;
            total += NumberText::measure(rows[i].cells.value(DayColumn::RowKcal)).value_or(0);
        }
        return batch.exec(QStringLiteral("INSERT INTO days VALUES (?, ?, ?, ?, ?)"),
                          {day, need, total, int(rows.size()), mark});
    });
}

// Tries to change an existing day first and makes an entry only where there is none. The need is
// used for that new entry alone; an existing day keeps its own.
FileIO::WriteResult DiaryStore::markDay(QDate date, MeasuredNeed::Mark mark, double need) {
    return run([&](Batch& batch) {
        const QString day = dayKey(date);
        if (!batch.exec(QStringLiteral("UPDATE days SET mark = ? WHERE day = ?"), {int(mark), day}))
            return false;
        // The day exists and now has its new mark. An entry without rows is kept for its fasting
        // mark only, so it goes when the mark becomes another one; a day with rows stays.
        if (batch.query().numRowsAffected() > 0)
            return batch.exec(QStringLiteral("DELETE FROM days WHERE day = ? AND rows = 0 AND "
                                             "mark <> ?"),
                              {day, int(MeasuredNeed::Mark::Fasting)});
        // Without an entry only fasting is worth keeping. Any other mark on such a day succeeds
        // and writes nothing.
        return mark != MeasuredNeed::Mark::Fasting ||
               batch.exec(QStringLiteral("INSERT INTO days VALUES (?, ?, 0, 0, ?)"),
                          {day, need, int(mark)});
    });
}

bool DiaryStore::insertRow(Batch& batch, const QString& table, const QVariant& owner, int position,
                           const Row& row) {
    // The values follow the column order of createRowTable. The weight's words are left out, since
    // rowOf makes them again from the grams, and a portion is stored only along with its count, so
    // both are NULL or neither.
    return batch.exec(
        QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(table),
        {owner, position, nameText(row.cells.value(DayColumn::Name)),
         figureOf(row.cells.value(DayColumn::KcalPer100g)),
         figureOf(row.cells.value(DayColumn::Grams)), figureOf(row.cells.value(DayColumn::RowKcal)),
         orNull(row.protein), orNull(row.fat), orNull(row.carbohydrate), orNull(row.portionCount),
         row.portionCount ? QVariant(row.portion) : QVariant()});
}

bool DiaryStore::copyRow(Batch& to, const QString& table, const QVariant& owner, int position,
                         const QVariantList& values) {
    // Owner and position are followed by the nine values valuesOf gives, which fills the eleven
    // placeholders.
    return to.exec(
        QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(table),
        QVariantList{owner, position} + values);
}

// Schema 2 kept each row's figures as the list showed them, and its weight in the words of
// the language then shown: the figures become numbers, and the words go, made again from the
// grams whenever the row is read.
bool DiaryStore::keepRowsAsNumbers(Batch& batch) {
    for (const RowTable& table : rowTables) {
        const QString name = QLatin1String(table.name);
        // The columns change from text to numbers, which SQLite cannot do in place. A second
        // table, such as day_rows_3, is filled and then takes the old one's name.
        const QString made = name + QStringLiteral("_3");
        if (!batch.exec(createRowTable(table, made)) ||
            !batch.exec(QStringLiteral("SELECT %1, position, name, kcal_per_100g, grams, kcal, "
                                       "protein, fat, carbohydrate FROM %2")
                            .arg(QLatin1String(table.owner), name)))
            return false;
        // All rows are read into memory first, because the INSERTs below use the batch's one query
        // and would end the reading after its first row.
        std::vector<QVariantList> rows;
        // The last two values are the portion's count and name, NULL because the earlier schema
        // had no such columns.
        for (QSqlQuery& read = batch.query(); read.next();)
            rows.push_back({read.value(0), read.value(1), read.value(2),
                            figureOf(read.value(3).toString()), figureOf(read.value(4).toString()),
                            figureOf(read.value(5).toString()), read.value(6), read.value(7),
                            read.value(8), QVariant(), QVariant()});
        for (const QVariantList& row : rows)
            if (!batch.exec(
                    QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(made),
                    row))
                return false;
        // The old table has to go first, as its name must be free for the renaming.
        if (!batch.exec(QStringLiteral("DROP TABLE %1").arg(name)) ||
            !batch.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(made, name)))
            return false;
    }
    return true;
}

namespace {

// The columns a row is read from, in this order, from `first` on; those of the schemas before
// 3, which a damaged diary mended may have.
const QString rowColumns = QStringLiteral(
    "name, kcal_per_100g, grams, kcal, protein, fat, carbohydrate, portion_count, portion");
// The same order as the first seven of rowColumns, so a column's number means the same in both.
// valuesOf fills in the two that are absent.
const QString olderRowColumns =
    QStringLiteral("name, kcal_per_100g, grams, kcal, protein, fat, carbohydrate");
// The number of columns in rowColumns, which has to change along with it.
constexpr int rowColumnCount = 9;

// An unknown figure becomes an empty cell, not "0", and figureOf turns that cell back into NULL if
// the row is kept again.
QString figureText(const std::optional<double>& figure, const NumberFormat& numbers) {
    return figure ? numbers.text(*figure) : QString();
}

// The row as the day list shows it: its weight in the words of the language given.
DiaryStore::Row rowOf(const QSqlQuery& query, int first, int languageIndex) {
    const NumberFormat numbers;
    const std::optional<double> grams = fromNullable(query.value(first + 2));
    DiaryStore::Row row;
    // Made at full length at once, so that the cells can be set by index in any order and those
    // not set are empty.
    row.cells = QStringList(DayColumn::count, QString());
    row.cells[DayColumn::Name] = query.value(first).toString();
    if (grams)
        row.cells[DayColumn::WeightShown] =
            IntakeRules::weightText(IntakeRules::splitWeight(*grams), languageIndex, numbers)
                .value_or(QString());
    row.cells[DayColumn::KcalPer100g] = figureText(fromNullable(query.value(first + 1)), numbers);
    row.cells[DayColumn::Grams] = figureText(grams, numbers);
    row.cells[DayColumn::RowKcal] = figureText(fromNullable(query.value(first + 3)), numbers);
    row.protein = fromNullable(query.value(first + 4));
    row.fat = fromNullable(query.value(first + 5));
    row.carbohydrate = fromNullable(query.value(first + 6));
    row.portionCount = fromNullable(query.value(first + 7));
    // Without a count the portion is left empty, the same pairing insertRow keeps.
    row.portion = row.portionCount ? query.value(first + 8).toString() : QString();
    return row;
}

} // namespace

std::vector<DiaryStore::Row> DiaryStore::rowsOf(QDate date, int languageIndex) const {
    std::vector<Row> rows;
    // A range of one day, as BETWEEN includes both ends. The days are dropped and the rows moved
    // out of the passing list, still in order of position.
    for (auto& [day, row] : rowsBetween(date, date, languageIndex))
        rows.push_back(std::move(row));
    return rows;
}

// Runs a query of the days from `from` to `to` (its two parameters) and hands each row of
// the answer, its day first, to `take`.
void DiaryStore::eachInRange(const QString& sql, QDate from, QDate to,
                             const std::function<void(QDate, const QSqlQuery&)>& take) const {
    // Nothing is handed over when the diary is not open, so the callers return an empty list. A
    // query that fails ends the same way.
    if (!open_)
        return;
    QSqlQuery query(database());
    // Rows already passed are not kept, which saves memory on long ranges. The callback therefore
    // takes what it needs from the current row.
    query.setForwardOnly(true);
    query.prepare(sql);
    query.addBindValue(dayKey(from));
    query.addBindValue(dayKey(to));
    if (query.exec())
        while (query.next())
            take(QDate::fromString(query.value(0).toString(), dateFormat), query);
}

std::vector<std::pair<QDate, DiaryStore::Row>> DiaryStore::rowsBetween(QDate from, QDate to,
                                                                       int languageIndex) const {
    std::vector<std::pair<QDate, Row>> rows;
    eachInRange(QStringLiteral("SELECT day, %1 FROM day_rows WHERE day BETWEEN ? AND ? "
                               "ORDER BY day, position")
                    .arg(rowColumns),
                from, to, [&](QDate day, const QSqlQuery& query) {
                    // Column 0 is the day, so the row's own columns begin at 1.
                    rows.emplace_back(day, rowOf(query, 1, languageIndex));
                });
    return rows;
}

std::vector<DiaryStore::Day> DiaryStore::days(QDate from, QDate to) const {
    std::vector<Day> days;
    eachInRange(
        QStringLiteral(
            "SELECT day, kcal, need, rows, mark FROM days WHERE day BETWEEN ? AND ? ORDER BY day"),
        from, to, [&](QDate day, const QSqlQuery& query) {
            // The order of the SELECT has to match the fields of Day, since both are taken by
            // position.
            days.push_back({day, query.value(1).toDouble(), query.value(2).toDouble(),
                            query.value(3).toInt(), MeasuredNeed::Mark(query.value(4).toInt())});
        });
    return days;
}

std::optional<QDate> DiaryStore::lastDay() const {
    if (!open_)
        return std::nullopt;
    QSqlQuery query(database());
    // max() over an empty table still answers with one row, holding NULL, so having a row does not
    // yet mean having a day.
    if (!query.exec(QStringLiteral("SELECT max(day) FROM days")) || !query.next() ||
        query.value(0).isNull())
        return std::nullopt;
    return QDate::fromString(query.value(0).toString(), dateFormat);
}

FileIO::WriteResult DiaryStore::recordWeight(QDate date, double kg) {
    return run([&](Batch& batch) {
        // The day is the primary key, so a second weighing on the same day replaces the first.
        return batch.exec(QStringLiteral("INSERT OR REPLACE INTO weights VALUES (?, ?)"),
                          {dayKey(date), kg});
    });
}

std::vector<DiaryStore::Weight> DiaryStore::weights(QDate from, QDate to) const {
    std::vector<Weight> weights;
    eachInRange(
        QStringLiteral("SELECT day, kg FROM weights WHERE day BETWEEN ? AND ? ORDER BY day"), from,
        to, [&](QDate day, const QSqlQuery& query) {
            weights.push_back({day, query.value(1).toDouble()});
        });
    return weights;
}

// Finds a recipe by language, name and the exact energy figure: one kept at 152.5 is not found for
// 152.4. Where several match, the one with the highest id is taken.
std::optional<DiaryStore::Recipe> DiaryStore::recipeFor(int languageIndex, const QString& name,
                                                        double kcalPer100g) const {
    if (!open_)
        return std::nullopt;
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT id, cooked_grams FROM recipes WHERE language = ? AND "
                                 "name = ? AND kcal_per_100g = ? ORDER BY id DESC LIMIT 1"));
    query.addBindValue(languageIndex);
    query.addBindValue(name);
    query.addBindValue(kcalPer100g);
    if (!query.exec() || !query.next())
        return std::nullopt;
    // The id and cooked weight are copied out before the same query is prepared again for the
    // ingredients, which discards this answer.
    Recipe recipe{query.value(0).toLongLong(),
                  languageIndex,
                  name,
                  kcalPer100g,
                  query.value(1).toDouble(),
                  {}};
    query.prepare(QStringLiteral("SELECT %1 FROM recipe_rows WHERE recipe = ? ORDER BY position")
                      .arg(rowColumns));
    query.addBindValue(recipe.id);
    if (query.exec())
        while (query.next())
            recipe.ingredients.push_back(rowOf(query, 0, languageIndex));
    return recipe;
}

// An id above 0 changes that recipe, any other makes a new one. The ingredients are written afresh
// in both cases, their place in the list becoming their position.
DiaryStore::KeptRecipe DiaryStore::keepRecipe(const Recipe& recipe) {
    qint64 id = recipe.id;
    const FileIO::WriteResult kept = run([&](Batch& batch) {
        if (id > 0) {
            // The language is not among the columns set, so a recipe stays in the language it was
            // made in.
            if (!batch.exec(QStringLiteral("UPDATE recipes SET name = ?, kcal_per_100g = ?, "
                                           "cooked_grams = ? WHERE id = ?"),
                            {recipe.name, recipe.kcalPer100g, recipe.cookedGrams, id}) ||
                !batch.exec(QStringLiteral("DELETE FROM recipe_rows WHERE recipe = ?"), {id}))
                return false;
        } else {
            if (!batch.exec(
                    QStringLiteral("INSERT INTO recipes (language, name, kcal_per_100g, "
                                   "cooked_grams) VALUES (?, ?, ?, ?)"),
                    {recipe.languageIndex, recipe.name, recipe.kcalPer100g, recipe.cookedGrams}))
                return false;
            // Read at once, because insertRow below reuses the query, and the ingredients need the
            // new id as their owner.
            id = batch.query().lastInsertId().toLongLong();
        }
        for (size_t i = 0; i < recipe.ingredients.size(); ++i)
            if (!insertRow(batch, QStringLiteral("recipe_rows"), id, int(i), recipe.ingredients[i]))
                return false;
        return true;
    });
    KeptRecipe result;
    static_cast<FileIO::WriteResult&>(result) = kept;
    // After a rollback the id of a new recipe names nothing, so a failure gives 0, for a changed
    // recipe as well.
    result.id = kept.ok() ? id : 0;
    return result;
}

FileIO::WriteResult DiaryStore::forgetRecipe(qint64 id) {
    // The tables declare no foreign keys, so the ingredients do not go by themselves and are
    // deleted here in the same transaction.
    return run([&](Batch& batch) {
        return batch.exec(QStringLiteral("DELETE FROM recipe_rows WHERE recipe = ?"), {id}) &&
               batch.exec(QStringLiteral("DELETE FROM recipes WHERE id = ?"), {id});
    });
}

// The damaged file is copied aside as it is and only read from then on, through a
// connection that cannot write; what each of its days, weights and recipes still gives is
// copied into a new file, which takes its place. A day that lost rows is named, its total
// made of the rows kept, so that nothing shown claims more than the diary holds.
DiaryStore::Opened DiaryStore::salvage() {
    // The connection is let go first, since the file is about to be copied and then replaced.
    close();
    const QString damaged =
        path_ + QStringLiteral(".damaged-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The -wal file can hold committed changes not yet moved into the main file, so the copy needs
    // both under matching names. If either cannot be copied the diary is left untouched.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")})
        if (QFileInfo::exists(path_ + suffix) && !QFile::copy(path_ + suffix, damaged + suffix))
            return refused(
                Problem::Damaged,
                QStringLiteral("Cannot keep a copy in %1").arg(QDir::toNativeSeparators(damaged)));
    // The copy kept is left as it is; a second one is read, which SQLite may bring up to
    // date from its log as it opens it.
    const QString reading = damaged + QStringLiteral(".reading");
    const QString fresh = path_ + QStringLiteral(".recovered");
    // Runs on every way out from here, early refusals included. It is declared ahead of the block
    // below, so the reading store is closed by then.
    const auto removeScratch = qScopeGuard([&] {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(reading + suffix);
    });
    for (const QString& suffix : {QString(), QStringLiteral("-wal")})
        if (QFileInfo::exists(damaged + suffix))
            QFile::copy(damaged + suffix, reading + suffix);
    // One left by an earlier attempt would be opened as an existing diary, and its contents would
    // mix with the rows copied now.
    QFile::remove(fresh);
    std::vector<QDate> cut;
    {
        // The block closes both stores before files are moved. Closing the last connection to the
        // new file folds its log into it, so renaming the main file alone is enough.
        DiaryStore from;
        DiaryStore to;
        if (!from.openToRead(reading))
            return refused(Problem::Damaged, QStringLiteral("Cannot read %1").arg(damaged));
        // The file does not exist yet, so open() creates it at version 0, skips the damage check
        // and brings it to the current schema. It cannot lead back into salvage().
        if (const Opened made = to.open(fresh); !made.ok())
            return refused(Problem::Damaged, made.reason);
        const FileIO::WriteResult copied =
            to.run([&](Batch& batch) { return copyReadable(from, batch, cut); });
        if (!copied.ok())
            return refused(Problem::Damaged, copied.error);
    }
    // QFile::rename does not overwrite, so the old file has to go first. Its log and index belong
    // to it and must not lie beside the new file.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path_ + suffix);
    if (!QFile::rename(fresh, path_))
        return refused(Problem::Damaged, QStringLiteral("Cannot replace %1").arg(path_));
    // Opened the usual way, damage check included. The copy's name and the days cut are added
    // afterwards, because open() returns a fresh result.
    Opened opened = open(path_);
    opened.damagedCopy = damaged;
    opened.daysCut = cut;
    return opened;
}

// Skips the version check, the damage check and the migration that open() makes, since a damaged
// file would be turned away there. The tables may therefore still be of an older schema.
bool DiaryStore::openToRead(const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path);
    path_ = path;
    return open_ = db.open();
}

namespace {

// A row's values as they are kept, its figures as numbers whichever schema kept them.
QVariantList valuesOf(const QSqlQuery& row) {
    QVariantList values = {row.value(0)};
    // Columns 1 to 3 are energy per 100 g, grams and energy, texts before schema 3 and numbers
    // since. Going through text handles both, and what is no number becomes NULL.
    for (int figure = 1; figure <= 3; ++figure)
        values.append(row.value(figure).isNull() ? QVariant()
                                                 : figureOf(row.value(figure).toString()));
    // An older answer has seven columns, so 7 and 8, the portion's count and name, become NULL and
    // the list still has nine values.
    for (int column = 4; column < rowColumnCount; ++column)
        values.append(column < row.record().count() ? row.value(column) : QVariant());
    return values;
}

// The columns of the rows a diary, damaged or not, holds.
QString rowColumnsOf(QSqlQuery& read) {
    // Preparing is enough to ask: it fails when there is no portion column. No row is read.
    return read.prepare(QStringLiteral("SELECT portion FROM day_rows LIMIT 0")) ? rowColumns
                                                                                : olderRowColumns;
}

// Each row an answer gives until the damage stops it.
void eachReadable(QSqlQuery& query, const QString& sql, const QVariantList& values,
                  const std::function<void(const QSqlQuery&)>& take) {
    query.setForwardOnly(true);
    // A table the file's schema does not have yet, such as recipes in version 1, fails here and
    // counts as having no rows.
    if (!query.prepare(sql))
        return;
    for (const QVariant& value : values)
        query.addBindValue(value);
    // next() gives false at damage just as it does at the end. What was handed over before stays,
    // and the caller is not told which it was.
    if (query.exec())
        while (query.next())
            take(query);
}

} // namespace

// Returns false when writing fails, while rows that cannot be read are simply absent. run() then
// rolls back, and salvage() refuses before the original file is removed.
bool DiaryStore::copyReadable(const DiaryStore& from, Batch& to, std::vector<QDate>& cut) {
    QSqlQuery read(from.database());
    std::map<QString, std::pair<double, int>> kept; // the need and rows of each day kept
    eachReadable(
        read, QStringLiteral("SELECT day, need, rows FROM days"), {}, [&](const QSqlQuery& day) {
            kept[day.value(0).toString()] = {day.value(1).toDouble(), day.value(2).toInt()};
        });
    // Finds days whose rows survive although their entry was lost. They get need 0 and a count of
    // -1, which no number of rows equals, so they are always named as cut. Days already known are
    // left as they are.
    eachReadable(read, QStringLiteral("SELECT DISTINCT day FROM day_rows"), {},
                 [&](const QSqlQuery& day) { kept.try_emplace(day.value(0).toString(), 0, -1); });
    const QString columns = rowColumnsOf(read);
    for (const auto& [day, needAndRows] : kept) {
        std::vector<QVariantList> rows;
        eachReadable(
            read,
            QStringLiteral("SELECT %1 FROM day_rows WHERE day = ? ORDER BY position").arg(columns),
            {day}, [&](const QSqlQuery& row) { rows.push_back(valuesOf(row)); });
        double total = 0;
        // Positions are counted anew from 0, which closes the gaps left by rows that could not be
        // read.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!copyRow(to, QStringLiteral("day_rows"), day, int(i), rows[i]))
                return false;
            // Value 3 is the row's energy, after the name, energy per 100 g and grams. A NULL adds
            // 0.
            total += rows[i][3].toDouble();
        }
        // The entry tells how many rows the day had: 5 there and 3 read means that two were lost.
        if (int(rows.size()) != needAndRows.second)
            cut.push_back(QDate::fromString(day, dateFormat));
        if (!rows.empty() && !to.exec(QStringLiteral("INSERT INTO days VALUES (?, ?, ?, ?, 0)"),
                                      {day, needAndRows.first, total, int(rows.size())}))
            return false;
    }
    bool ok = true;
    eachReadable(read, QStringLiteral("SELECT day, kg FROM weights"), {}, [&](const QSqlQuery& w) {
        // OR REPLACE lets a day that is read twice pass instead of failing the whole copy. After a
        // failed write ok stays false and nothing more is written.
        ok = ok && to.exec(QStringLiteral("INSERT OR REPLACE INTO weights VALUES (?, ?)"),
                           {w.value(0), w.value(1)});
    });
    // Gathered before the ingredients are read, because each eachReadable call reuses the one
    // query and would end this answer.
    std::vector<std::vector<QVariant>> recipes;
    eachReadable(
        read,
        QStringLiteral("SELECT id, language, name, kcal_per_100g, cooked_grams FROM "
                       "recipes"),
        {}, [&](const QSqlQuery& r) {
            recipes.push_back({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4)});
        });
    for (const std::vector<QVariant>& recipe : recipes) {
        // The id is copied as it was, since the ingredients name their recipe by it.
        ok = ok && to.exec(QStringLiteral("INSERT INTO recipes VALUES (?, ?, ?, ?, ?)"),
                           QVariantList(recipe.begin(), recipe.end()));
        int position = 0;
        eachReadable(read,
                     QStringLiteral("SELECT %1 FROM recipe_rows WHERE recipe = ? ORDER BY position")
                         .arg(columns),
                     {recipe[0]}, [&](const QSqlQuery& row) {
                         ok = ok && copyRow(to, QStringLiteral("recipe_rows"), recipe[0],
                                            position++, valuesOf(row));
                     });
    }
    eachReadable(read, QStringLiteral("SELECT language, food, measure, grams FROM portions"), {},
                 [&](const QSqlQuery& p) {
                     ok = ok && to.exec(QStringLiteral("INSERT INTO portions VALUES (?, ?, ?, ?)"),
                                        {p.value(0), p.value(1), p.value(2), p.value(3)});
                 });
    return ok;
}

std::vector<Portions::Portion> DiaryStore::portionsOf(int languageIndex,
                                                      const QString& food) const {
    std::vector<Portions::Portion> portions;
    if (!open_)
        return portions;
    QSqlQuery query(database());
    // Lightest first, and by measure where the grams are equal, so the order is the same at each
    // reading.
    query.prepare(QStringLiteral("SELECT measure, grams FROM portions WHERE language = ? AND "
                                 "food = ? ORDER BY grams, measure"));
    query.addBindValue(languageIndex);
    query.addBindValue(food);
    if (query.exec())
        while (query.next())
            portions.push_back({query.value(0).toString(), query.value(1).toDouble(), true});
    return portions;
}

FileIO::WriteResult DiaryStore::keepPortion(int languageIndex, const QString& food,
                                            const Portions::Portion& portion) {
    return run([&](Batch& batch) {
        // Language, food and measure make the key, so keeping the same measure again replaces its
        // grams.
        return batch.exec(QStringLiteral("INSERT OR REPLACE INTO portions VALUES (?, ?, ?, ?)"),
                          {languageIndex, food, portion.measure, portion.grams});
    });
}

FileIO::WriteResult DiaryStore::forgetPortion(int languageIndex, const QString& food,
                                              const QString& measure) {
    return run([&](Batch& batch) {
        // Removing a measure that is not there deletes nothing and still counts as success.
        return batch.exec(
            QStringLiteral("DELETE FROM portions WHERE language = ? AND food = ? AND measure = ?"),
            {languageIndex, food, measure});
    });
}
