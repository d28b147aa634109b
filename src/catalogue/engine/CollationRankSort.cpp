#include "CollationRanks.h"
#include "CollationSort.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

// The sort by the collator's first-level ranks, which orders most lines of most catalogues
// without asking the collator; where the ranks cannot tell, the sort by keys takes over.

namespace CollationSort {

namespace {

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

    // The places of the lines of the runs that follow are asked for from memory a few lines
    // ahead.
    static constexpr ptrdiff_t linesAhead = 24;
    void prefetchLine(const Entry* at, const Entry* end) const {
        if (end - at > linesAhead)
            __builtin_prefetch(&lines.lines[at[linesAhead].line]);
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
        // The run's lines lie anywhere in the text: where each starts is asked for, then its
        // bytes, all before the first is read, so that the waits on memory overlap (a fifth
        // off the sort of a million shuffled names). Asking for the bytes a few lines ahead
        // instead waits on each line's place in turn, and made it slower.
        for (const Entry* entry = first; entry != last; ++entry)
            __builtin_prefetch(&lines.lines[entry->line]);
        for (const Entry* entry = first; entry != last; ++entry)
            __builtin_prefetch(lines.utf8.data() + lines.lines[entry->line].start);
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

} // namespace

// Every line by its first-level ranks, where the ranks place the first character of every
// line; false, with the order untouched, where they do not.
bool sortedByRanks(std::vector<KeyedLine>& keyed, QByteArrayView utf8,
                   const std::vector<TextLines::Span>& lines) {
    const std::shared_ptr<const PrimaryRanks> shared = ranksOfCollationLocale();
    const PrimaryRanks& ranks = *shared;
    std::array<bool, 2> unplacedStart = {false, false};
    TwoCores::inHalves(keyed.size(), [&](size_t from, size_t to) {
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

} // namespace CollationSort
