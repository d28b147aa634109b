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

} // namespace

Table parse(QByteArray text) {
    Table table;
    const std::vector<TextLines::Span> lines = sortedLines(text);
    table.rows = int(lines.size());
    for (auto& field : table.fields)
        field.reserve(lines.size());
    for (const TextLines::Span& line : lines)
        FieldLines::cut(
            text, line.start, line.start + line.length, fieldCount,
            [&table](int field, TextRef ref) { table.fields[size_t(field)].push_back(ref); });
    table.text = std::move(text);
    return table;
}

// The fields point into the UTF-8 text, which may be far larger than a legacy file.
Loaded load(const QString& path) {
    Loaded loaded;
    loaded.read = FileIO::readFile(path, maxFileBytes);
    std::optional<QByteArray> utf8 = TextLines::toUtf8(std::move(loaded.read.bytes), maxFileBytes);
    loaded.read.bytes = {};
    if (!utf8) {
        loaded.read.problem = FileIO::ReadResult::Problem::TooLarge;
        utf8.emplace();
    }
    loaded.table = parse(std::move(*utf8));
    loaded.searchList = searchListOf(loaded.table);
    return loaded;
}

SearchList searchListOf(const Table& table) {
    const std::vector<TextRef>& names = table.fields[0];
    return SearchList::build(qsizetype(names.size()), [&](qsizetype row) {
        const TextRef name = names[size_t(row)];
        return QByteArrayView(table.text).sliced(name.start, name.length);
    });
}

} // namespace ProductListFile
