#include "ProductListFile.h"

#include "platform/TextLines.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>
#include <thread>

namespace ProductListFile {

namespace {

using SortKeys = std::vector<QCollatorSortKey>;

// Each thread needs a collator of its own: one collator is not to be shared.
SortKeys sortKeys(const QByteArray& text, const std::vector<TextLines::Span>& lines, size_t from,
                  size_t to, const QCollator& model) {
    QCollator collator(model.locale());
    collator.setCaseSensitivity(model.caseSensitivity());
    SortKeys keys;
    keys.reserve(to - from);
    for (size_t i = from; i < to; ++i)
        keys.push_back(collator.sortKey(
            QString::fromUtf8(QByteArrayView(text).sliced(lines[i].start, lines[i].length))));
    return keys;
}

// Making collation keys is most of a large catalogue's loading time: the two halves of
// the lines get their keys, and are sorted, side by side.
std::vector<TextLines::Span> sortedLines(const QByteArray& text, const QCollator& collator) {
    std::vector<TextLines::Span> lines = TextLines::splitSpans(QByteArrayView(text));
    const size_t half = lines.size() / 2;
    SortKeys keys;
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const auto before = [&keys](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; };
    {
        SortKeys upper;
        std::thread helper([&] { upper = sortKeys(text, lines, half, lines.size(), collator); });
        keys = sortKeys(text, lines, 0, half, collator);
        helper.join();
        keys.reserve(lines.size());
        std::move(upper.begin(), upper.end(), std::back_inserter(keys));
    }
    std::thread helper([&] { std::stable_sort(order.begin() + qsizetype(half), order.end(), before); });
    std::stable_sort(order.begin(), order.begin() + qsizetype(half), before);
    helper.join();
    std::inplace_merge(order.begin(), order.begin() + qsizetype(half), order.end(), before);
    std::vector<TextLines::Span> sorted;
    sorted.reserve(lines.size());
    for (const size_t i : order)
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

void appendField(QByteArray& out, QByteArrayView field) {
    const qsizetype start = out.size();
    out.append(field);
    for (char* c = out.data() + start, *const end = out.data() + out.size(); c != end; ++c) {
        if (*c == ';')
            *c = ',';
        else if (*c == '\r' || *c == '\n')
            *c = ' ';
    }
}

} // namespace

Table parse(QByteArray text, const QCollator& collator) {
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
        return QByteArrayView(table.text).sliced(name.start, name.length);
    });
}

QByteArray textOf(int rows, const CellReader& cell) {
    QByteArray out;
    qsizetype characters = 0;
    for (int row = 0; row < rows; ++row)
        for (int field = 0; field < fieldCount; ++field)
            characters += cell(field, row).size() + 1;
    out.reserve(characters + 2 * qsizetype(rows));
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            out.append("\r\n");
        for (int field = 0; field < fieldCount; ++field) {
            appendField(out, cell(field, row));
            out.append(';');
        }
    }
    return out;
}

} // namespace ProductListFile
