#include "IntakeRules.h"

#include "lang/InterfaceTexts.h"

#include <array>
#include <cmath>

namespace Intake {

namespace {

constexpr Tri lose = {u"You will lose ", u"Потеряешь ", u"Tu prarasi "};
constexpr Tri gain = {u"You will gain ", u"Прибавишь ", u"Tu priaugsi "};
constexpr Tri kgPerWeek = {u" kg per week", u" кг в неделю", u" kg per savaitę"};
constexpr Tri gPerWeek = {u" g per week", u" г в неделю", u" g per savaitę"};

// Band by band, in the order of Band.
constexpr std::array<Tri, 4> bandWords = {{
    {u"below the target to lose 1 kg per week", u"ниже цели «потерять 1 кг в неделю»",
     u"žemiau tikslo „prarasti 1 kg per savaitę“"},
    {u"between the targets to lose 1 kg and 0.5 kg per week",
     u"между целями «потерять 1 кг» и «потерять 0.5 кг в неделю»",
     u"tarp tikslų „prarasti 1 kg“ ir „prarasti 0.5 kg per savaitę“"},
    {u"within the target to lose 0.5 kg per week", u"в пределах цели «потерять 0.5 кг в неделю»",
     u"neviršija tikslo „prarasti 0.5 kg per savaitę“"},
    {u"at or above the need to keep your weight", u"не ниже нормы для сохранения веса",
     u"ne mažiau, nei reikia svoriui išlaikyti"},
}};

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
    default:
        return red;
    }
}

std::optional<QString> indicatorStateText(double total, double need, int languageIndex,
                                          const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    const Tri& words = bandWords[size_t(indicatorBand(total, need))];
    return totalText(total, numbers) + QStringLiteral(" — ") + *textIn(languageIndex, words);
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

std::optional<QString> emptyDayStateText(int languageIndex) {
    static constexpr Tri empty = {u"0 — nothing in the day's list yet",
                                  u"0 — в списке за день пока ничего нет",
                                  u"0 — dienos sąraše dar nieko nėra"};
    return textIn(languageIndex, empty);
}

} // namespace Intake
