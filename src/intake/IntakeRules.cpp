#include "IntakeRules.h"

#include "lang/InterfaceTexts.h"

#include <cmath>

namespace Intake {

namespace {

constexpr Tri lose = {u"You will lose ", u"Потеряешь ", u"Tu prarasi "};
constexpr Tri gain = {u"You will gain ", u"Прибавишь ", u"Tu priaugsi "};
constexpr Tri kgPerWeek = {u" kg per week", u" кг в неделю", u" kg per savaitę"};
constexpr Tri gPerWeek = {u" g per week", u" г в неделю", u" g per savaitę"};

} // namespace

std::optional<QString> weightText(const Weight& weight, int languageIndex,
                                  const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    QString text;
    if (weight.wholeKg > 0)
        text = numbers.text(weight.wholeKg) + *textIn(languageIndex, InterfaceTexts::kilogramUnit);
    return text + numbers.text(weight.restGrams) + *textIn(languageIndex, InterfaceTexts::gramUnit);
}

double rowEnergy(QStringView kcalPer100g, QStringView grams, const NumberFormat& numbers) {
    return numbers.toReal(kcalPer100g, 0) * numbers.toReal(grams, 0) * 0.01;
}

QString totalText(double total, const NumberFormat& numbers) {
    return numbers.figure(NumberText::roundHalfEven(total));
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
    return numbers.figure(NumberText::roundHalfEven(percent)) + QStringLiteral(" %");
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
    if (!std::isfinite(difference))
        return text + numbers.figure(difference) + *textIn(languageIndex, kgPerWeek);
    const Weight change = ::Weight::splitDown(NumberText::roundHalfEven(difference));
    if (change.wholeKg == 0)
        return text + numbers.text(change.restGrams) + *textIn(languageIndex, gPerWeek);
    text += numbers.text(change.wholeKg);
    if (change.restGrams == 0)
        return text + *textIn(languageIndex, kgPerWeek);
    return text + *textIn(languageIndex, InterfaceTexts::kilogramUnit) +
           numbers.text(change.restGrams) + *textIn(languageIndex, gPerWeek);
}

} // namespace Intake
