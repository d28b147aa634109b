#pragma once

#include <QLocale>
#include <QString>

// Dates as a language writes them short, but with the year in full: "26" reads as 1926 as
// well as 2026, and a field that shows two digits of it reads them back as the 1900s.
namespace DateText {

QString shortDateFormat(const QLocale& language);
QString shortDateTimeFormat(const QLocale& language);

} // namespace DateText
