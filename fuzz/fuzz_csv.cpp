// Cells of any text written as CSV and read back as a spreadsheet reads RFC 4180: the same
// rows and cells, whatever commas, quotes, line breaks and blanks they hold. The input is
// cut into rows at line feeds and into cells at unit separators (0x1F).
#include "platform/CsvText.h"

#include <cstdlib>

namespace {

// A reader of RFC 4180 as spreadsheets apply it, written here from the rule so that the
// writer is checked against the rule and not against itself.
QList<QStringList> readCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (quoted) {
            if (c == u'"' && at + 1 < text.size() && text[at + 1] == u'"') {
                field += u'"';
                ++at;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
        } else if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            ++at;
        } else {
            field += c;
        }
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QStringList> rows;
    for (const QString& line : input.split(u'\n')) {
        QStringList cells = line.split(QChar(0x1F));
        rows.append(cells);
    }
    const QByteArray bytes = csvBytes(rows);
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        std::abort();
    if (readCsv(QString::fromUtf8(bytes.sliced(3))) != rows)
        std::abort();
    return 0;
}
