#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// Numbers as the user reads and types them: the locale's decimal separator, never a
// group separator, and whole values without decimals (2448, 59.375, 72.5).
class NumberFormat {
public:
    explicit NumberFormat(const QLocale& locale = QLocale());

    // Shortest text with up to 15 significant digits; very large or small values take
    // an exponent.
    QString text(double value) const;
    // A figure worked out from other figures: as text(), but a dash where it is not finite
    // (a sum beyond the largest double), which no one could read as "inf".
    QString figure(double value) const;
    // The text as a real, or fallback when it does not convert. "." is a decimal separator
    // in every locale, beside the locale's own. Group separators and non-finite values
    // (inf, nan) are not accepted.
    double toReal(QStringView text, double fallback) const;
    // The text as a 32-bit integer, or fallback when it does not convert.
    int toInteger(QStringView text, int fallback) const;

private:
    // Digits, signs and exponents are always the plain ASCII ones (Qt would write
    // "1×10^+300" under some locales, which no one can type back); only the decimal
    // separator is the locale's.
    QString decimalSeparator_;
};

namespace NumberText {

inline QString fromReal(double value) {
    return NumberFormat().text(value);
}
inline double toReal(QStringView text, double fallback) {
    return NumberFormat().toReal(text, fallback);
}
inline int toInteger(QStringView text, int fallback) {
    return NumberFormat().toInteger(text, fallback);
}

// A measure as a person types it in any of the three languages: a decimal comma or a
// decimal point, no group separators, finite. None for anything else.
std::optional<double> measure(QStringView text);

// Nearest whole number; an exact half goes to the even neighbour (1582.5 -> 1582).
double roundHalfEven(double value);

} // namespace NumberText
