#include "NumberText.h"

#include <cmath>

NumberFormat::NumberFormat(const QLocale& locale) : locale_(locale) {
    locale_.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
}

QString NumberFormat::text(double value) const {
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    return locale_.toString(value, 'g', 15);
}

double NumberFormat::toReal(QStringView text, double fallback) const {
    bool ok = false;
    const double value = locale_.toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : fallback;
}

int NumberFormat::toInteger(QStringView text, int fallback) const {
    bool ok = false;
    const int value = locale_.toInt(text, &ok);
    return ok ? value : fallback;
}

namespace NumberText {

double roundHalfEven(double value) {
    if (!std::isfinite(value))
        return value;
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

} // namespace NumberText
