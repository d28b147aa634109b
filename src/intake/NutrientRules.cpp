/*
 * Adds up a day's protein, fat and carbohydrate beside its kilocalories and turns the sums into
 * shares and lines of text. Catalogue cells become a MakeUp, inGrams scales it to the weight
 * eaten, and a caller puts the row into a Day through add or addUnknown. energyShares and
 * splitShares read that Day, and dayLines writes it out. An unknown nutrient stays an empty
 * optional on the way, and Day counts such rows and their kilocalories apart.
 */
#include "NutrientRules.h"

#include "lang/InterfaceTexts.h"

#include <cmath>
#include <limits>

namespace NutrientRules {

namespace {

std::optional<double> figureIn(QStringView cell, const NumberFormat& numbers) {
    // NaN is the fallback because 0 is a real figure: a cell of "0" gives 0, a cell without a
    // number gives NaN and so no value.
    const double value = numbers.toReal(cell, std::numeric_limits<double>::quiet_NaN());
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

} // namespace

std::optional<Nutrients> MakeUp::known() const {
    if (!protein || !fat || !carbohydrate)
        return std::nullopt;
    return Nutrients{*protein, *fat, *carbohydrate};
}

MakeUp makeUpOf(QStringView protein, QStringView fat, QStringView carbohydrate,
                const NumberFormat& numbers) {
    return {figureIn(protein, numbers), figureIn(fat, numbers), figureIn(carbohydrate, numbers)};
}

Nutrients inGrams(const Nutrients& per100g, double grams) {
    // For 20 g of protein per 100 g and 150 g eaten, the share is 1.5 and the result 30 g.
    const double share = grams * 0.01;
    return {per100g.protein * share, per100g.fat * share, per100g.carbohydrate * share};
}

MakeUp inGrams(const MakeUp& per100g, double grams) {
    const auto share = [grams](const std::optional<double>& value) {
        return value ? std::optional<double>(*value * grams * 0.01) : std::nullopt;
    };
    return {share(per100g.protein), share(per100g.fat), share(per100g.carbohydrate)};
}

void Day::add(const Nutrients& rowGrams, double rowKcal) {
    grams.protein += rowGrams.protein;
    grams.fat += rowGrams.fat;
    grams.carbohydrate += rowGrams.carbohydrate;
    energyKcal += rowKcal;
    ++rows;
}

void Day::addUnknown(double rowKcal) {
    // The same kilocalories go into both sums, so unknownKcal is a part of energyKcal and not an
    // addition to it.
    energyKcal += rowKcal;
    unknownKcal += rowKcal;
    ++rows;
    ++unknownRows;
}

Nutrients energyOf(const Nutrients& grams) {
    return {grams.protein * proteinKcalPerGram, grams.fat * fatKcalPerGram,
            grams.carbohydrate * carbohydrateKcalPerGram};
}

Nutrients energyShares(const Day& day) {
    // Written as a negation so that a NaN total leaves here too, as 0 does, before it becomes a
    // divisor.
    if (!(day.energyKcal > 0))
        return {};
    const Nutrients kcal = energyOf(day.grams);
    // In a day of 1070 kcal, 59 g of protein give 236 kcal, which is about 22 %.
    const double percent = 100 / day.energyKcal;
    return {kcal.protein * percent, kcal.fat * percent, kcal.carbohydrate * percent};
}

std::array<double, 4> splitShares(const Day& day) {
    const Nutrients shares = energyShares(day);
    const double unknown = day.energyKcal > 0 ? day.unknownKcal * 100 / day.energyKcal : 0;
    return {shares.protein, shares.fat, shares.carbohydrate, unknown};
}

QString shareText(double share, const NumberFormat& numbers) {
    return numbers.figure(NumberText::roundHalfEven(share)) + QStringLiteral(" %");
}

namespace {

// Grams to a tenth, shares to whole percent: finer figures would claim more than the
// catalogue's values hold.
QString nutrientLine(const Translated& name, double grams, double share, int languageIndex,
                     bool floor, const NumberFormat& numbers) {
    using namespace InterfaceTexts;
    // Both figures get the prefix, since a missing row can only have made the grams and their
    // share too small.
    const QString prefix = floor ? shownText(languageIndex, atLeast) : QString();
    return shownText(languageIndex, name) + QStringLiteral(": ") + prefix +
           numbers.figure(NumberText::roundHalfEven(grams * 10) / 10) +
           shownText(languageIndex, gramUnit) + QStringLiteral(" · ") + prefix +
           shareText(share, numbers) + shownText(languageIndex, ofTheEnergy);
}

} // namespace

std::optional<QStringList> dayLines(const Day& day, int languageIndex,
                                    const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    using InterfaceTexts::nutrientNames;
    const Nutrients shares = energyShares(day);
    // One unknown row is enough to turn the three sums into lower bounds.
    const bool floor = day.unknownRows > 0;
    QStringList lines = {
        nutrientLine(nutrientNames[0], day.grams.protein, shares.protein, languageIndex, floor,
                     numbers),
        nutrientLine(nutrientNames[1], day.grams.fat, shares.fat, languageIndex, floor, numbers),
        nutrientLine(nutrientNames[2], day.grams.carbohydrate, shares.carbohydrate, languageIndex,
                     floor, numbers)};
    if (floor)
        lines.append(shownText(languageIndex, InterfaceTexts::unknownRowsNote)
                         .arg(day.unknownRows)
                         .arg(day.rows));
    return lines;
}

} // namespace NutrientRules
