#include "IntakeRules.h"

#include "catalogue/PerDayAmount.h"
#include "lang/Language.h"

#include <cmath>

namespace Intake {

namespace {

constexpr Tri kilograms = {u" kg ", u" кг ", u" kg "};
constexpr Tri grams = {u" g", u" г", u" g"};

constexpr Tri lose = {u"You will lose ", u"Потеряешь ", u"Tu prarasi "};
constexpr Tri gain = {u"You will gain ", u"Прибавишь ", u"Tu priaugsi "};
constexpr Tri kgPerWeek = {u" kg per week", u" кг в неделю", u" kg per savaitę"};
constexpr Tri gPerWeek = {u" g per week", u" г в неделю", u" g per savaitę"};

} // namespace

Weight splitWeight(double grams) {
    const double wholeKg = std::trunc(grams / 1000);
    if (std::abs(grams) >= 9007199254740992.0) // past 2^53 no single grams are left
        return {wholeKg, 0};
    return {wholeKg, grams - 1000 * wholeKg};
}

std::optional<QString> weightText(const Weight& weight, int languageIndex,
                                  const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    QString text;
    if (weight.wholeKg != 0) // negative only from pasted text: keep both parts signed
        text = numbers.text(weight.wholeKg) + *textIn(languageIndex, kilograms);
    return text + numbers.text(weight.restGrams) + *textIn(languageIndex, grams);
}

double rowEnergy(QStringView kcalPer100g, QStringView grams, const NumberFormat& numbers) {
    return numbers.toReal(kcalPer100g, 0) * numbers.toReal(grams, 0) * 0.01;
}

Argb indicatorColor(double total, double need) {
    const double percent = percentOfNeed(total, need);
    Argb color = green;
    if (percent < (need - 1000) / need * 100)
        color = red;
    else if (percent < (need - 500) / need * 100)
        color = yellow;
    if (percent >= 100)
        color = red;
    return color;
}

QString percentText(double percent, const NumberFormat& numbers) {
    if (!std::isfinite(percent))
        return QStringLiteral("— %");
    return numbers.text(NumberText::roundHalfEven(percent)) + QStringLiteral(" %");
}

int barValue(double percent) {
    if (std::isnan(percent))
        return 0;
    return int(std::clamp(NumberText::roundHalfEven(percent), 0.0, 100.0));
}

std::optional<QString> weeklyChangeSentence(double total, double need, int languageIndex,
                                            const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    double difference = need - total;
    QString text = *textIn(languageIndex, difference > 0 ? lose : gain);
    difference = std::abs(difference);
    const Catalogue::KilogramsAndGrams change =
        Catalogue::splitGrams(NumberText::roundHalfEven(difference));
    if (change.wholeKg == 0)
        return text + numbers.text(change.restGrams) + *textIn(languageIndex, gPerWeek);
    text += numbers.text(change.wholeKg);
    if (change.restGrams == 0)
        return text + *textIn(languageIndex, kgPerWeek);
    return text + *textIn(languageIndex, kilograms) + numbers.text(change.restGrams) +
           *textIn(languageIndex, gPerWeek);
}

} // namespace Intake
