#include "ProductListFile.h"

#include "catalogue/engine/Collation.h"
#include "platform/LargeBuffers.h"
#include "platform/TextLines.h"
#include "platform/TwoCores.h"

#include <cstring>

namespace ProductListFile {

namespace {

constexpr size_t prefetchAhead = 16;

// Where each line starts in the sorted text, CR LF between lines as in the file, so that
// lines saved unchanged can be written straight from it; none where that would take the
// text past what a field can point into (a file of nothing but line breaks).
std::vector<quint64> sortedStarts(const std::vector<TextLines::Span>& lines,
                                  const std::vector<size_t>& order) {
    qint64 bytes = 0;
    for (const TextLines::Span& line : lines)
        bytes += line.length;
    const qint64 breaks = 2 * std::max<qint64>(qint64(lines.size()) - 1, 0);
    const quint64 gap = bytes + breaks <= qint64(maxTextRefBase) ? 2 : 0;
    std::vector<quint64> starts;
    LargeBuffers::resize(starts, order.size() + 1);
    quint64 at = 0;
    for (size_t row = 0; row < order.size(); ++row) {
        starts[row] = at;
        at += quint64(lines[order[row]].length) + (row + 1 < order.size() ? gap : 0);
    }
    starts.back() = at; // the text's end
    return starts;
}

} // namespace

// The lines are copied into sorted order once, so that cutting the fields now, and
// building the search list, filling the per-day column and saving later, all read the
// text from start to end instead of jumping about it.
Table parse(QByteArray text) {
    Table table;
    const std::vector<TextLines::Span> lines = TextLines::splitSpans(QByteArrayView(text));
    const std::vector<size_t> order = collationOrder(text, lines);
    const std::vector<quint64> starts = sortedStarts(lines, order);
    const size_t rows = lines.size();
    table.rows = int(rows);
    table.text = LargeBuffers::uninitialized(qsizetype(starts.back()));
    for (PackedRefs& field : table.fields)
        field = PackedRefs(rows);
    // The few fields too long for a length byte, noted by each half for its own rows.
    std::array<std::array<PackedRefs::LongLengths, fieldCount>, 2> longOnes;
    char* const sorted = table.text.data();
    const auto copyAndCut = [&](size_t from, size_t to) {
        auto& longInHalf = longOnes[from == 0 ? 0 : 1];
        for (size_t row = from; row < to; ++row) {
            // The lines come from all over the text: ask early for where the next ones
            // are, then for their bytes.
            if (row + 2 * prefetchAhead < to)
                __builtin_prefetch(&lines[order[row + 2 * prefetchAhead]]);
            if (row + prefetchAhead < to)
                __builtin_prefetch(text.constData() + lines[order[row + prefetchAhead]].start);
            const TextLines::Span line = lines[order[row]];
            const qsizetype start = qsizetype(starts[row]);
            const qsizetype end = start + line.length;
            std::memcpy(sorted + start, text.constData() + line.start, size_t(line.length));
            if (qsizetype(starts[row + 1]) == end + 2)
                std::memcpy(sorted + end, "\r\n", 2);
            FieldLines::cut(table.text, start, end, fieldCount, [&](int field, TextRef ref) {
                table.fields[size_t(field)].fill(row, ref, longInHalf[size_t(field)]);
            });
        }
    };
    TwoCores::inHalves(rows, copyAndCut);
    for (const auto& half : longOnes)
        for (size_t field = 0; field < fieldCount; ++field)
            table.fields[field].joinLong(half[field]);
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
    const PackedRefs& names = table.fields[0];
    return SearchList::build(qsizetype(names.size()), [&](qsizetype row) {
        const TextRef name = names.at(size_t(row));
        return QByteArrayView(table.text).sliced(name.start, name.length);
    });
}

} // namespace ProductListFile
