#include "ProductListFile.h"

#include "catalogue/engine/Collation.h"
#include "platform/LargeBuffers.h"
#include "platform/TextLines.h"
#include "platform/TwoCores.h"

#include <cstring>
#include <utility>

namespace ProductListFile {

namespace {

constexpr size_t prefetchAhead = 16;
// Fewer lines than this are all compared at load to tell whether they are in order.
constexpr size_t linesComparedAtOnce = 15000;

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

// Cuts every row's line into its fields, on both cores.
template <typename LineOfRow> void cutRows(Table& table, size_t rows, const LineOfRow& lineOf) {
    table.rows = int(rows);
    for (PackedRefs& field : table.fields)
        field = PackedRefs(rows);
    // The few fields too long for a length byte, noted by each half for its own rows.
    std::array<std::array<PackedRefs::LongLengths, fieldCount>, 2> longOnes;
    TwoCores::inHalves(rows, [&](size_t from, size_t to) {
        auto& longInHalf = longOnes[from == 0 ? 0 : 1];
        for (size_t row = from; row < to; ++row) {
            const TextLines::Span line = lineOf(row, to);
            FieldLines::cut(table.text, line.start, line.start + line.length, fieldCount,
                            [&](int field, TextRef ref) {
                                table.fields[size_t(field)].fill(row, ref,
                                                                 longInHalf[size_t(field)]);
                            });
        }
    });
    for (const auto& half : longOnes)
        for (size_t field = 0; field < fieldCount; ++field)
            table.fields[field].joinLong(half[field]);
}

bool isIdentity(const std::vector<size_t>& order) {
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != i)
            return false;
    return true;
}

// Lines already in order (no order given) are cut where they stand. Others are copied
// into sorted order once, so that cutting the fields now, and building the search list
// and saving later, all read the text from start to end instead of jumping about it.
Table cutInOrder(QByteArray text, const std::vector<TextLines::Span>& lines,
                 const std::vector<size_t>* sortedOrder) {
    Table table;
    if (!sortedOrder) {
        table.text = std::move(text);
        cutRows(table, lines.size(), [&](size_t row, size_t) { return lines[row]; });
        return table;
    }
    const std::vector<size_t>& order = *sortedOrder;
    const std::vector<quint64> starts = sortedStarts(lines, order);
    table.text = LargeBuffers::uninitialized(qsizetype(starts.back()));
    char* const sorted = table.text.data();
    cutRows(table, lines.size(), [&](size_t row, size_t to) {
        // The lines come from all over the text: ask early for where the next ones are,
        // then for their bytes.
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
        return TextLines::Span{start, line.length};
    });
    return table;
}

} // namespace

Table parse(QByteArray text) {
    const std::vector<TextLines::Span> lines = TextLines::splitSpans(QByteArrayView(text));
    const std::vector<size_t> order = collationOrder(text, lines);
    return cutInOrder(std::move(text), lines, isIdentity(order) ? nullptr : &order);
}

// The fields point into the UTF-8 text, which may be far larger than a legacy file.
Lines readLines(const QString& path, bool compareAll) {
    Lines read;
    read.read = FileIO::readFile(path, maxFileBytes);
    std::optional<TextLines::Utf8Lines> utf8 =
        TextLines::toUtf8Lines(std::move(read.read.bytes), maxFileBytes);
    read.read.bytes = {};
    if (!utf8) {
        read.read.problem = FileIO::ReadResult::Problem::TooLarge;
        utf8.emplace();
    }
    read.text = std::move(utf8->text);
    auto lines = std::make_shared<std::vector<TextLines::Span>>(std::move(utf8->lines));
    read.allCompared = compareAll && lines->size() < linesComparedAtOnce;
    if (read.allCompared ? !isInOrder(read.text, *lines) : !looksSorted(read.text, *lines))
        read.order = std::make_shared<std::vector<size_t>>(collationOrder(read.text, *lines));
    read.lines = std::move(lines);
    return read;
}

namespace {

// The rows in order, cut into their fields, with no search list yet. Lines shown in the
// file's order are sorted here only where they were not in order.
Cut cutFields(Lines read) {
    Cut cut;
    std::shared_ptr<const std::vector<size_t>> order = std::move(read.order);
    if (!order && !read.allCompared) {
        auto sorted =
            std::make_shared<const std::vector<size_t>>(collationOrder(read.text, *read.lines));
        if (!isIdentity(*sorted))
            order = cut.reorder = std::move(sorted);
    }
    cut.table = cutInOrder(std::move(read.text), *read.lines, order.get());
    return cut;
}

// Each row's name is the first field of its line, as cutting the line gives it. Names with
// a byte each after them take no more than the lines with their line breaks: room is made
// for that, most of which is never touched, rather than the names read twice. Lines sorted
// here come from all over the text: where the next ones are, and their bytes, are asked
// for early.
SearchList namesOfRows(const Lines& read) {
    const QByteArrayView text(read.text);
    const std::vector<TextLines::Span>& lines = *read.lines;
    const std::vector<size_t>* const order = read.order.get();
    const size_t rows = lines.size();
    return SearchList::build(
        qsizetype(rows),
        [&](qsizetype at) {
            const size_t row = size_t(at);
            if (order && row + 2 * prefetchAhead < rows)
                __builtin_prefetch(&lines[(*order)[row + 2 * prefetchAhead]]);
            if (order && row + prefetchAhead < rows)
                __builtin_prefetch(text.data() + lines[(*order)[row + prefetchAhead]].start);
            const TextLines::Span line = lines[order ? (*order)[row] : row];
            const QByteArrayView whole = text.sliced(line.start, line.length);
            const qsizetype separator = whole.indexOf(';');
            return separator < 0 ? QByteArrayView() : whole.first(separator);
        },
        text.size() + 1);
}

} // namespace

Cut cut(Lines read) {
    Cut cut = cutFields(std::move(read));
    cut.searchList = searchListOf(cut.table);
    return cut;
}

Loaded load(const QString& path) {
    Lines read = readLines(path, true);
    FileIO::ReadResult problem = std::move(read.read);
    Cut whole = cut(std::move(read));
    return {std::move(problem), std::move(whole.table), std::move(whole.searchList)};
}

Cut cutNamesFirst(Lines read, const std::function<void(SearchList)>& namesReady) {
    namesReady(namesOfRows(read));
    Cut whole = cutFields(std::move(read));
    if (whole.reorder) // the names handed over are in the order the rows had
        whole.searchList = searchListOf(whole.table);
    return whole;
}

// The names lie in the text, one a line: with a byte each they take no more than it and
// one byte besides.
SearchList searchListOf(const Table& table) {
    const PackedRefs& names = table.fields[0];
    return SearchList::build(
        qsizetype(names.size()),
        [&](qsizetype row) {
            const TextRef name = names.at(size_t(row));
            return QByteArrayView(table.text).sliced(name.start, name.length);
        },
        table.text.size() + 1);
}

QString cleanName(const QString& typed) {
    QString name;
    name.reserve(typed.size());
    bool gap = false;
    for (const QChar c : typed) {
        const bool control = c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                             c == QChar::ParagraphSeparator;
        if (control) {
            gap = true;
            continue;
        }
        if (gap && !name.isEmpty())
            name.append(u' ');
        gap = false;
        name.append(c == u';' ? QChar(u',') : c);
    }
    return name.trimmed();
}

NewFoods foodsNamedAnew(const Table& table, QSet<QString> names) {
    NewFoods found;
    const auto cellOf = [&table](int field, int row) {
        const TextRef ref = table.fields[size_t(field)].at(size_t(row));
        return QString::fromUtf8(QByteArrayView(table.text).sliced(ref.start, ref.length));
    };
    for (int row = 0; row < table.rows; ++row) {
        const QString name = cellOf(0, row);
        const QString searched = name.toLower();
        if (name.trimmed().isEmpty() || names.contains(searched)) {
            ++found.leftOut;
            continue;
        }
        names.insert(searched);
        QStringList cells = {name};
        for (int field = 1; field < fieldCount; ++field)
            cells.append(cellOf(field, row));
        found.rows.push_back(cells);
    }
    return found;
}

} // namespace ProductListFile
