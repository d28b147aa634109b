/*
 * Reads tab-separated lines into lists of portions by food, and words a portion for choosing or as
 * eaten, with the caller's number format and language.
 */
#include "Portions.h"

#include "lang/InterfaceTexts.h"

#include <cmath>

namespace Portions {

namespace {

constexpr qsizetype columns = 4; // food, amount, measure, grams

} // namespace

ByFood parse(QByteArrayView bytes) {
    ByFood portions;
    bool header = true;
    for (QByteArrayView line : QByteArrayView(bytes).toByteArray().split('\n')) {
        if (std::exchange(header, false))
            continue;
        // Trimming drops the CR of a CR LF line, but outer tabs too: a four-field line whose food
        // or grams is empty comes up short and is skipped.
        const QList<QByteArray> fields = line.toByteArray().trimmed().split('\t');
        if (fields.size() != columns)
            continue;
        const QString food = QString::fromUtf8(fields[0]).trimmed();
        const std::optional<double> grams = NumberText::measure(QString::fromLatin1(fields[3]));
        if (food.isEmpty() || !grams || *grams <= 0)
            continue;
        const QString measure =
            (QString::fromUtf8(fields[1]) + u' ' + QString::fromUtf8(fields[2])).trimmed();
        portions[food].push_back({measure, *grams, false});
    }
    return portions;
}

double wholeGrams(const Portion& portion) {
    // 0.4 g rounds to 0 and is raised to 1, so a light portion still fills in a weight.
    return std::max(1.0, NumberText::roundHalfEven(portion.grams));
}

QString label(const Portion& portion, int languageIndex, const NumberFormat& numbers) {
    // One call puts in all three values, so a "%1" in the user's own measure stays as written.
    return QStringLiteral("%1 (%2%3)")
        .arg(portion.measure, numbers.text(wholeGrams(portion)),
             shownText(languageIndex, InterfaceTexts::gramUnit));
}

QString eatenText(double count, const QString& measure, double grams, int languageIndex,
                  const NumberFormat& numbers) {
    const QString eaten =
        QStringLiteral("%1, %2%3")
            .arg(measure, numbers.text(grams), shownText(languageIndex, InterfaceTexts::gramUnit));
    return count == 1 ? eaten : numbers.text(count) + QStringLiteral(" × ") + eaten;
}

} // namespace Portions
