#include "ProductListFile.h"

#include "platform/TextLines.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>

namespace ProductListFile {

namespace {

std::vector<TextLines::Span> sortedLines(const QString& text, const QCollator& collator) {
    std::vector<TextLines::Span> lines = TextLines::splitSpans(text);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(lines.size());
    for (const TextLines::Span& line : lines)
        keys.push_back(collator.sortKey(text.sliced(line.start, line.length)));
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<TextLines::Span> sorted;
    sorted.reserve(lines.size());
    for (const size_t i : order)
        sorted.push_back(lines[i]);
    return sorted;
}

void cutFields(QStringView text, const TextLines::Span& line, Table& table) {
    qsizetype rest = line.start;
    const qsizetype end = line.start + line.length;
    for (int field = 0; field < fieldCount; ++field) {
        const qsizetype separator = text.sliced(rest, end - rest).indexOf(u';');
        if (separator < 0) {
            table.fields[size_t(field)].push_back({});
            continue;
        }
        table.fields[size_t(field)].push_back({quint32(rest), quint32(separator)});
        rest += separator + 1;
    }
}

void appendField(QString& out, QStringView field) {
    const qsizetype start = out.size();
    out.append(field);
    QChar* c = out.data() + start;
    for (QChar* const end = out.data() + out.size(); c != end; ++c) {
        const char16_t u = c->unicode();
        if (u == u';')
            *c = u',';
        else if (u == u'\r' || u == u'\n')
            *c = u' ';
    }
}

} // namespace

Table parse(QString text, const QCollator& collator) {
    Table table;
    const std::vector<TextLines::Span> lines = sortedLines(text, collator);
    table.rows = int(lines.size());
    for (auto& field : table.fields)
        field.reserve(lines.size());
    for (const TextLines::Span& line : lines)
        cutFields(text, line, table);
    table.text = std::move(text);
    return table;
}

SearchList searchListOf(const Table& table) {
    const std::vector<TextRef>& names = table.fields[0];
    return SearchList::build(qsizetype(names.size()), [&](qsizetype row) {
        const TextRef name = names[size_t(row)];
        return QStringView(table.text).sliced(name.start, name.length);
    });
}

QString textOf(int rows, const CellReader& cell) {
    QString out;
    qsizetype characters = 0;
    for (int row = 0; row < rows; ++row)
        for (int field = 0; field < fieldCount; ++field)
            characters += cell(field, row).size() + 1;
    out.reserve(characters + 2 * qsizetype(rows));
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            out.append(QStringLiteral("\r\n"));
        for (int field = 0; field < fieldCount; ++field) {
            appendField(out, cell(field, row));
            out.append(u';');
        }
    }
    return out;
}

} // namespace ProductListFile
