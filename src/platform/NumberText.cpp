#include "NumberText.h"

#include <cmath>

namespace {

const QLocale& plainNumbers() {
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return c;
    }();
    return plain;
}

} // namespace

NumberFormat::NumberFormat(const QLocale& locale) : decimalSeparator_(locale.decimalPoint()) {}

QString NumberFormat::text(double value) const {
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    QString text = plainNumbers().toString(value, 'g', 15);
    // Next to the largest double, 15 digits round up beyond it and the text would read
    // as out of range; the largest 15-digit text below it reads back.
    if (bool readsBack = false; std::isfinite(value)) {
        plainNumbers().toDouble(text, &readsBack);
        if (!readsBack)
            text = value < 0 ? QStringLiteral("-1.79769313486231e+308")
                             : QStringLiteral("1.79769313486231e+308");
    }
    if (decimalSeparator_ != u".")
        text.replace(u'.', decimalSeparator_);
    return text;
}

QString NumberFormat::figure(double value) const {
    return std::isfinite(value) ? text(value) : QStringLiteral("—");
}

double NumberFormat::toReal(QStringView text, double fallback) const {
    // The number fields take "." alone, so "." is a decimal separator in every locale, as
    // well as the locale's own; a text holding both is no number.
    QString plain = text.toString();
    if (decimalSeparator_ != u"." && plain.contains(decimalSeparator_)) {
        if (plain.contains(u'.'))
            return fallback;
        plain.replace(decimalSeparator_, QStringLiteral("."));
    }
    plain.replace(QChar(0x2212), u'-'); // the minus sign some locales write
    bool ok = false;
    const double value = plainNumbers().toDouble(plain, &ok);
    return ok && std::isfinite(value) ? value : fallback;
}

int NumberFormat::toInteger(QStringView text, int fallback) const {
    bool ok = false;
    const int value = plainNumbers().toInt(text, &ok);
    return ok ? value : fallback;
}

namespace NumberText {

std::optional<double> measure(QStringView text) {
    const QString plain = text.trimmed().toString().replace(u',', u'.');
    bool ok = false;
    const double value = plainNumbers().toDouble(plain, &ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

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
