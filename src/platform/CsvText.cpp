/*
 * Builds CSV bytes from rows of cells. Quoting is applied to each field inside csvBytes, but the
 * apostrophe against formulas is not: a text cell must pass through csvText before its row is
 * handed over.
 */
#include "CsvText.h"

#include <cmath>

namespace {

bool needsQuotes(const QString& field) {
    for (const QChar c : field)
        if (c == u',' || c == u';' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    return !field.isEmpty() && (field.front().isSpace() || field.back().isSpace());
}

QString csvField(const QString& field) {
    if (!needsQuotes(field))
        return field;
    QString quoted = field;
    // Inner quotes are doubled before the outer pair goes on, so a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString csvText(const QString& text) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formulaStarts.contains(text.front()) ? u'\'' + text : text;
}

QByteArray csvBytes(const QList<QStringList>& rows) {
    QByteArray out = "\xEF\xBB\xBF";
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& field : row)
            fields.append(csvField(field));
        out += fields.join(u',').toUtf8();
        out += "\r\n";
    }
    return out;
}

QString csvNumber(double value) {
    return NumberFormat(QLocale::c()).text(value);
}

QString csvNumber(const QString& cell, const NumberFormat& shown) {
    // NaN marks a cell that gave no number, because any ordinary fallback could also be a real
    // value.
    const double value = shown.toReal(cell, std::nan(""));
    return std::isnan(value) ? csvText(cell) : csvNumber(value);
}
