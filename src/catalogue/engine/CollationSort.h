#pragma once

// What the two sorts of catalogue lines share: the sort by the first bytes of the collator's
// keys (Collation.cpp) and the sort by first-level ranks (CollationRankSort.cpp), which falls
// back on the first where the ranks cannot tell.

#include "platform/TextLines.h"
#include "platform/TwoCores.h"

#include <QByteArrayView>

#include <unicode/ucol.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace CollationSort {

// The locale whose rules order the catalogue.
std::string collationLocaleId();

struct CloseCollator {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CloseCollator>;

// Secondary strength: letters and accents count, letter case does not.
Collator openCollator(const std::string& localeId = collationLocaleId());

// Compares two lines as ICU does, straight from their UTF-8 bytes.
struct LineOrder {
    QByteArrayView utf8;
    const std::vector<TextLines::Span>& lines;
    UCollator* collator;

    QByteArrayView line(size_t i) const { return utf8.sliced(lines[i].start, lines[i].length); }
    UCollationResult compare(size_t a, size_t b) const {
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(collator, utf8.data() + lines[a].start, int32_t(lines[a].length),
                                utf8.data() + lines[b].start, int32_t(lines[b].length), &status);
    }
    bool operator()(size_t a, size_t b) const { return compare(a, b) == UCOL_LESS; }
};

// The first bytes of a line's collation key with the line's number. Keys compare as
// their lines do, byte by byte, so a sort by them never needs the collator's comparison.
// A key never holds a zero byte, so a zero at the end means the key was shorter than
// the bytes kept and two equal prefixes ending so are equal lines.
constexpr int keyPartBytes = 20;

// Compares keys as memcmp does, eight bytes at a time.
template <size_t Bytes>
int compareKeys(const std::array<uint8_t, Bytes>& a, const std::array<uint8_t, Bytes>& b) {
    size_t at = 0;
    for (; at + 8 <= Bytes; at += 8) {
        uint64_t x, y;
        std::memcpy(&x, a.data() + at, 8);
        std::memcpy(&y, b.data() + at, 8);
        if (x != y)
            return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
    }
    for (; at < Bytes; ++at)
        if (a[at] != b[at])
            return a[at] < b[at] ? -1 : 1;
    return 0;
}

template <size_t Bytes> struct Keyed {
    static constexpr int bytes = int(Bytes);
    std::array<uint8_t, Bytes> key;
    quint32 line;
    bool endsInside() const { return key.back() == 0; }
    bool sameKey(const Keyed& other) const { return compareKeys(key, other.key) == 0; }
};
using KeyedLine = Keyed<keyPartBytes>;

// Beyond this many bytes of key two lines are compared by the collator: only lines that
// agree on hundreds of letters get there.
constexpr int deepestKeyByte = 240;

// Bytes [from, from + count) of a line's key, zeros past its end.
void keyBytes(UCollator* collator, QByteArrayView utf8, TextLines::Span line, int from, int count,
              uint8_t* into);

// Equal lines keep their order in the file.
template <typename Entry> bool byKey(const Entry& a, const Entry& b) {
    if (const int bytes = compareKeys(a.key, b.key); bytes != 0)
        return bytes < 0;
    return a.line < b.line;
}

// Every line of [first, last) by its whole key: the first parts kept, then the rest of the
// keys of the lines that tie on them.
void sortByKeys(UCollator* collator, const LineOrder& lines, KeyedLine* first, KeyedLine* last);

// As TwoCores::inHalves, each half with a collator of its own: a collator serves one thread at a
// time.
template <typename Work> void onBothCores(size_t count, const Work& work) {
    TwoCores::inHalves(count, [&](size_t from, size_t to) {
        const Collator own = openCollator();
        work(own.get(), from, to);
    });
}

// Sorts the lines on both cores, split where `splitOf` says, by `sortSide` on each side:
// every split leaves each line's final place on its own side, so no merge is needed after.
// Small jobs stay on one thread.
template <typename Split, typename SortSide>
void sortSidesOnBothCores(KeyedLine* first, KeyedLine* last, const Split& splitOf,
                          const SortSide& sortSide) {
    if (size_t(last - first) < TwoCores::itemsWorthASecondCore) {
        sortSide(first, last);
        return;
    }
    KeyedLine* const split = splitOf(first, last);
    TwoCores::both([&] { sortSide(first, split); }, [&] { sortSide(split, last); });
}

// Where the sorted start of the lines ends: the first line that sorts before the one above
// it, looked for on both cores.
template <typename MakeOrder>
size_t sortedStart(const std::vector<KeyedLine>& keyed, const MakeOrder& orderWith) {
    const size_t count = keyed.size();
    std::array<size_t, 2> descents = {count, count};
    onBothCores(count, [&](UCollator* collator, size_t from, size_t to) {
        const auto before = orderWith(collator);
        for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
            if (before(keyed[i], keyed[i - 1])) {
                descents[from == 0 ? 0 : 1] = i;
                return;
            }
    });
    return std::min(descents[0], descents[1]);
}

// A catalogue that this program saved is sorted already, but for the foods added since,
// which it keeps at the end: only the rest is sorted, then merged in.
template <typename MakeOrder, typename SortRest>
void sortAfterSortedStart(std::vector<KeyedLine>& keyed, const MakeOrder& orderWith,
                          const SortRest& sortRest) {
    const size_t sorted = sortedStart(keyed, orderWith);
    if (sorted == keyed.size())
        return;
    sortRest(keyed.data() + sorted, keyed.data() + keyed.size());
    const Collator own = openCollator();
    std::inplace_merge(keyed.begin(), keyed.begin() + qsizetype(sorted), keyed.end(),
                       orderWith(own.get()));
}

// Every line by its first-level ranks, where the ranks place the first character of every
// line; false, with the order untouched, where they do not.
bool sortedByRanks(std::vector<KeyedLine>& keyed, QByteArrayView utf8,
                   const std::vector<TextLines::Span>& lines);

// The two ways of ordering lines that collationOrder chooses between by their number. Both
// give the collator's order: by first-level ranks where they place the first character of
// every line, by keys otherwise; or by keys alone.
std::vector<size_t> orderByRanks(QByteArrayView utf8, const std::vector<TextLines::Span>& lines);
std::vector<size_t> orderByKeys(QByteArrayView utf8, const std::vector<TextLines::Span>& lines);
constexpr size_t linesWorthRanks = 15000;

} // namespace CollationSort
