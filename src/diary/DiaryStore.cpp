#include "DiaryStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");

QString dayKey(QDate date) {
    return date.toString(dateFormat);
}

QVariant orNull(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

std::optional<double> fromNullable(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// Each schema a step from the one before: the tables of version 1 from an empty file.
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
};

} // namespace

DiaryStore::DiaryStore() {
    static std::atomic<int> made{0};
    connection_ = QStringLiteral("diary-%1").arg(++made);
}

DiaryStore::~DiaryStore() {
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

// A file of another program, or damaged, fails its first read; one held by another process
// stays busy past the wait.
DiaryStore::Opened DiaryStore::open(const QString& path) {
    path_ = path;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=300"));
    if (!db.open())
        return {Problem::Unreadable, db.lastError().text()};
    QSqlQuery query(db);
    const auto problemOf = [&query] {
        const QString code = query.lastError().nativeErrorCode();
        const bool busy = code == QLatin1String("5") || code == QLatin1String("6");
        return Opened{busy ? Problem::Locked : Problem::Unreadable, query.lastError().text()};
    };
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return problemOf();
    const int version = query.value(0).toInt();
    if (version > schemaVersion)
        return {Problem::Newer, QString::number(version)};
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
        !query.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        return problemOf();
    if (version < schemaVersion && !migrate(version))
        return {Problem::Unreadable, db.lastError().text()};
    open_ = true;
    return {};
}

bool DiaryStore::migrate(int from) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction())
        return false;
    QSqlQuery query(db);
    for (size_t step = size_t(from); step < migrations.size(); ++step)
        for (const char* statement : migrations[step])
            if (!query.exec(QString::fromLatin1(statement))) {
                db.rollback();
                return false;
            }
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion))) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// One transaction: all of it is kept, or none.
FileIO::WriteResult DiaryStore::run(const std::function<bool()>& work) {
    if (!open_)
        return {false, QStringLiteral("The diary is not open")};
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.transaction() && work() && db.commit())
        return {};
    const QString reason = db.lastError().text();
    db.rollback();
    return {false, reason};
}

FileIO::WriteResult DiaryStore::keepDay(QDate date, double need, const std::vector<Row>& rows,
                                        const std::vector<double>& kcal) {
    return run([&] {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM day_rows WHERE day = ?"));
        query.addBindValue(dayKey(date));
        if (!query.exec())
            return false;
        query.prepare(QStringLiteral("DELETE FROM days WHERE day = ?"));
        query.addBindValue(dayKey(date));
        if (!query.exec())
            return false;
        if (rows.empty())
            return true;
        query.prepare(QStringLiteral("INSERT INTO day_rows VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        double total = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            query.addBindValue(dayKey(date));
            query.addBindValue(int(i));
            for (int cell = 0; cell < 5; ++cell)
                query.addBindValue(rows[i].cells.value(cell));
            query.addBindValue(orNull(rows[i].protein));
            query.addBindValue(orNull(rows[i].fat));
            query.addBindValue(orNull(rows[i].carbohydrate));
            if (!query.exec())
                return false;
            total += i < kcal.size() ? kcal[i] : 0;
        }
        query.prepare(QStringLiteral("INSERT INTO days VALUES (?, ?, ?, ?)"));
        query.addBindValue(dayKey(date));
        query.addBindValue(need);
        query.addBindValue(total);
        query.addBindValue(int(rows.size()));
        return query.exec();
    });
}

namespace {

DiaryStore::Row rowOf(const QSqlQuery& query, int first) {
    DiaryStore::Row row;
    for (int cell = 0; cell < 5; ++cell)
        row.cells.append(query.value(first + cell).toString());
    row.protein = fromNullable(query.value(first + 5));
    row.fat = fromNullable(query.value(first + 6));
    row.carbohydrate = fromNullable(query.value(first + 7));
    return row;
}

} // namespace

std::vector<DiaryStore::Row> DiaryStore::rowsOf(QDate date) const {
    std::vector<Row> rows;
    for (auto& [day, row] : rowsBetween(date, date))
        rows.push_back(std::move(row));
    return rows;
}

// Runs a query of the days from `from` to `to` (its two parameters) and hands each row of
// the answer, its day first, to `take`.
void DiaryStore::eachInRange(const QString& sql, QDate from, QDate to,
                             const std::function<void(QDate, const QSqlQuery&)>& take) const {
    if (!open_)
        return;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(sql);
    query.addBindValue(dayKey(from));
    query.addBindValue(dayKey(to));
    if (query.exec())
        while (query.next())
            take(QDate::fromString(query.value(0).toString(), dateFormat), query);
}

std::vector<std::pair<QDate, DiaryStore::Row>> DiaryStore::rowsBetween(QDate from, QDate to) const {
    std::vector<std::pair<QDate, Row>> rows;
    eachInRange(QStringLiteral("SELECT day, name, weight_shown, kcal_per_100g, grams, kcal, "
                               "protein, fat, carbohydrate FROM day_rows "
                               "WHERE day BETWEEN ? AND ? ORDER BY day, position"),
                from, to, [&](QDate day, const QSqlQuery& query) {
                    rows.emplace_back(day, rowOf(query, 1));
                });
    return rows;
}

std::vector<DiaryStore::Day> DiaryStore::days(QDate from, QDate to) const {
    std::vector<Day> days;
    eachInRange(
        QStringLiteral(
            "SELECT day, kcal, need, rows FROM days WHERE day BETWEEN ? AND ? ORDER BY day"),
        from, to, [&](QDate day, const QSqlQuery& query) {
            days.push_back({day, query.value(1).toDouble(), query.value(2).toDouble(),
                            query.value(3).toInt()});
        });
    return days;
}

FileIO::WriteResult DiaryStore::recordWeight(QDate date, double kg) {
    return run([&] {
        QSqlQuery query(QSqlDatabase::database(connection_, false));
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO weights VALUES (?, ?)"));
        query.addBindValue(dayKey(date));
        query.addBindValue(kg);
        return query.exec();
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

std::optional<DiaryStore::Recipe> DiaryStore::recipeFor(int languageIndex, const QString& name,
                                                        double kcalPer100g) const {
    if (!open_)
        return std::nullopt;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT id, cooked_grams FROM recipes WHERE language = ? AND "
                                 "name = ? AND kcal_per_100g = ? ORDER BY id DESC LIMIT 1"));
    query.addBindValue(languageIndex);
    query.addBindValue(name);
    query.addBindValue(kcalPer100g);
    if (!query.exec() || !query.next())
        return std::nullopt;
    Recipe recipe{query.value(0).toLongLong(),
                  languageIndex,
                  name,
                  kcalPer100g,
                  query.value(1).toDouble(),
                  {}};
    query.prepare(QStringLiteral(
        "SELECT name, weight_shown, kcal_per_100g, grams, kcal, protein, fat, carbohydrate "
        "FROM recipe_rows WHERE recipe = ? ORDER BY position"));
    query.addBindValue(recipe.id);
    if (query.exec())
        while (query.next())
            recipe.ingredients.push_back(rowOf(query, 0));
    return recipe;
}

std::optional<qint64> DiaryStore::keepRecipe(const Recipe& recipe, QString* error) {
    qint64 id = recipe.id;
    const FileIO::WriteResult kept = run([&] {
        QSqlQuery query(QSqlDatabase::database(connection_, false));
        if (id > 0) {
            query.prepare(QStringLiteral("UPDATE recipes SET name = ?, kcal_per_100g = ?, "
                                         "cooked_grams = ? WHERE id = ?"));
            for (const QVariant& value : {QVariant(recipe.name), QVariant(recipe.kcalPer100g),
                                          QVariant(recipe.cookedGrams), QVariant(id)})
                query.addBindValue(value);
            if (!query.exec())
                return false;
            query.prepare(QStringLiteral("DELETE FROM recipe_rows WHERE recipe = ?"));
            query.addBindValue(id);
            if (!query.exec())
                return false;
        } else {
            query.prepare(QStringLiteral("INSERT INTO recipes (language, name, kcal_per_100g, "
                                         "cooked_grams) VALUES (?, ?, ?, ?)"));
            for (const QVariant& value :
                 {QVariant(recipe.languageIndex), QVariant(recipe.name),
                  QVariant(recipe.kcalPer100g), QVariant(recipe.cookedGrams)})
                query.addBindValue(value);
            if (!query.exec())
                return false;
            id = query.lastInsertId().toLongLong();
        }
        query.prepare(
            QStringLiteral("INSERT INTO recipe_rows VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (size_t i = 0; i < recipe.ingredients.size(); ++i) {
            const Row& row = recipe.ingredients[i];
            query.addBindValue(id);
            query.addBindValue(int(i));
            for (int cell = 0; cell < 5; ++cell)
                query.addBindValue(row.cells.value(cell));
            query.addBindValue(orNull(row.protein));
            query.addBindValue(orNull(row.fat));
            query.addBindValue(orNull(row.carbohydrate));
            if (!query.exec())
                return false;
        }
        return true;
    });
    if (!kept.ok) {
        if (error)
            *error = kept.error;
        return std::nullopt;
    }
    return id;
}

FileIO::WriteResult DiaryStore::forgetRecipe(qint64 id) {
    return run([&] {
        QSqlQuery query(QSqlDatabase::database(connection_, false));
        for (const char* sql :
             {"DELETE FROM recipe_rows WHERE recipe = ?", "DELETE FROM recipes WHERE id = ?"}) {
            query.prepare(QString::fromLatin1(sql));
            query.addBindValue(id);
            if (!query.exec())
                return false;
        }
        return true;
    });
}
