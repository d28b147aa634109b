#include "Collation.h"

#include "CollationRanks.h"
#include "LargeBuffers.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <type_traits>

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

struct CloseCollator {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CloseCollator>;

// Secondary strength: letters and accents count, letter case does not.
Collator openCollator(const std::string& localeId = collationLocaleId()) {
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(localeId.c_str(), &status));
    if (U_FAILURE(status))
        collator.reset(ucol_open("", &status));
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
}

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

} // namespace

QCollator caseInsensitiveCollator() {
    // Qt's collator of the C locale compares code points; English rules are the root's.
    const std::string id = collationLocaleId();
    QCollator collator(id.empty() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                  : QLocale(QString::fromStdString(id)));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Below this many lines a second thread costs more than it saves.
constexpr size_t linesWorthASecondCore = 20000;

namespace {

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

// Equal lines keep their order in the file.
template <typename Entry> bool byKey(const Entry& a, const Entry& b) {
    if (const int bytes = compareKeys(a.key, b.key); bytes != 0)
        return bytes < 0;
    return a.line < b.line;
}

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

void sortByKeys(UCollator* collator, const LineOrder& lines, KeyedLine* first, KeyedLine* last) {
    std::sort(first, last, byKey<KeyedLine>);
    sortRunsOfTies(collator, lines, first, last);
}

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

// Runs work(first half) on another thread and work(second half) here; small jobs stay on
// one thread.
template <typename Work> void inHalves(size_t count, const Work& work) {
    if (count < linesWorthASecondCore) {
        work(size_t(0), count);
        return;
    }
    const size_t middle = count / 2;
    std::thread helper([&] { work(size_t(0), middle); });
    work(middle, count);
    helper.join();
}

// As inHalves, each half with a collator of its own: a collator serves one thread at a time.
template <typename Work> void onBothCores(size_t count, const Work& work) {
    inHalves(count, [&](size_t from, size_t to) {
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
    if (size_t(last - first) < linesWorthASecondCore) {
        sortSide(first, last);
        return;
    }
    KeyedLine* const split = splitOf(first, last);
    std::thread helper([&] { sortSide(first, split); });
    sortSide(split, last);
    helper.join();
}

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

// Keys of first-level ranks, two bytes a character: ten characters in a line's first key,
// twenty-eight in each further key of lines that tie.
constexpr int deepestSlot = deepestKeyByte / 2;
// A line that ties keeps where its next characters start.
struct WideKeyedLine : Keyed<56> {
    quint32 resume;
};

template <typename Entry> constexpr int slotsOf = Entry::bytes / 2;

// Each depth of ties keeps its room from run to run on its thread: most runs are short, and
// a fresh block for each would cost more than sorting it.
constexpr size_t tieDepths = (deepestSlot - slotsOf<KeyedLine>) / slotsOf<WideKeyedLine> + 1;
using TieRooms = std::array<std::vector<WideKeyedLine>, tieDepths>;
TieRooms& tieRooms() {
    thread_local TieRooms rooms;
    return rooms;
}
std::vector<WideKeyedLine>& tieRoom(int nextSlot) {
    return tieRooms()[size_t((nextSlot - slotsOf<KeyedLine>) / slotsOf<WideKeyedLine>)];
}

template <typename Entry> uint16_t rankIn(const Entry& entry, int slot) {
    return uint16_t(entry.key[size_t(2 * slot)] << 8 | entry.key[size_t(2 * slot + 1)]);
}

template <typename Entry> bool reachesUnplaced(const Entry& entry) {
    return rankIn(entry, slotsOf<Entry> - 1) == PrimaryRanks::unknown;
}

template <typename Entry> int firstUnplacedSlot(const Entry& entry) {
    int slot = 0;
    while (rankIn(entry, slot) != PrimaryRanks::unknown)
        ++slot;
    return slot;
}

void rankKey(const PrimaryRanks& ranks, QByteArrayView line, KeyedLine& entry) {
    ranks.key(line, 0, slotsOf<KeyedLine>, entry.key.data());
}

// Where a line's characters after its first key start.
qsizetype resumeOf(const PrimaryRanks& ranks, QByteArrayView line, const KeyedLine&) {
    std::array<uint8_t, keyPartBytes> key;
    return ranks.key(line, 0, slotsOf<KeyedLine>, key.data());
}
qsizetype resumeOf(const PrimaryRanks&, QByteArrayView, const WideKeyedLine& entry) {
    return entry.resume;
}

// The whole comparison of two lines keyed by ranks: the ranks where they tell, the collator
// where they do not.
struct RankOrder {
    LineOrder lines;
    const PrimaryRanks& ranks;

    int byRanks(const KeyedLine& a, const KeyedLine& b) const {
        for (int slot = 0; slot < slotsOf<KeyedLine>; ++slot) {
            const int told = PrimaryRanks::order(rankIn(a, slot), rankIn(b, slot));
            if (told != PrimaryRanks::agreeing)
                return told;
        }
        return ranks.compare(lines.line(a.line), lines.line(b.line));
    }
    bool operator()(const KeyedLine& a, const KeyedLine& b) const {
        int order = byRanks(a, b);
        if (order == 0)
            order = int(lines.compare(a.line, b.line));
        return order != 0 ? order < 0 : a.line < b.line;
    }
};

// Sorts lines keyed by ranks. Ranks order most lines alone; the collator orders lines whose
// ranks agree to the end (they differ in accents or case at most) and every group of lines
// that agree up to a character that the ranks cannot place in one of them.
template <typename Entry> struct RankSort {
    const PrimaryRanks& ranks;
    LineOrder lines;
    static constexpr int width = slotsOf<Entry>;

    // The lines agree on every rank before `fromSlot`; their keys hold the ranks from there.
    void sort(Entry* first, Entry* last, int fromSlot) const {
        std::sort(first, last, byKey<Entry>);
        Entry* done = first;
        for (const auto& [from, to] : groupsLeftToTheCollator(first, last)) {
            sortRuns(done, from, fromSlot);
            sortByTheCollator(from, to);
            done = to;
        }
        sortRuns(done, last, fromSlot);
    }

private:
    // In a sorted range, the lines that share their ranks with a line up to where it has a
    // character the ranks cannot place: such groups nest or lie apart, so a larger one
    // takes the place of those it holds.
    std::vector<std::pair<Entry*, Entry*>> groupsLeftToTheCollator(Entry* first,
                                                                   Entry* last) const {
        std::vector<std::pair<Entry*, Entry*>> groups;
        for (Entry* entry = first; entry != last; ++entry) {
            if (!reachesUnplaced(*entry))
                continue;
            const size_t shared = 2 * size_t(firstUnplacedSlot(*entry));
            const auto below = [&](const Entry& a, const Entry& b) {
                return std::memcmp(a.key.data(), b.key.data(), shared) < 0;
            };
            Entry* from = std::lower_bound(first, entry, *entry, below);
            Entry* to = std::upper_bound(entry, last, *entry, below);
            while (!groups.empty() && groups.back().first >= from)
                groups.pop_back();
            groups.emplace_back(from, to);
            entry = to - 1; // no line in the group has an unplaced character sooner
        }
        return groups;
    }

    // Runs of lines whose keys agree get the ranks that follow, or the collator.
    void sortRuns(Entry* first, Entry* last, int fromSlot) const {
        while (first != last) {
            Entry* runEnd = first + 1;
            while (runEnd != last && runEnd->sameKey(*first))
                ++runEnd;
            if (runEnd - first > 1)
                sortTies(first, runEnd, last, fromSlot);
            first = runEnd;
        }
    }

    // The lines of runs lie anywhere in the text: their places and bytes are asked for from
    // memory a few lines ahead, into the runs that follow.
    static constexpr ptrdiff_t linesAhead = 24;
    void prefetchLine(const Entry* at, const Entry* end) const {
        if (end - at > 2 * linesAhead)
            __builtin_prefetch(&lines.lines[at[2 * linesAhead].line]);
        if (end - at > linesAhead)
            __builtin_prefetch(lines.utf8.data() + lines.lines[at[linesAhead].line].start);
    }

    // The lines' keys stay as they are: the run's shared key.
    void sortTies(Entry* first, Entry* last, const Entry* end, int fromSlot) const {
        const int nextSlot = fromSlot + width;
        if (rankIn(*first, width - 1) == PrimaryRanks::lineEnd || nextSlot >= deepestSlot) {
            std::stable_sort(first, last, [&](const Entry& a, const Entry& b) {
                return lines.compare(a.line, b.line) == UCOL_LESS;
            });
            return;
        }
        std::vector<WideKeyedLine>& wide = tieRoom(nextSlot);
        wide.resize(size_t(last - first));
        for (size_t i = 0; i < wide.size(); ++i) {
            prefetchLine(first + i, end);
            const QByteArrayView line = lines.line(first[i].line);
            wide[i].line = first[i].line;
            wide[i].resume = quint32(ranks.key(line, resumeOf(ranks, line, first[i]),
                                               slotsOf<WideKeyedLine>, wide[i].key.data()));
        }
        RankSort<WideKeyedLine>{ranks, lines}.sort(wide.data(), wide.data() + wide.size(),
                                                   nextSlot);
        for (size_t i = 0; i < wide.size(); ++i)
            first[i].line = wide[i].line;
    }

    // Each line's first key is made again, for the lines' order after the sort.
    void sortByTheCollator(Entry* first, Entry* last) const {
        std::vector<KeyedLine> keyed(size_t(last - first));
        for (size_t i = 0; i < keyed.size(); ++i) {
            keyed[i].line = first[i].line;
            keyBytes(lines.collator, lines.utf8, lines.lines[keyed[i].line], 0, keyPartBytes,
                     keyed[i].key.data());
        }
        sortByKeys(lines.collator, lines, keyed.data(), keyed.data() + keyed.size());
        for (const KeyedLine& entry : keyed) {
            first->line = entry.line;
            if constexpr (std::is_same_v<Entry, KeyedLine>)
                rankKey(ranks, lines.line(entry.line), *first);
            ++first;
        }
    }
};

// Splits the lines by the rank of their first character near the middle. Lines that agree
// on their first character stay on one side, and so does every group that the collator
// orders, which starts with a placed character.
KeyedLine* splitAtMiddleRank(KeyedLine* first, KeyedLine* last) {
    const size_t count = size_t(last - first);
    std::vector<uint16_t> sample;
    for (size_t i = 0; i < count; i += count / 1024)
        sample.push_back(rankIn(first[i], 0));
    std::sort(sample.begin(), sample.end());
    const uint16_t middle = sample[sample.size() / 2];
    const auto share = [&](auto below) {
        return std::abs(double(std::count_if(sample.begin(), sample.end(), below)) /
                            double(sample.size()) -
                        0.5);
    };
    const bool withMiddle = share([&](uint16_t rank) { return rank <= middle; }) <
                            share([&](uint16_t rank) { return rank < middle; });
    return std::partition(first, last, [&](const KeyedLine& entry) {
        const uint16_t rank = rankIn(entry, 0);
        return withMiddle ? rank <= middle : rank < middle;
    });
}

void sortRanksOnBothCores(KeyedLine* first, KeyedLine* last, const PrimaryRanks& ranks,
                          QByteArrayView utf8, const std::vector<TextLines::Span>& lines) {
    sortSidesOnBothCores(first, last, splitAtMiddleRank, [&](KeyedLine* from, KeyedLine* to) {
        const Collator own = openCollator();
        RankSort<KeyedLine>{ranks, LineOrder{utf8, lines, own.get()}}.sort(from, to, 0);
        tieRooms() = {};
    });
}

// Reading the ranks from the collator takes milliseconds, more than sorting a small
// catalogue: they are read once for each collation locale.
std::shared_ptr<const PrimaryRanks> ranksOfCollationLocale() {
    static std::mutex guard;
    static std::string rankedId;
    static std::shared_ptr<const PrimaryRanks> ranked;
    const std::string id = collationLocaleId();
    const std::scoped_lock lock(guard);
    if (!ranked || id != rankedId) {
        ranked = std::make_shared<const PrimaryRanks>(openCollator(id).get());
        rankedId = id;
    }
    return ranked;
}

// Every line by its first-level ranks, where the ranks place the first character of every
// line; false, with the order untouched, where they do not.
bool sortedByRanks(std::vector<KeyedLine>& keyed, QByteArrayView utf8,
                   const std::vector<TextLines::Span>& lines) {
    const std::shared_ptr<const PrimaryRanks> shared = ranksOfCollationLocale();
    const PrimaryRanks& ranks = *shared;
    std::array<bool, 2> unplacedStart = {false, false};
    inHalves(keyed.size(), [&](size_t from, size_t to) {
        bool unplaced = false;
        for (size_t i = from; i < to; ++i) {
            rankKey(ranks, utf8.sliced(lines[i].start, lines[i].length), keyed[i]);
            unplaced |= rankIn(keyed[i], 0) == PrimaryRanks::unknown;
        }
        unplacedStart[from == 0 ? 0 : 1] = unplaced;
    });
    if (unplacedStart[0] || unplacedStart[1])
        return false;
    sortAfterSortedStart(
        keyed,
        [&](UCollator* collator) {
            return RankOrder{LineOrder{utf8, lines, collator}, ranks};
        },
        [&](KeyedLine* first, KeyedLine* last) {
            sortRanksOnBothCores(first, last, ranks, utf8, lines);
        });
    return true;
}

} // namespace

// Lines are sorted by first-level ranks where those place the start of every line, by the
// first bytes of the collator's keys otherwise. Each stage runs on both cores.
std::vector<size_t> collationOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines) {
    const size_t count = lines.size();
    std::vector<KeyedLine> keyed;
    LargeBuffers::resize(keyed, count);
    for (size_t i = 0; i < count; ++i)
        keyed[i].line = quint32(i);
    if (!sortedByRanks(keyed, utf8, lines))
        sortByCollatorKeys(keyed, utf8, lines);
    std::vector<size_t> order;
    LargeBuffers::resize(order, count);
    for (size_t i = 0; i < count; ++i)
        order[i] = keyed[i].line;
    return order;
}
