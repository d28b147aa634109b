#pragma once

#include "platform/NumberText.h"
#include "platform/Weight.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// The day's list of eaten foods: weights, energies and how the total compares with the
// daily need.
namespace IntakeRules {

// Whole grams split into kilograms and grams, both with the sign of the whole.
using Weight = ::Weight::KilogramsAndGrams;
inline Weight splitWeight(double grams) {
    return ::Weight::splitTowardZero(grams);
}

// "1 kg 250 g", "250 g", "2 kg 0 g": kilograms only when there is at least one (a weight
// below zero, from a pasted quantity, shows its gram part alone: "-700 g").
std::optional<QString> weightText(const Weight& weight, int languageIndex,
                                  const NumberFormat& numbers);

// kcal per 100 g times grams; a cell that does not convert counts as 0.
double rowEnergy(QStringView kcalPer100g, QStringView grams, const NumberFormat& numbers);

// Figures a food or a row of the day may have: no food holds more than pure fat's 900 kcal
// per 100 g, or less than none; no one eats more than 100 kg of anything in a day, or less
// than nothing (a quantity of 0 makes a row of 0 g).
inline constexpr double mostKcalPer100g = 900;
inline constexpr double mostGrams = 100000;
bool possibleKcalPer100g(double kcal);
bool possibleGrams(double grams);

// The rows of a saved day list as they may join the day: a blank line is no row; a row whose
// energy per 100 g or grams cannot be right is refused; a row's kcal is the product of its
// figures, worked out again where the file says otherwise.
struct CheckedRows {
    std::vector<QStringList> rows;
    int refused = 0;
    int recomputed = 0;
};
CheckedRows checkedDayRows(const std::vector<QStringList>& rows, const NumberFormat& numbers);

// The day's total to the whole kilocalorie; a dash for a sum too large to hold.
QString totalText(double total, const NumberFormat& numbers);

// A colour as 0xAARRGGBB.
using Argb = quint32;

constexpr Argb red = 0xFFFF0000;
constexpr Argb yellow = 0xFFFFFF00;
constexpr Argb green = 0xFF008000;

// The total as a share of the need, in percent; not finite when the need is 0.
inline double percentOfNeed(double total, double need) {
    return total / need * 100;
}

// Where the total stands against the targets: more than 1000 kcal below the need, from
// 1000 to more than 500 below, from 500 below up to just under the need, or the need and
// above.
enum class Band { BelowLose1kg, Lose1kgToLose05kg, Lose05kgToNeed, NeedOrAbove };
Band indicatorBand(double total, double need);

// Red, yellow, green and red again, band by band.
Argb indicatorColor(double total, double need);

// The indicator's state in words, as a screen reader says it: "1250 — within the target
// to lose 0.5 kg per week".
std::optional<QString> indicatorStateText(double total, double need, int languageIndex,
                                          const NumberFormat& numbers);
// The same while the day's list is empty, when the indicator is green.
std::optional<QString> emptyDayStateText(int languageIndex);

// "65 %"; a dash where a need of 0 gives no share.
QString percentText(double percent, const NumberFormat& numbers);

// The progress bar's position, 0 to 100: a total above the need fills it.
int barValue(double percent);

// "You will lose 1 kg 300 g per week": every 1000 kcal a day below the need is 1 kg a
// week lost, above it 1 kg gained. A total too large to hold gains "— kg".
std::optional<QString> weeklyChangeSentence(double total, double need, int languageIndex,
                                            const NumberFormat& numbers);

} // namespace IntakeRules
