#include "ProductListFile.h"

#include "platform/Collation.h"
#include "platform/TextLines.h"

#include <cstring>
#include <thread>

namespace ProductListFile {

namespace {

// Below this many lines a second thread costs more than it saves.
constexpr size_t linesWorthASecondThread = 20000;

constexpr size_t prefetchAhead = 16;

// Where each line starts in the sorted text.
std::vector<quint32> sortedStarts(const std::vector<TextLines::Span>& lines,
                                  const std::vector<size_t>& order) {
    std::vector<quint32> starts(order.size());
    quint32 at = 0;
    for (size_t row = 0; row < order.size(); ++row) {
        starts[row] = at;
        at += quint32(lines[order[row]].length);
    }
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
    const std::vector<quint32> starts = sortedStarts(lines, order);
    const size_t rows = lines.size();
    table.rows = int(rows);
    table.text = QByteArray(rows == 0 ? 0 : qsizetype(starts.back() + lines[order.back()].length),
                            Qt::Uninitialized);
    for (auto& field : table.fields)
        field.resize(rows);
    char* const sorted = table.text.data();
    const auto copyAndCut = [&](size_t from, size_t to) {
        for (size_t row = from; row < to; ++row) {
            // The lines come from all over the text: ask for the next ones early.
            if (row + prefetchAhead < to)
                __builtin_prefetch(text.constData() + lines[order[row + prefetchAhead]].start);
            const TextLines::Span line = lines[order[row]];
            std::memcpy(sorted + starts[row], text.constData() + line.start, size_t(line.length));
            FieldLines::cut(
                table.text, starts[row], starts[row] + line.length, fieldCount,
                [&](int field, TextRef ref) { table.fields[size_t(field)][row] = ref; });
        }
    };
    if (rows < linesWorthASecondThread) {
        copyAndCut(0, rows);
    } else {
        std::thread helper(copyAndCut, size_t(0), rows / 2);
        copyAndCut(rows / 2, rows);
        helper.join();
    }
    return table;
}

SearchList searchListOf(const Table& table) {
    const std::vector<TextRef>& names = table.fields[0];
    return SearchList::build(qsizetype(names.size()), [&](qsizetype row) {
        const TextRef name = names[size_t(row)];
        return QByteArrayView(table.text).sliced(name.start, name.length);
    });
}

} // namespace ProductListFile
