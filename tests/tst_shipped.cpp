// The default catalogues against what they are made from (data/sources/): every line's
// food, name and figures, each recipe worked out again by the program's own rule, the
// household portions, and the whole USDA table ready to import.
#include "support/Bytes.h"

#include "platform/NumberText.h"
#include "recipes/RecipeRules.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

#include <optional>

namespace {

// SHIPPED_DATA_DIR has to be a string literal, since the slash is pasted to it when compiling.
// Both paths end in a slash, so a file name can be appended as it stands.
const QString dataDir = QStringLiteral(SHIPPED_DATA_DIR "/");
const QString sourcesDir = QStringLiteral(SHIPPED_DATA_DIR "/sources/");
// The order is relied on: a language's index here picks its entry in MapEntry::names and
// Dish::names, and its column in measures-i18n.tsv. The tests pass that index about, not the code.
const QStringList languages = {"en", "ru", "lt"};

// A failing check lists at most this many lines, each with what differs.
constexpr qsizetype maxReported = 12;

// Gathers what differs so that one run can report many lines, where a QVERIFY at each line would
// stop at the first. The count goes on past the limit, so none() and the closing "more" stay
// right.
struct Problems {
    QStringList lines;
    qsizetype count = 0;
    void add(const QString& problem) {
        // The count is raised before the comparison, so the 12th problem is kept and the 13th only
        // counted. With 15 problems text() gives 12 lines and "... and 3 more".
        if (++count <= maxReported)
            lines << problem;
    }
    bool none() const { return count == 0; }
    // The problems said, for a failure message.
    const char* text() const {
        QString all = lines.join(u'\n');
        if (count > maxReported)
            all += QStringLiteral("\n... and %1 more").arg(count - maxReported);
        // The bytes are kept in the object because the caller gets a bare pointer. It holds until
        // the next call of text() or the end of this object.
        said = all.toUtf8();
        return said.constData();
    }

private:
    // Mutable so that text() can be const, which the tests need: they ask it of the const Sources.
    mutable QByteArray said;
};

// `text` (digits, perhaps a point and more digits) rounded to `decimals` places, an exact
// half up, worked on the digits themselves so that no binary double's error can move it
// ("0.15" is 0.2, though the nearest double is below 0.15); written without trailing
// zeros ("2", "0.3", "13.8"). Empty stays empty; anything else is no number and gives none.
std::optional<QString> roundedText(const QString& text, int decimals) {
    // Group 1 is the whole part, group 2 the digits after the point, if there are any. A sign, an
    // exponent, ".5" or "5." does not match and so gives none.
    static const QRegularExpression number(QStringLiteral("^([0-9]+)(?:\\.([0-9]+))?$"));
    if (text.isEmpty())
        return QString();
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Padding to one digit more than is kept makes sure that the deciding digit below exists: "2"
    // to one place has the fraction "00". A longer fraction is left whole.
    QString fraction = match.captured(2).leftJustified(decimals + 1, u'0');
    QString digits = match.captured(1) + fraction.left(decimals); // the value * 10^decimals
    // Only the first digit dropped decides. "13.849" to one place keeps "138" and looks at the 4,
    // so it stays 13.8; the 9 behind it has no say.
    if (fraction.at(decimals) >= u'5') {
        // The carry runs leftwards, turning nines into zeros, until a digit can take the one. For
        // "99.96" the digits "999" become "000", no digit is left to raise, and a 1 is put in
        // front: "1000".
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == u'9')
            digits[i--] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    // Cut from the right, so that a digit the carry put in front falls to the whole part: "1000"
    // with one decimal is "100" and "0". With no decimals the part is empty.
    QString whole = digits.left(digits.size() - decimals);
    QString part = digits.right(decimals);
    // One digit is left standing, so "0.04" to one place ends as "0" and not as nothing.
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (part.endsWith(u'0'))
        part.chop(1);
    return part.isEmpty() ? whole : whole + u'.' + part;
}

// A figure as the block of a standard food gives it, as a catalogue writes it: "1.0" is "1".
QString withoutTrailingZeros(QString text) {
    // Only a text with a point is touched, so "100" keeps its zeros, while "1.50" becomes "1.5".
    // Nothing is rounded here: a standard food's figure keeps every other digit it is given.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// A figure worked out by the program, as it writes it.
QString figureText(double value) {
    // The C locale keeps the system's language out of it, so a comma as decimal sign cannot make
    // the texts differ.
    return NumberFormat(QLocale::c()).text(value);
}

// The lines of a UTF-8 text file; fails where the bytes are not UTF-8.
std::optional<QString> utf8Text(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes an error; otherwise the decoder
    // would hold it back and wait for more.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoding happens as the result is turned into a QString, so the type must be spelt out
    // here and hasError() asked only afterwards.
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A tab-separated source: its rows after the header, cut at the tabs. Problems: a missing
// file, a wrong header, a row of the wrong width.
struct Table {
    QList<QStringList> rows; // row i is the file's line i + 2
    int lineOf(qsizetype row) const { return int(row) + 2; }
};
Table readTable(const QString& name, const QStringList& header, Problems& problems) {
    Table table;
    const std::optional<QString> text = utf8Text(readBytes(sourcesDir + name));
    if (!text || text->isEmpty()) {
        problems.add(name + ": missing, empty or not UTF-8");
        return table;
    }
    // Cut at LF alone. With CR LF a CR would stay in each line's last cell, and the header would
    // no longer match.
    QStringList lines = text->split(u'\n');
    // A line feed at the end of the file leaves one empty piece, which is no row. An empty line
    // anywhere else stays and is reported for its width.
    if (lines.last().isEmpty())
        lines.removeLast();
    // The whole header is compared, order included, because the callers read the cells by
    // position. Reading goes on after a mismatch so that the rows are checked as well.
    if (lines.first().split(u'\t') != header)
        problems.add(name + ":1: the header is not " + header.join(u' '));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(u'\t');
        if (cells.size() != header.size())
            problems.add(QStringLiteral("%1:%2: %3 cells, not %4")
                             .arg(name)
                             .arg(i + 1)
                             .arg(cells.size())
                             .arg(header.size()));
        // Kept even when the width is wrong, so that row numbers still match file lines. Callers
        // must therefore check the width, or stop on the problems, before they index the cells.
        table.rows << cells;
    }
    return table;
}

// The figures stay text because roundedText works on the digits as written. An empty one is an
// unknown value, which is not the same as "0".
struct Sr24Food {
    QString name;
    QStringList figures; // Energy, Protein, Fat, Carbs as SR24 writes them
};

// The food number is text, so its leading zeros count when it is looked up. The name is there to
// be checked against SR24's own, not to find the food.
struct Ingredient {
    int line = 0;
    QString ndb;
    QString name;
    double grams = 0;
};

struct Dish {
    int line = 0;
    bool recipe = false;
    QStringList names;             // en, ru, lt
    double cooked = 0;             // a recipe's
    QList<Ingredient> ingredients; // a recipe's
    QStringList figures;           // a standard food's kcal, protein, fat, carbohydrate
};

// The source is a kind, a colon and a key, such as "standard:kefir-25". An entry's place in the
// map is also its line in each catalogue, so the order matters as much as the content.
struct MapEntry {
    int line = 0;
    QString source;
    QStringList names; // en, ru, lt
};

struct Sources {
    // Kept with the data, since reading happens once and outside any test. A test that relies on
    // the sources checks this first.
    Problems problems; // what could not be read
    // The hash has no order of its own, and the USDA table is compared line by line in the order
    // of foods.tsv.
    QList<QString> sr24Order;
    QHash<QString, Sr24Food> sr24;
    QHash<QString, Dish> dishes; // by source key, "recipe:pelmeni" or "standard:kefir-25"
    QList<MapEntry> map;
};

// dishes.txt: blocks parted by a blank line, "#" lines left out; a recipe block names the
// dish, its cooked weight and one SR24 ingredient a line, a standard block its figures.
void readDishes(Sources& s) {
    // The name is matched greedily, so the last " = " parts it from the weight and a name may hold
    // one itself. "12345 Name = 20.5" gives number 12345, name "Name" and 20.5 grams.
    static const QRegularExpression ingredientLine(
        QStringLiteral("^([0-9]{5}) (.+) = ([0-9]+(?:\\.[0-9]+)?)$"));
    const std::optional<QString> text = utf8Text(readBytes(sourcesDir + "dishes.txt"));
    if (!text || text->isEmpty())
        return s.problems.add("dishes.txt: missing, empty or not UTF-8");
    QStringList lines = text->split(u'\n');
    // A block is stored when a blank line is met, so this one closes the last block, however the
    // file ends.
    lines << QString();
    Dish dish;
    QHash<QString, QString> fields;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const int number = int(i) + 1;
        // Skipped before the test for a blank line, so a "#" line inside a block does not end it.
        if (line.startsWith(u'#'))
            continue;
        if (!line.trimmed().isEmpty()) {
            // The first line of the block is the one named in messages, and being no longer 0 it
            // marks the block as begun.
            if (!dish.line)
                dish.line = number;
            // Tried before the "field: value" form, because an ingredient's name could hold ": "
            // and would then be taken for a field.
            if (const QRegularExpressionMatch m = ingredientLine.match(line); m.hasMatch()) {
                dish.ingredients << Ingredient{number, m.captured(1), m.captured(2),
                                               m.captured(3).toDouble()};
            } else if (const qsizetype colon = line.indexOf(QStringLiteral(": ")); colon > 0) {
                fields.insert(line.left(colon), line.mid(colon + 2));
            } else {
                s.problems.add(
                    QStringLiteral("dishes.txt:%1: unreadable line %2").arg(number).arg(line));
            }
            continue;
        }
        // Several blank lines in a row, or blank lines at the top, close nothing.
        if (!dish.line)
            continue;
        const QString where = QStringLiteral("dishes.txt:%1").arg(dish.line);
        // A language left out gives an empty name and not a shorter list, so the three places
        // still line up with the map's names.
        for (const QString& language : languages)
            dish.names << fields.value(language);
        // The key is built in the form of the map's source column, so an entry's source finds its
        // dish without being taken apart.
        QString key;
        if (fields.contains("dish")) {
            dish.recipe = true;
            key = "recipe:" + fields.value("dish");
            // A missing field reads as an empty text, which is no number, so this catches both.
            // Whether the weight is above zero is checked in recipesUseSr24FoodsByName.
            bool ok = false;
            dish.cooked = fields.value("cooked").toDouble(&ok);
            if (!ok)
                s.problems.add(where + ": no cooked weight");
        } else if (fields.contains("standard")) {
            key = "standard:" + fields.value("standard");
            // The same order as in figureNames, on which differences() relies. A figure left out
            // of the block becomes an empty text.
            for (const char* figure : {"kcal", "protein", "fat", "carbohydrate"})
                dish.figures << fields.value(figure);
        } else {
            s.problems.add(where + ": neither a dish nor a standard");
        }
        if (s.dishes.contains(key))
            s.problems.add(where + ": " + key + " twice");
        s.dishes.insert(key, dish);
        // Both must be emptied: the line number back at 0 closes the block, and fields left over
        // would leak into the next one.
        dish = Dish();
        fields.clear();
    }
}

// Reads the three source files on the first call and hands the same const data to every later one,
// so no test can change what another sees.
const Sources& sources() {
    static const Sources loaded = [] {
        Sources s;
        const Table foods = readTable(
            "foods.tsv", {"ndb", "name", "Energy", "Protein", "Fat", "Carbs"}, s.problems);
        for (const QStringList& row : foods.rows) {
            // readTable has told of such a row already; here it is passed over because the cells
            // are taken by position.
            if (row.size() != 6)
                continue;
            s.sr24Order << row.at(0);
            s.sr24.insert(row.at(0), {row.at(1), row.mid(2)});
        }
        readDishes(s);
        const Table map = readTable("catalogue.tsv", {"source", "en", "ru", "lt"}, s.problems);
        // Walked by index, since the entry needs its line number in catalogue.tsv for the
        // messages.
        for (qsizetype i = 0; i < map.rows.size(); ++i)
            if (map.rows.at(i).size() == 4)
                s.map << MapEntry{map.lineOf(i), map.rows.at(i).first(), map.rows.at(i).mid(1)};
        return s;
    }();
    return loaded;
}

// An SR24 food's figures in a catalogue: energy to the whole kcal, the nutrients to a tenth,
// halves up.
std::optional<QStringList> sr24Figures(const Sr24Food& food) {
    // Figure 0 is the energy, which alone is rounded to a whole. "52.5", "0.25", "" and "13.849"
    // give "53", "0.3", "" and "13.8". One figure that is no number makes the whole food give
    // none.
    QStringList figures;
    for (qsizetype k = 0; k < food.figures.size(); ++k) {
        const std::optional<QString> figure = roundedText(food.figures.at(k), k == 0 ? 0 : 1);
        if (!figure)
            return std::nullopt;
        figures << *figure;
    }
    return figures;
}

// An empty text gives none and not 0, so an unknown nutrient stays unknown when a recipe is worked
// out.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// What a food of the map shows in a catalogue line after its name, or the reason there is
// no saying.
struct Expected {
    // Four texts in the order of figureNames, but only when `problem` is empty. Callers must look
    // at the problem first, because differences() reads all four.
    QStringList figures;
    QString problem;
};
// The part before the first colon chooses the way: SR24 figures are rounded, a standard food's are
// taken as written, a recipe is worked out from its ingredients. Nothing is read from a catalogue
// here, so the result can be held against one.
Expected expectedFigures(const Sources& s, const QString& source) {
    const QString kind = source.section(u':', 0, 0);
    const QString key = source.section(u':', 1);
    if (kind == "sr24") {
        if (!s.sr24.contains(key))
            return {{}, "no SR24 food " + key};
        const std::optional<QStringList> figures = sr24Figures(s.sr24.value(key));
        if (!figures)
            return {{}, "SR24 figures of " + key + " are no numbers"};
        // Energy is the one figure that must be known; the other three may be empty and are then
        // expected to be empty.
        if (figures->first().isEmpty())
            return {{}, "SR24 food " + key + " has no energy"};
        return {*figures, {}};
    }
    // Looked up by the whole source, prefix included, as readDishes stores it, and not by `key`.
    if ((kind != "recipe" && kind != "standard") || !s.dishes.contains(source))
        return {{}, "no such food in dishes.txt"};
    // value() returns a copy, and the reference keeps that copy alive to the end of the function.
    const Dish& dish = s.dishes.value(source);
    if (!dish.recipe) {
        QStringList figures;
        for (const QString& figure : dish.figures)
            figures << withoutTrailingZeros(figure);
        return {figures, {}};
    }
    std::vector<RecipeRules::Ingredient> ingredients;
    for (const Ingredient& ingredient : dish.ingredients) {
        if (!s.sr24.contains(ingredient.ndb))
            return {{}, QStringLiteral("ingredient %1 is no SR24 food").arg(ingredient.ndb)};
        // The recipe is reckoned from the rounded figures, not from SR24's own: an ingredient of
        // 52.5 kcal goes in as 53. Taking the unrounded ones could shift the last digit of the
        // result.
        const std::optional<QStringList> rounded = sr24Figures(s.sr24.value(ingredient.ndb));
        if (!rounded || rounded->first().isEmpty())
            return {{}, QStringLiteral("ingredient %1 has no energy").arg(ingredient.ndb)};
        RecipeRules::Ingredient made;
        made.grams = ingredient.grams;
        made.kcalPer100g = rounded->at(0).toDouble();
        made.protein = number(rounded->at(1));
        made.fat = number(rounded->at(2));
        made.carbohydrate = number(rounded->at(3));
        ingredients.push_back(made);
    }
    const std::optional<RecipeRules::Dish> made = RecipeRules::dishOf(ingredients, dish.cooked);
    if (!made)
        return {{}, "no dish of that cooked weight"};
    // A nutrient the rule leaves unknown becomes an empty field, the way a catalogue line shows
    // it.
    const auto text = [](std::optional<double> value) {
        return value ? figureText(*value) : QString();
    };
    return {{figureText(made->kcalPer100g), text(made->protein), text(made->fat),
             text(made->carbohydrate)},
            {}};
}

// A product list file as the program writes one: UTF-8 with a byte-order mark, CR LF
// between lines and none after the last. Its lines, or none with the problem told.
std::optional<QStringList> productListLines(const QString& name, Problems& problems) {
    QByteArray bytes = readBytes(dataDir + name);
    if (!bytes.startsWith("\xEF\xBB\xBF")) {
        problems.add(name + ": missing, or no byte-order mark");
        return std::nullopt;
    }
    // Taken off before decoding and splitting, so that the mark cannot become part of the first
    // line's name.
    bytes.remove(0, 3);
    // Told, but reading goes on. After a last CR LF the split below gives one more, empty line.
    if (bytes.endsWith('\n') || bytes.endsWith('\r'))
        problems.add(name + ": a line break after the last line");
    const std::optional<QString> text = utf8Text(bytes);
    if (!text) {
        problems.add(name + ": not UTF-8");
        return std::nullopt;
    }
    QStringList lines = text->split(QStringLiteral("\r\n"));
    // Every CR LF pair is gone after the split, so a CR or LF still in a line stood alone.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(u'\r') || lines.at(i).contains(u'\n'))
            problems.add(
                QStringLiteral("%1 line %2: a line break other than CR LF").arg(name).arg(i + 1));
    // Lines come back even when some problem was added, so a result alone does not mean a
    // well-formed file. A caller that needs that asks problems.none() too.
    return lines;
}

// A catalogue line's name and four figures, each field followed by ";"; none where the
// line is not so.
std::optional<QStringList> fieldsOf(const QString& line) {
    // Five fields each closed by ";" make six pieces, the last of them empty: "Name;53;3;;4;"
    // passes, with its fat unknown. A ";" within the name makes a seventh piece, and the line is
    // refused.
    QStringList fields = line.split(u';');
    if (fields.size() != 6 || !fields.last().isEmpty())
        return std::nullopt;
    fields.removeLast();
    return fields;
}

const char* const figureNames[] = {"kcal", "protein", "fat", "carbohydrate"};

// A file's figures against what they should be: which differ, said for one line.
QString differences(const QStringList& found, const QStringList& expected) {
    QStringList said;
    // The name stands first in `found`, so figure k is at k + 1 there and at k in `expected`.
    // Texts are compared, not values: "2.0" does not pass for "2".
    for (int k = 0; k < 4; ++k)
        if (found.at(k + 1) != expected.at(k))
            said << QStringLiteral("%1 %2, expected %3")
                        .arg(figureNames[k], found.at(k + 1).isEmpty() ? "empty" : found.at(k + 1),
                             expected.at(k).isEmpty() ? "empty" : expected.at(k));
    return said.join(QStringLiteral("; "));
}

// The ";" would split a catalogue line and the tab a line of the portions file, where the same
// names stand. Spaces inside a name are allowed, those at its ends are not.
bool isCleanName(const QString& name) {
    return !name.isEmpty() && name == name.trimmed() && !name.contains(u';') &&
           !name.contains(u'\t') && !name.contains(u'\n') && !name.contains(u'\r');
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the rows for
// the slot of the same name, which then runs once for each row.
class ShippedTest : public QObject {
    Q_OBJECT

private slots:
    void roundingWorksOnTheDecimalText_data();
    void roundingWorksOnTheDecimalText();
    void sourcesAreWhole();
    void catalogueFollowsTheMap_data();
    void catalogueFollowsTheMap();
    void namesAreCleanAndStandOnce_data();
    void namesAreCleanAndStandOnce();
    void recipesUseSr24FoodsByName();
    void portionsBelongToCatalogueFoods_data();
    void portionsBelongToCatalogueFoods();
    void usdaTableHoldsEverySr24Food();
};

// The reference rounding this test holds the files to.
void ShippedTest::roundingWorksOnTheDecimalText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("rounded");
    QTest::newRow("a half up, though 0.15 as a double is below it") << "0.15" << 1 << "0.2";
    QTest::newRow("a half up, though 2.65 as a double is below it") << "2.65" << 1 << "2.7";
    QTest::newRow("a half up, not to even") << "0.25" << 1 << "0.3";
    QTest::newRow("below a half down") << "13.849" << 1 << "13.8";
    QTest::newRow("carried through nines") << "99.96" << 1 << "100";
    QTest::newRow("carried to a new digit") << "9.5" << 0 << "10";
    QTest::newRow("trailing zero dropped") << "2.04" << 1 << "2";
    QTest::newRow("zero") << "0" << 1 << "0";
    QTest::newRow("under a half of a tenth") << "0.04" << 1 << "0";
    QTest::newRow("whole kcal") << "717" << 0 << "717";
    QTest::newRow("kcal, a half") << "52.5" << 0 << "53";
    QTest::newRow("one decimal already") << "13.8" << 1 << "13.8";
    QTest::newRow("unknown stays unknown") << "" << 1 << "";
}

void ShippedTest::roundingWorksOnTheDecimalText() {
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, rounded);
    QCOMPARE(roundedText(text, decimals).value_or("no number"), rounded);
}

// The sources read, and they are a catalogue of the size promised.
void ShippedTest::sourcesAreWhole() {
    const Sources& s = sources();
    QVERIFY2(s.problems.none(), s.problems.text());
    // An exact number, counted over distinct food numbers, so a number repeated in foods.tsv would
    // show as a shortfall.
    QVERIFY2(s.sr24.size() == 7907, qPrintable(QString::number(s.sr24.size())));
    QVERIFY2(s.map.size() >= 2500, qPrintable(QString::number(s.map.size())));
    qsizetype dishes = 0;
    // The sources are const and shared, so what this test finds goes into a list of its own.
    Problems problems;
    QSet<QString> seen;
    for (const MapEntry& entry : s.map) {
        const QString where =
            QStringLiteral("catalogue.tsv:%1 (%2)").arg(entry.line).arg(entry.source);
        if (seen.contains(entry.source))
            problems.add(where + ": the same food twice");
        seen.insert(entry.source);
        if (!entry.source.startsWith("sr24:"))
            ++dishes;
        // Asked only for its problem: this shows that every entry leads to figures, before any
        // catalogue is compared.
        const Expected expected = expectedFigures(s, entry.source);
        if (!expected.problem.isEmpty())
            problems.add(where + ": " + expected.problem);
        // Only recipes and standards carry names of their own to compare, all three languages at
        // once. For an SR24 food the map is the one place that names it.
        if (s.dishes.contains(entry.source) && s.dishes.value(entry.source).names != entry.names)
            problems.add(where + ": named otherwise than in dishes.txt");
    }
    QVERIFY2(problems.none(), problems.text());
    QVERIFY2(dishes >= 60, qPrintable(QString::number(dishes)));
}

// One row for each language, tagged with its code and carrying its index. Two other _data slots
// call this one, so a language added to the list reaches all three tests.
void ShippedTest::catalogueFollowsTheMap_data() {
    QTest::addColumn<int>("language");
    for (int k = 0; k < languages.size(); ++k)
        QTest::newRow(qPrintable(languages.at(k))) << k;
}

// Line i of each catalogue is the map's food i, named as the map names it in that language,
// with the figures of its source.
void ShippedTest::catalogueFollowsTheMap() {
    QFETCH(int, language);
    const Sources& s = sources();
    QVERIFY2(s.problems.none(), s.problems.text());
    const QString file = QStringLiteral("brindavo_%1.txt").arg(languages.at(language));
    Problems problems;
    const std::optional<QStringList> lines = productListLines(file, problems);
    // The shape of the file must be right before its lines are compared by number.
    QVERIFY2(lines && problems.none(), problems.text());
    // Line i is held against food i, so the counts must agree; otherwise map.at(i) could run past
    // the end, and every line after a gap would be reported.
    QVERIFY2(lines->size() == s.map.size(),
             qPrintable(QStringLiteral("%1 has %2 lines, the map %3 foods")
                            .arg(file)
                            .arg(lines->size())
                            .arg(s.map.size())));
    for (qsizetype i = 0; i < lines->size(); ++i) {
        const MapEntry& entry = s.map.at(i);
        const QString where = QStringLiteral("%1 line %2 (%3, catalogue.tsv:%4)")
                                  .arg(file)
                                  .arg(i + 1)
                                  .arg(entry.source)
                                  .arg(entry.line);
        const std::optional<QStringList> fields = fieldsOf(lines->at(i));
        if (!fields) {
            problems.add(where + ": not five fields each followed by \";\": " + lines->at(i));
            // The comparisons below take the name and four figures by position, so a line of
            // another shape ends here.
            continue;
        }
        if (fields->first() != entry.names.at(language))
            problems.add(where + ": named \"" + fields->first() + "\", expected \"" +
                         entry.names.at(language) + "\"");
        const Expected expected = expectedFigures(s, entry.source);
        if (!expected.problem.isEmpty())
            problems.add(where + ": " + expected.problem);
        else if (const QString differ = differences(*fields, expected.figures); !differ.isEmpty())
            problems.add(where + ": " + differ);
    }
    QVERIFY2(problems.none(), problems.text());
}

void ShippedTest::namesAreCleanAndStandOnce_data() {
    catalogueFollowsTheMap_data();
}

// No name twice in a language, whatever its letters' case; no name that breaks a line.
void ShippedTest::namesAreCleanAndStandOnce() {
    QFETCH(int, language);
    const QString file = QStringLiteral("brindavo_%1.txt").arg(languages.at(language));
    Problems problems;
    const std::optional<QStringList> lines = productListLines(file, problems);
    // Only an unreadable file stops the test here. Wrong line breaks stay in the list and fail it
    // at the end, along with the names.
    QVERIFY2(lines, problems.text());
    QHash<QString, qsizetype> lineOfName;
    for (qsizetype i = 0; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        // Without a ";" indexOf gives -1 and left() then returns the whole line; the check below
        // reports such a line.
        const QString name = line.left(line.indexOf(u';'));
        if (!fieldsOf(line) || !isCleanName(name))
            problems.add(QStringLiteral("%1 line %2: no clean name and four figures: %3")
                             .arg(file)
                             .arg(i + 1)
                             .arg(line));
        // Folding makes "Milk" and "MILK" one name. The hash keeps the first line a name stood on,
        // so each later one is reported against that.
        const QString folded = name.toCaseFolded();
        if (lineOfName.contains(folded))
            problems.add(QStringLiteral("%1 line %2: \"%3\" stands on line %4 already")
                             .arg(file)
                             .arg(i + 1)
                             .arg(name)
                             .arg(lineOfName.value(folded) + 1));
        else
            lineOfName.insert(folded, i);
    }
    // The map's own names are held to the same rule, so a bad one is told with its line in
    // catalogue.tsv.
    for (const MapEntry& entry : sources().map)
        if (!isCleanName(entry.names.at(language)))
            problems.add(QStringLiteral("catalogue.tsv:%1: %2 name \"%3\" is not a clean name")
                             .arg(entry.line)
                             .arg(languages.at(language), entry.names.at(language)));
    QVERIFY2(problems.none(), problems.text());
}

// Each recipe weighs real SR24 foods, called by the name SR24 gives them.
void ShippedTest::recipesUseSr24FoodsByName() {
    const Sources& s = sources();
    QVERIFY2(s.problems.none(), s.problems.text());
    Problems problems;
    qsizetype recipes = 0;
    for (auto dish = s.dishes.cbegin(); dish != s.dishes.cend(); ++dish) {
        if (!dish->recipe)
            continue;
        ++recipes;
        // Written as "not above zero" so that a value that is no number fails too, as every
        // comparison with it is false.
        if (!(dish->cooked > 0))
            problems.add(QStringLiteral("dishes.txt:%1: cooked weight %2")
                             .arg(dish->line)
                             .arg(dish->cooked));
        if (dish->ingredients.isEmpty())
            problems.add(QStringLiteral("dishes.txt:%1: no ingredients").arg(dish->line));
        for (const Ingredient& ingredient : dish->ingredients) {
            const QString where =
                QStringLiteral("dishes.txt:%1 (%2)").arg(ingredient.line).arg(dish.key());
            if (!s.sr24.contains(ingredient.ndb))
                problems.add(where + ": no SR24 food " + ingredient.ndb);
            else if (s.sr24.value(ingredient.ndb).name != ingredient.name)
                problems.add(where + ": SR24 names " + ingredient.ndb + " \"" +
                             s.sr24.value(ingredient.ndb).name + "\", the recipe \"" +
                             ingredient.name + "\"");
            if (!(ingredient.grams > 0))
                problems.add(where + ": grams " + QString::number(ingredient.grams));
        }
    }
    QVERIFY2(problems.none(), problems.text());
    // Without this the test would pass with no recipe at all, having looped over nothing.
    QVERIFY2(recipes > 0, "no recipes");
}

void ShippedTest::portionsBelongToCatalogueFoods_data() {
    catalogueFollowsTheMap_data();
}

// The portions of a language name foods of that language's catalogue, in grams more than
// none: SR24's portions of each shipped SR24 food in catalogue order, the measure in that
// language; foods from recipes and standards have none.
void ShippedTest::portionsBelongToCatalogueFoods() {
    QFETCH(int, language);
    const Sources& s = sources();
    QVERIFY2(s.problems.none(), s.problems.text());
    Problems problems;
    const Table measures =
        readTable("measures.tsv", {"ndb", "amount", "measure", "grams"}, problems);
    const Table translations = readTable("measures-i18n.tsv", {"measure", "ru", "lt"}, problems);
    // Must stop here: the rows are indexed below without looking at their width.
    QVERIFY2(problems.none(), problems.text());
    QHash<QString, QString> translated;
    // The English measure is the key and also its own translation, so for language 0 column 0 is
    // taken. The indexes 1 and 2 then fall on the columns ru and lt.
    for (const QStringList& row : translations.rows)
        translated.insert(row.at(0), language == 0 ? row.at(0) : row.at(language));
    QHash<QString, QList<QStringList>> portionsOf;
    // A portion is left out only if amount, measure and grams all repeat for the same food, and
    // the order of the file is kept. The same measure with other grams is a portion of its own.
    for (const QStringList& row : measures.rows)
        if (!portionsOf.value(row.at(0)).contains(row.mid(1)))
            portionsOf[row.at(0)] << row.mid(1);

    const QString catalogue = QStringLiteral("brindavo_%1.txt").arg(languages.at(language));
    const std::optional<QStringList> lines = productListLines(catalogue, problems);
    QVERIFY2(lines, problems.text());
    QSet<QString> names;
    for (const QString& line : *lines)
        names.insert(line.left(line.indexOf(u';')));

    // The header goes in as element 0, so index i means the same line in `expected` and in
    // `found`.
    QStringList expected = {"food\tamount\tmeasure\tgrams"};
    for (const MapEntry& entry : s.map)
        if (entry.source.startsWith("sr24:"))
            for (const QStringList& portion : portionsOf.value(entry.source.mid(5)))
                expected << QStringList{entry.names.at(language), portion.at(0),
                                        translated.value(portion.at(1), "(no translation)"),
                                        portion.at(2)}
                                .join(u'\t');

    const QString file = QStringLiteral("brindavo_portions_%1.txt").arg(languages.at(language));
    const QByteArray bytes = readBytes(dataDir + file);
    // This file is written unlike the catalogues: no byte-order mark, LF alone, and one after the
    // last line too. Empty bytes do not end in LF, so they fail here as well.
    QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF") && !bytes.contains('\r') && bytes.endsWith('\n'),
             qPrintable(file + ": missing, or not LF lines without a byte-order mark"));
    // The last LF is taken off so that the split gives no empty line at the end. A second one
    // would leave such a line, reported as not having four fields.
    const std::optional<QString> text = utf8Text(bytes.chopped(1));
    QVERIFY2(text, qPrintable(file + ": not UTF-8"));
    const QStringList found = text->split(u'\n');
    QVERIFY2(found.first() == expected.first(), qPrintable(file + ": header " + found.first()));
    for (qsizetype i = 1; i < found.size(); ++i) {
        const QString where = QStringLiteral("%1 line %2").arg(file).arg(i + 1);
        const QStringList cells = found.at(i).split(u'\t');
        if (cells.size() != 4) {
            problems.add(where + ": not four fields: " + found.at(i));
            continue;
        }
        if (!names.contains(cells.at(0)))
            problems.add(where + ": \"" + cells.at(0) + "\" is no food of " + catalogue);
        // Cells 1 and 3 are the amount and the grams. A text that is no number counts as 0 here
        // and fails with the rest.
        for (int k : {1, 3})
            if (!(number(cells.at(k)).value_or(0) > 0))
                problems.add(where + ": " + (k == 1 ? "amount " : "grams ") + cells.at(k));
        if (cells.at(2).isEmpty())
            problems.add(where + ": no measure");
        // The file may have more lines than expected, hence the bound; the difference in number is
        // told once, after the loop. One line too many makes those after it differ as well.
        if (i < expected.size() && found.at(i) != expected.at(i))
            problems.add(where + ": \"" + found.at(i) + "\", expected \"" + expected.at(i) + "\"");
    }
    if (found.size() != expected.size())
        problems.add(QStringLiteral("%1: %2 portions, the sources give %3")
                         .arg(file)
                         .arg(found.size() - 1)
                         .arg(expected.size() - 1));
    QVERIFY2(problems.none(), problems.text());
}

// The whole SR24 table as a catalogue to import: every food with an energy, in SR24's
// order, named by USDA's description (";" made ","), a name shared by two descriptions
// told apart by the food's number in brackets; no name twice; rounded as the catalogues.
void ShippedTest::usdaTableHoldsEverySr24Food() {
    const Sources& s = sources();
    QVERIFY2(s.problems.none(), s.problems.text());
    QStringList withEnergy;
    QHash<QString, int> descriptions;
    for (const QString& ndb : s.sr24Order) {
        const Sr24Food& food = s.sr24.value(ndb);
        if (food.figures.first().isEmpty())
            continue;
        withEnergy << ndb;
        // Counted after the same replacing and folding as in the lookup below, or shared names
        // would not be found. A food without energy is passed over first, so it cannot make
        // another's name count as shared.
        ++descriptions[QString(food.name).replace(u';', u',').toCaseFolded()];
    }
    QVERIFY2(withEnergy.size() > 7000, qPrintable(QString::number(withEnergy.size())));
    const QString file = QStringLiteral("usda-sr24_en.txt");
    Problems problems;
    const std::optional<QStringList> lines = productListLines(file, problems);
    QVERIFY2(lines && problems.none(), problems.text());
    // The lines are matched with the foods by position, so a different number ends the test before
    // withEnergy.at(i) can go out of range.
    QVERIFY2(lines->size() == withEnergy.size(),
             qPrintable(QStringLiteral("%1 has %2 lines, SR24 %3 foods with an energy")
                            .arg(file)
                            .arg(lines->size())
                            .arg(withEnergy.size())));
    QSet<QString> names;
    for (qsizetype i = 0; i < lines->size(); ++i) {
        const QString& ndb = withEnergy.at(i);
        const QString where = QStringLiteral("%1 line %2 (SR24 %3)").arg(file).arg(i + 1).arg(ndb);
        const std::optional<QStringList> fields = fieldsOf(lines->at(i));
        if (!fields) {
            problems.add(where + ": not five fields each followed by \";\": " + lines->at(i));
            continue;
        }
        const QString description = QString(s.sr24.value(ndb).name).replace(u';', u',');
        // Every food of a shared description gets its number, the first one too: two foods "Name"
        // become "Name (12345)" and "Name (12346)". Both arguments are filled in by one call, so a
        // "%" and digit within a description is not taken for a place to fill.
        const QString name = descriptions.value(description.toCaseFolded()) > 1
                                 ? QStringLiteral("%1 (%2)").arg(description, ndb)
                                 : description;
        if (fields->first() != name)
            problems.add(where + ": named \"" + fields->first() + "\", expected \"" + name + "\"");
        // Looks at the names the file really has, so a clash between a bracketed name and another
        // description is found as well.
        if (names.contains(fields->first().toCaseFolded()))
            problems.add(where + ": \"" + fields->first() + "\" stands twice");
        names.insert(fields->first().toCaseFolded());
        // Takes the same way as the SR24 foods of the map, so both kinds of file are held to one
        // rounding.
        const Expected expected = expectedFigures(s, "sr24:" + ndb);
        if (!expected.problem.isEmpty())
            problems.add(where + ": " + expected.problem);
        else if (const QString differ = differences(*fields, expected.figures); !differ.isEmpty())
            problems.add(where + ": " + differ);
    }
    QVERIFY2(problems.none(), problems.text());
}

// Makes a main() with a QCoreApplication only, so the test runs without a display. The .moc file
// is included after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ShippedTest)
#include "tst_shipped.moc"
