#pragma once

#include "platform/NumberText.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <vector>

// Household portions of the catalogue's foods: "1 medium" = 182 g, "1 cup, sliced" = 109 g.
// Those of the shipped foods come with the catalogues, one file a language (a header line,
// then `food amount measure grams`, tab-separated, UTF-8); the user adds portions of their
// own, which the diary keeps.
namespace Portions {

struct Portion {
    QString measure; // "1 medium", "0.5 cup, chopped", or the user's own words
    double grams = 0;
    bool own = false; // the user's, which the user may delete
};

// Each food's portions by its name as the catalogue writes it, in the file's order. A line
// that is no portion (no name, or grams that are no weight) is left out.
using ByFood = QHash<QString, std::vector<Portion>>;
ByFood parse(QByteArrayView bytes);

// The grams a portion fills in: whole grams, as the weight fields take them.
double wholeGrams(const Portion& portion);

// A portion as the chooser offers it, its grams in the language's unit: "1 medium (182 g)".
QString label(const Portion& portion, int languageIndex, const NumberFormat& numbers);

// What was eaten, as the history shows it: "2 × 1 slice, 64 g"; the count is left out
// where it is 1: "1 slice, 32 g".
QString eatenText(double count, const QString& measure, double grams, int languageIndex,
                  const NumberFormat& numbers);

} // namespace Portions
