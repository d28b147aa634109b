/*
 * Widens the two-digit year in a locale's short Qt format patterns, so "dd.MM.yy" becomes
 * "dd.MM.yyyy".
 */
#include "DateText.h"

namespace DateText {

namespace {

QString withFullYear(QString format) {
    // Without this check "yyyy" would match "yy" twice and grow to eight letters.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

QString shortDateFormat(const QLocale& language) {
    return withFullYear(language.dateFormat(QLocale::ShortFormat));
}

QString shortDateTimeFormat(const QLocale& language) {
    return withFullYear(language.dateTimeFormat(QLocale::ShortFormat));
}

} // namespace DateText
