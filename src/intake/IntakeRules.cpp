/*
 * Checks the rows of a saved day list and turns the day's figures into the texts, colour and bar
 * position shown for them. The functions keep no state: numbers are read and written through the
 * NumberFormat passed in. The indicator's colour and words both come from indicatorBand, so they
 * cannot disagree. Functions that return an optional text give none when the language index is not
 * a known language.
 */
#include "IntakeRules.h"

#include "lang/InterfaceTexts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace IntakeRules {

std::optional<QString> weightText(const Weight& weight, int languageIndex,
                                  const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    QString text;
    if (weight.wholeKg > 0)
        text =
            numbers.text(weight.wholeKg) + shownText(languageIndex, InterfaceTexts::kilogramUnit);
    return text + numbers.text(weight.restGrams) +
           shownText(languageIndex, InterfaceTexts::gramUnit);
}

// The 0.01 is there because the energy is per 100 g: 250 kcal and 150 g give 375 kcal.
double rowEnergy(QStringView kcalPer100g, QStringView grams, const NumberFormat& numbers) {
    return numbers.toReal(kcalPer100g, 0) * numbers.toReal(grams, 0) * 0.01;
}

// NaN fails both comparisons and so is not possible; the limits themselves are.
bool possibleKcalPer100g(double kcal) {
    return kcal >= 0 && kcal <= mostKcalPer100g;
}

bool possibleGrams(double grams) {
    return grams >= 0 && grams <= mostGrams;
}

// The cells are those of the day list: name, weight as shown, kcal per 100 g, grams, kcal.
CheckedRows checkedDayRows(const std::vector<QStringList>& rows, const NumberFormat& numbers) {
    constexpr int kcalPer100g = 2;
    constexpr int grams = 3;
    constexpr int kcal = 4;
    CheckedRows checked;
    // Each row is copied, as its energy may be rewritten below.
    for (QStringList row : rows) {
        if (std::all_of(row.begin(), row.end(), [](const QString& cell) { return cell.isEmpty(); }))
            continue;
        // A missing or unreadable figure counts as 0, which is within the limits, so such a row is
        // kept with an energy of 0.
        const double per100g = numbers.toReal(row.value(kcalPer100g), 0);
        const double weight = numbers.toReal(row.value(grams), 0);
        if (!possibleKcalPer100g(per100g) || !possibleGrams(weight)) {
            ++checked.refused;
            continue;
        }
        const double energy = per100g * weight * 0.01;
        // NaN stands for an energy that is missing or unreadable, so that it cannot pass for a
        // written 0.
        const double written = numbers.toReal(row.value(kcal), qQNaN());
        // A short row is filled up first, so that the energy cell exists when it is assigned.
        while (row.size() <= kcal)
            row.append(QString());
        // The negated test also catches NaN, which a plain "greater than" would let through. The
        // tolerance grows with the energy but never drops below 1e-9: for 375 kcal it is
        // 0.000000375, so a written 380 is replaced by 375.
        if (!(std::abs(written - energy) <= 1e-9 * std::max(1.0, energy))) {
            row[kcal] = numbers.text(energy);
            ++checked.recomputed;
        }
        checked.rows.push_back(row);
    }
    return checked;
}

QString totalText(double total, const NumberFormat& numbers) {
    return numbers.figure(NumberText::roundHalfEven(total));
}

// Targets are turned into percent of the need and tested from the lowest up, after the need
// itself. With a need of 2000 they lie at 50 and 75 percent: 999 is below the first band, 1000
// starts it, 1500 starts the next and 2000 reaches the need. With need and total both 0 the share
// is NaN, every test fails and the last band is returned.
Band indicatorBand(double total, double need) {
    const double percent = percentOfNeed(total, need);
    if (percent >= 100)
        return Band::NeedOrAbove;
    if (percent < (need - 1000) / need * 100)
        return Band::BelowLose1kg;
    if (percent < (need - 500) / need * 100)
        return Band::Lose1kgToLose05kg;
    return Band::Lose05kgToNeed;
}

Argb indicatorColor(double total, double need) {
    switch (indicatorBand(total, need)) {
    case Band::Lose1kgToLose05kg:
        return yellow;
    case Band::Lose05kgToNeed:
        return green;
    // Both outer bands are red: far below the need, and at or above it.
    default:
        return red;
    }
}

std::optional<QString> indicatorStateText(double total, double need, int languageIndex,
                                          const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    // The band's value is the index into the words, so the two must keep the same order.
    const Translated& words = InterfaceTexts::indicatorBands[size_t(indicatorBand(total, need))];
    return totalText(total, numbers) + QStringLiteral(" — ") + shownText(languageIndex, words);
}

QString percentText(double percent, const NumberFormat& numbers) {
    return numbers.figure(NumberText::roundHalfEven(percent)) + QStringLiteral(" %");
}

int barValue(double percent) {
    // NaN would pass through the clamp, and converting it to int is undefined. Clamping before the
    // conversion also keeps a huge percentage within int.
    if (std::isnan(percent))
        return 0;
    return int(std::clamp(NumberText::roundHalfEven(percent), 0.0, 100.0));
}

std::optional<QString> weeklyChangeSentence(double total, double need, int languageIndex,
                                            const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    // The sign picks the wording, and an exact match counts as a gain of 0. The size is then read
    // as grams a week: a need of 2000 and a total of 1600 give 400 g.
    double difference = need - total;
    QString text = shownText(languageIndex, difference > 0 ? InterfaceTexts::weeklyLoss
                                                           : InterfaceTexts::weeklyGain);
    difference = std::abs(difference);
    // An infinite or NaN difference must leave before it is split into whole numbers.
    if (!std::isfinite(difference))
        return text + numbers.figure(difference) +
               shownText(languageIndex, InterfaceTexts::kgPerWeek);
    const Weight change = ::Weight::splitDown(NumberText::roundHalfEven(difference));
    if (change.wholeKg == 0)
        return text + numbers.text(change.restGrams) +
               shownText(languageIndex, InterfaceTexts::gPerWeek);
    text += numbers.text(change.wholeKg);
    // A whole number of kilograms drops the gram part: 2000 gives 2 kg, 1300 gives 1 kg 300 g.
    if (change.restGrams == 0)
        return text + shownText(languageIndex, InterfaceTexts::kgPerWeek);
    return text + shownText(languageIndex, InterfaceTexts::kilogramUnit) +
           numbers.text(change.restGrams) + shownText(languageIndex, InterfaceTexts::gPerWeek);
}

std::optional<QString> emptyDayStateText(int languageIndex) {
    return textIn(languageIndex, InterfaceTexts::emptyDayState);
}

} // namespace IntakeRules
