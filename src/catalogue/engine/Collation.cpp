#include "Collation.h"

#include "CollationSort.h"
#include "platform/LargeBuffers.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

// "lt_LT.UTF-8@euro" names the ICU locale "lt_LT"; "C" and "POSIX" name none.
std::string icuLocaleOf(QByteArray posixName) {
    for (const char end : {'.', '@'})
        if (const qsizetype at = posixName.indexOf(end); at >= 0)
            posixName.truncate(at);
    if (posixName == "C" || posixName == "POSIX")
        return {};
    return posixName.toStdString();
}

} // namespace

namespace CollationSort {

// The locale whose rules order the catalogue: the one that LC_ALL or LC_COLLATE names,
// as for every other program of the system; otherwise the interface locale. The C locale
// gets ICU's language-neutral root rules, never code point order.
std::string collationLocaleId() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE"})
        if (const QByteArray value = qgetenv(variable); !value.isEmpty())
            return icuLocaleOf(value);
    const QLocale locale;
    return locale.language() == QLocale::C ? std::string() : locale.name().toStdString();
}

// Secondary strength: letters and accents count, letter case does not.
Collator openCollator(const std::string& localeId) {
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(localeId.c_str(), &status));
    if (U_FAILURE(status))
        collator.reset(ucol_open("", &status));
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
}

} // namespace CollationSort

QCollator caseInsensitiveCollator() {
    // Qt's collator of the C locale compares code points; English rules are the root's.
    const std::string id = CollationSort::collationLocaleId();
    QCollator collator(id.empty() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                  : QLocale(QString::fromStdString(id)));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

namespace CollationSort {

namespace {

// The line in UTF-16, which ICU's iterator reads far faster than UTF-8, in a buffer
// that each thread keeps for all its lines. Most lines are ASCII, which widens byte by
// byte.
const std::vector<UChar>& widened(QByteArrayView utf8, TextLines::Span line, int32_t& length) {
    thread_local std::vector<UChar> wide;
    wide.resize(size_t(line.length) + 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data() + line.start);
    unsigned char high = 0;
    for (qsizetype i = 0; i < line.length; ++i) {
        wide[size_t(i)] = bytes[i];
        high |= bytes[i];
    }
    length = int32_t(line.length);
    if (high >= 0x80) {
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8(wide.data(), int32_t(wide.size()), &length, utf8.data() + line.start,
                      int32_t(line.length), &status);
    }
    return wide;
}

} // namespace

// Bytes [from, from + count) of a line's key, zeros past its end.
void keyBytes(UCollator* collator, QByteArrayView utf8, TextLines::Span line, int from, int count,
              uint8_t* into) {
    int32_t length = 0;
    const std::vector<UChar>& wide = widened(utf8, line, length);
    UCharIterator text;
    uiter_setString(&text, wide.data(), length);
    std::array<uint8_t, deepestKeyByte> bytes;
    uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t made =
        ucol_nextSortKeyPart(collator, &text, state, bytes.data(), from + count, &status);
    std::memset(into, 0, size_t(count));
    if (U_SUCCESS(status) && made > from)
        std::memcpy(into, bytes.data() + from, size_t(made - from));
}

namespace {

// The memory that the further key bytes of one run of ties may take: runs of a few
// hundred lines get all their remaining bytes at once, a run of most of the catalogue
// gets them a part at a time.
constexpr size_t tieKeyBudget = 1 << 20;

// Sorts lines whose keys agree on every byte before `from` by the rest of their keys.
// Only the lines' order changes.
void sortTies(UCollator* collator, const LineOrder& lines, KeyedLine* first, KeyedLine* last,
              int from) {
    const size_t count = size_t(last - first);
    if (from >= deepestKeyByte) {
        std::sort(first, last, [&](const KeyedLine& a, const KeyedLine& b) {
            if (const UCollationResult full = lines.compare(a.line, b.line); full != UCOL_EQUAL)
                return full == UCOL_LESS;
            return a.line < b.line;
        });
        return;
    }
    const int width = std::clamp(int(tieKeyBudget / count) / keyPartBytes * keyPartBytes,
                                 keyPartBytes, deepestKeyByte - from);
    std::vector<uint8_t> keys(count * size_t(width));
    const auto keyOf = [&](size_t i) { return keys.data() + i * size_t(width); };
    for (size_t i = 0; i < count; ++i)
        keyBytes(collator, lines.utf8, lines.lines[first[i].line], from, width, keyOf(i));
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (const int bytes = std::memcmp(keyOf(a), keyOf(b), size_t(width)); bytes != 0)
            return bytes < 0;
        return first[a].line < first[b].line;
    });
    std::vector<KeyedLine> sorted(count);
    for (size_t i = 0; i < count; ++i)
        sorted[i] = first[order[i]];
    // Runs that still agree on every byte made, and whose keys go on, are sorted further.
    for (size_t runStart = 0; runStart < count;) {
        const uint8_t* key = keyOf(order[runStart]);
        size_t runEnd = runStart + 1;
        while (runEnd < count && std::memcmp(keyOf(order[runEnd]), key, size_t(width)) == 0)
            ++runEnd;
        if (runEnd - runStart > 1 && key[width - 1] != 0)
            sortTies(collator, lines, sorted.data() + runStart, sorted.data() + runEnd,
                     from + width);
        runStart = runEnd;
    }
    std::copy(sorted.begin(), sorted.end(), first);
}

// Within a range sorted by the first key parts, sorts each run of lines that agree.
void sortRunsOfTies(UCollator* collator, const LineOrder& lines, KeyedLine* first,
                    KeyedLine* last) {
    while (first != last) {
        KeyedLine* runEnd = first + 1;
        while (runEnd != last && runEnd->sameKey(*first))
            ++runEnd;
        if (runEnd - first > 1 && !first->endsInside())
            sortTies(collator, lines, first, runEnd, keyPartBytes);
        first = runEnd;
    }
}

} // namespace

void sortByKeys(UCollator* collator, const LineOrder& lines, KeyedLine* first, KeyedLine* last) {
    std::sort(first, last, byKey<KeyedLine>);
    sortRunsOfTies(collator, lines, first, last);
}

namespace {

// The whole comparison, for the few places that compare lines one pair at a time.
struct KeyOrder {
    LineOrder lines;
    bool operator()(const KeyedLine& a, const KeyedLine& b) const {
        if (const int bytes = std::memcmp(a.key.data(), b.key.data(), keyPartBytes); bytes != 0)
            return bytes < 0;
        if (!a.endsInside()) {
            if (const UCollationResult full = lines.compare(a.line, b.line); full != UCOL_EQUAL)
                return full == UCOL_LESS;
        }
        return a.line < b.line;
    }
};

// Splits the lines at a key part near their median, every line with the same first part on
// the same side.
KeyedLine* splitAtMedianKey(KeyedLine* first, KeyedLine* last) {
    const size_t count = size_t(last - first);
    std::vector<KeyedLine> sample;
    for (size_t i = 0; i < count; i += count / 1024)
        sample.push_back(first[i]);
    const auto median = sample.begin() + qsizetype(sample.size() / 2);
    std::nth_element(sample.begin(), median, sample.end(), byKey<KeyedLine>);
    return std::partition(first, last, [&](const KeyedLine& entry) {
        return std::memcmp(entry.key.data(), median->key.data(), keyPartBytes) < 0;
    });
}

void sortOnBothCores(KeyedLine* first, KeyedLine* last, QByteArrayView utf8,
                     const std::vector<TextLines::Span>& lines) {
    sortSidesOnBothCores(first, last, splitAtMedianKey, [&](KeyedLine* from, KeyedLine* to) {
        const Collator own = openCollator();
        sortByKeys(own.get(), LineOrder{utf8, lines, own.get()}, from, to);
    });
}

// Every line by the first bytes of its collation key.
void sortByCollatorKeys(std::vector<KeyedLine>& keyed, QByteArrayView utf8,
                        const std::vector<TextLines::Span>& lines) {
    onBothCores(keyed.size(), [&](UCollator* collator, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            keyBytes(collator, utf8, lines[i], 0, keyPartBytes, keyed[i].key.data());
    });
    sortAfterSortedStart(
        keyed,
        [&](UCollator* collator) {
            return KeyOrder{LineOrder{utf8, lines, collator}};
        },
        [&](KeyedLine* first, KeyedLine* last) { sortOnBothCores(first, last, utf8, lines); });
}

} // namespace

} // namespace CollationSort

namespace CollationSort {

namespace {

std::vector<KeyedLine> numberedLines(size_t count) {
    std::vector<KeyedLine> keyed;
    LargeBuffers::resize(keyed, count);
    for (size_t i = 0; i < count; ++i)
        keyed[i].line = quint32(i);
    return keyed;
}

std::vector<size_t> orderOf(const std::vector<KeyedLine>& keyed) {
    std::vector<size_t> order;
    LargeBuffers::resize(order, keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        order[i] = keyed[i].line;
    return order;
}

} // namespace

std::vector<size_t> orderByRanks(QByteArrayView utf8, const std::vector<TextLines::Span>& lines) {
    std::vector<KeyedLine> keyed = numberedLines(lines.size());
    if (!sortedByRanks(keyed, utf8, lines))
        sortByCollatorKeys(keyed, utf8, lines);
    return orderOf(keyed);
}

std::vector<size_t> orderByKeys(QByteArrayView utf8, const std::vector<TextLines::Span>& lines) {
    std::vector<KeyedLine> keyed = numberedLines(lines.size());
    sortByCollatorKeys(keyed, utf8, lines);
    return orderOf(keyed);
}

} // namespace CollationSort

// Reading the ranks from the collator takes milliseconds, as long as sorting a catalogue of
// tens of thousands of foods by their keys: a smaller one is sorted by its keys alone, and
// a start with the shipped catalogue does not wait for the ranks.
std::vector<size_t> collationOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines) {
    return lines.size() < CollationSort::linesWorthRanks ? CollationSort::orderByKeys(utf8, lines)
                                                         : CollationSort::orderByRanks(utf8, lines);
}

namespace {

// Whether each line compared sorts with or after the one before it: the pairs that start
// every `step` lines.
bool pairsInOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines, size_t step) {
    const CollationSort::Collator collator = CollationSort::openCollator();
    const CollationSort::LineOrder order{utf8, lines, collator.get()};
    for (size_t i = 0; i + 1 < lines.size(); i += step)
        if (order.compare(i + 1, i) == UCOL_LESS)
            return false;
    return true;
}

} // namespace

bool isInOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines) {
    return pairsInOrder(utf8, lines, 1);
}

bool looksSorted(QByteArrayView utf8, const std::vector<TextLines::Span>& lines) {
    constexpr size_t pairs = 4096;
    return pairsInOrder(utf8, lines, std::max<size_t>(1, lines.size() / pairs));
}
