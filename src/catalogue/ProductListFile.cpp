#include "ProductListFile.h"

#include "platform/Collation.h"
#include "platform/TextLines.h"

namespace ProductListFile {

namespace {

std::vector<TextLines::Span> sortedLines(const QByteArray& text) {
    const std::vector<TextLines::Span> lines = TextLines::splitSpans(QByteArrayView(text));
    std::vector<TextLines::Span> sorted;
    sorted.reserve(lines.size());
    for (const size_t i : collationOrder(text, lines))
        sorted.push_back(lines[i]);
    return sorted;
}

void cutFields(QByteArrayView text, const TextLines::Span& line, Table& table) {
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

} // namespace

Table parse(QByteArray text) {
    Table table;
    const std::vector<TextLines::Span> lines = sortedLines(text);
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
        return QByteArrayView(table.text).sliced(name.start, name.length);
    });
}

char* copyField(char* out, QByteArrayView field) {
    for (const char c : field)
        *out++ = c == ';' ? ',' : (c == '\r' || c == '\n') ? ' ' : c;
    return out;
}

} // namespace ProductListFile
