#pragma once

#include "MeasuredNeed.h"
#include "catalogue/Portions.h"
#include "intake/DayRow.h"
#include "platform/FileIO.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;
class QVariant;

// The diary: every day's list as it stood after its last change, the need it was eaten
// against, and the weights the user measured, in one SQLite file (diary.sqlite) beside the
// settings. Each change is one transaction, written ahead to a log and synced before it
// returns, so a crash or a power cut loses no row that was on screen.
class DiaryStore {
public:
    // The diary's file, beside the settings.
    static constexpr QLatin1StringView fileName{"diary.sqlite"};
    // The schema this program writes; a file of a later one is left alone. Since schema 3 a
    // row keeps its figures as numbers, and what it shows is made from them as it is read,
    // in the language then shown.
    static constexpr int schemaVersion = 3;

    // A row of a day's list as the day list shows it, with the values per 100 g of the food
    // it was added from (none where the catalogue did not know them).
    using Row = DayRow;
    // A kept day: its energy, the need it was eaten against and how many rows it holds.
    struct Day {
        QDate date;
        double kcal = 0;
        double need = 0;
        int rows = 0;
        // How the user marked it; a day marked fasting is kept with no rows.
        MeasuredNeed::Mark mark = MeasuredNeed::Mark::NotMarked;
    };
    struct Weight {
        QDate date;
        double kg = 0;
    };

    enum class Problem {
        None,
        Unreadable, // not a diary, or damaged past reading
        Locked,     // another program holds it
        ReadOnly,   // the file, or its folder, cannot be written
        NoSpace,    // the disk is full
        Newer,      // written by a newer program
        Damaged,    // damaged, and could not be mended here
    };
    struct Opened {
        Problem problem = Problem::None;
        QString reason; // the database's own words
        // A damaged file set aside, and mended with what could be read of it: where the
        // damaged copy lies, and the days that lost rows.
        QString damagedCopy;
        std::vector<QDate> daysCut;
        bool ok() const { return problem == Problem::None; }
        // A problem that may pass while the program runs: the next change tries again.
        bool mayPass() const {
            return problem == Problem::Locked || problem == Problem::NoSpace ||
                   problem == Problem::ReadOnly;
        }
    };

    DiaryStore();
    ~DiaryStore();
    DiaryStore(const DiaryStore&) = delete;
    DiaryStore& operator=(const DiaryStore&) = delete;

    // Opens the file, making it and its tables where it is new, and bringing an older
    // schema up to this one; checks that it can be written and is whole.
    Opened open(const QString& path);
    void close();
    bool isOpen() const { return open_; }
    const QString& path() const { return path_; }

    // Writes say whether they were kept, and why not. Reads report nothing: one that fails (the
    // diary not open, or its file unreadable since it was opened) gives what an empty diary
    // would, no rows, days, weights or recipe, and the next write tells the user what is
    // wrong.

    // The day's list replaces what the diary held for that day; an empty list forgets it.
    // A figure that is no number is kept as none, and counts as 0 in the day's energy.
    FileIO::WriteResult keepDay(QDate date, double need, const std::vector<Row>& rows);
    // The day marked as the user says it was logged, its need kept; a day without rows is
    // kept only while marked fasting.
    FileIO::WriteResult markDay(QDate date, MeasuredNeed::Mark mark, double need);
    // The rows as the day list shows them in the language given (1 to 3): the weight in its
    // words, the figures in the locale's numbers.
    std::vector<Row> rowsOf(QDate date, int languageIndex) const;
    // The kept days from `from` to `to`, both included, in order.
    std::vector<Day> days(QDate from, QDate to) const;
    // All rows of the days from `from` to `to`, each with its day, in order.
    std::vector<std::pair<QDate, Row>> rowsBetween(QDate from, QDate to, int languageIndex) const;
    // The latest day kept, if any.
    std::optional<QDate> lastDay() const;

    FileIO::WriteResult recordWeight(QDate date, double kg);
    std::vector<Weight> weights(QDate from, QDate to) const;

    // The user's own portions of a food of a language's catalogue, lightest first, and a
    // portion kept (replacing one of its words) or forgotten.
    std::vector<Portions::Portion> portionsOf(int languageIndex, const QString& food) const;
    FileIO::WriteResult keepPortion(int languageIndex, const QString& food,
                                    const Portions::Portion& portion);
    FileIO::WriteResult forgetPortion(int languageIndex, const QString& food,
                                      const QString& measure);

    // A cooked dish kept as a food of a catalogue: the food's name and energy per 100 g, as
    // they stand in the catalogue, name it; its ingredients are rows as the day list has
    // them.
    struct Recipe {
        qint64 id = 0;
        int languageIndex = 0;
        QString name;
        double kcalPer100g = 0;
        double cookedGrams = 0;
        std::vector<Row> ingredients;
    };
    // The recipe behind a catalogue food, if the food is one.
    std::optional<Recipe> recipeFor(int languageIndex, const QString& name,
                                    double kcalPer100g) const;
    // Keeps the recipe, replacing the one of its id where it has one; its id afterwards.
    struct KeptRecipe : FileIO::WriteResult {
        qint64 id = 0;
    };
    KeptRecipe keepRecipe(const Recipe& recipe);
    // The recipe and its ingredients gone, as when its saving is undone.
    FileIO::WriteResult forgetRecipe(qint64 id);

private:
    class Batch;
    FileIO::WriteResult run(const std::function<bool(Batch&)>& work);
    static bool insertRow(Batch& batch, const QString& table, const QVariant& owner, int position,
                          const Row& row);
    QSqlError migrate(int from);
    QSqlDatabase database() const;
    Opened connect(bool& damaged);
    Opened salvage();
    bool openToRead(const QString& path);
    static bool copyReadable(const DiaryStore& from, Batch& to, std::vector<QDate>& cut);
    static bool keepRowsAsNumbers(Batch& batch);
    static bool copyRow(Batch& to, const QString& table, const QVariant& owner, int position,
                        const QVariantList& values);
    void eachInRange(const QString& sql, QDate from, QDate to,
                     const std::function<void(QDate, const QSqlQuery&)>& take) const;

    QString connection_;
    QString path_;
    bool open_ = false;
};
