#pragma once

#include <QLocale>

inline const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
inline const QLocale russian(QLocale::Russian, QLocale::Russia);
inline const QLocale lithuanian(QLocale::Lithuanian, QLocale::Lithuania);
inline const QLocale german(QLocale::German, QLocale::Germany);

// The program's number texts, INI values and code pages follow the default locale. A test
// that changes it puts the old one back, so that one test's locale never leaks into the
// next.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale saved_;
};
