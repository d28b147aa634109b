#pragma once

#include "platform/NumberText.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// The daily need measured from the diary: what the user logged against how the weight
// moved. The formula's need can be 10 to 20 % off for one person; this one is theirs.
//
// The trend (for the chart) is an exponential moving average taking 10 % of the way to each
// day's weight: after a gap of d days, T = T + (1 - 0.9^d)(W - T), carried forward over days
// without a weigh-in. It is smooth and easy to read, but it lags some nine days behind the
// truth, so the need is not measured from it.
//
// The need is measured by least squares over a window of days ending on a given day. The
// weight on a morning is the weight at the window's start plus what the days before it ate
// above the need, over rho = 7,000 kcal a kg (the weekly sentence's rule, so the prediction
// the history draws and this measurement share a unit). Each weigh-in less the intake's
// swings about its mean, folded in as kg, lies on a straight line; its slope b per day gives
// the need that keeps that line level: need = mean intake - rho * b. Folding the intake in
// takes out what a big or a small day does to the next weighings; the least-squares slope
// uses every weigh-in of the window, where a smoothed trend's change would lag and rest on
// its ends. A day not counted is taken at the mean intake. A two-state Kalman filter would
// do as well, but its interval rests on a process noise chosen by hand; here the interval
// rests on the data alone.
//
// The interval (90 %) adds two variances: the scale's, rho^2 s^2 / Sxx, with s^2 the
// scatter of the weigh-ins about the line; and the log's, the spread of the counted days'
// intake times the sum over the days of the square of the weight each day's intake has in
// the slope. The whole spread of the intake is taken as error of the log, so a user whose
// true intake swings from day to day gets an interval wider than it needs to be, not
// narrower. Its half-width is Student's t with n - 2 degrees of freedom (n weigh-ins) times
// the standard error. A log that leaves out the same share every day (a forgotten snack)
// moves the intake and the measured need alike: it is the need in the log's own kcal.
namespace MeasuredNeed {

constexpr double kcalPerKg = 7000;

// How the user marked a day. A day not marked whose energy is under half its need is taken
// as logged in part: most such days are a list begun and left, not a day of fasting.
enum class Mark { NotMarked, LoggedInFull, LoggedInPart, Fasting };

struct Day {
    QDate date;
    double kcal = 0;
    double need = 0;
    Mark mark = Mark::NotMarked;
};

struct WeighIn {
    QDate date;
    double kg = 0;
};

// The energy a day counts with, or none where it is left out.
std::optional<double> countedKcal(const Day& day);

// The trend for each day from `from` to `to`: none before the first weigh-in (weigh-ins
// before `from` start it), then carried forward from the last weigh-in.
std::vector<std::optional<double>> trend(QDate from, QDate to, std::vector<WeighIn> weighIns);

// The window is at least two weeks: fewer days than that give a slope the scale's
// scatter swamps. Of its days, 14 must count: two of each weekday, and a mean intake
// within some 55 kcal for a log that is 200 kcal off a day. The weigh-ins must be at least
// 4, their first and last 10 days apart: two beyond the two a slope takes, so that the
// scatter about the line is measured too (with one, Student's t is 6.3; with two, 2.9),
// and far enough apart for a slope at all. Few weigh-ins give a wide interval, and the
// window shows it: 4 over 10 days of a scale 0.5 kg off leave the need some 500 kcal
// uncertain (one standard error).
constexpr int defaultWindowDays = 28;
constexpr int minimumWindowDays = 14;
constexpr int minimumDays = 14;
constexpr int minimumWeighIns = 4;
constexpr int minimumWeighInSpanDays = 10;

// What the window lacks for an estimate: more days counted, more weigh-ins, and more days
// between the first weigh-in and the last.
struct Missing {
    int days = 0;
    int weighIns = 0;
    int weighInSpanDays = 0;
    bool any() const { return days > 0 || weighIns > 0 || weighInSpanDays > 0; }
};

struct Need {
    double kcal = 0;
    double low = 0; // the 90 % interval
    double high = 0;
};

struct Estimate {
    int daysCounted = 0;
    int weighInsCounted = 0;
    Missing missing;
    std::optional<Need> need; // only where nothing is missing
};

// The need measured over the `windowDays` days ending on `lastDay` (a window shorter than
// the minimum is taken at the minimum). Days and weigh-ins may come in any order; one a
// date, as the diary keeps them.
Estimate estimate(QDate lastDay, const std::vector<Day>& days, const std::vector<WeighIn>& weighIns,
                  int windowDays = defaultWindowDays);

// The estimate in words, in the language given: "Measured need: 2310 kcal a day (2180 –
// 2440), from 28 days and 11 weigh-ins. The formula gives 2448.", or what is still needed for
// one.
QString sentence(const Estimate& estimate, double formulaNeed, int languageIndex,
                 const NumberFormat& numbers);
// The intakes that lose 0.5 and 1 kg a week at the measured need.
QString weeklyCheck(const Need& need, int languageIndex, const NumberFormat& numbers);

} // namespace MeasuredNeed
