#include "Collation.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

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
Collator openCollator() {
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(collationLocaleId().c_str(), &status));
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
struct KeyedLine {
    std::array<uint8_t, keyPartBytes> key;
    quint32 line;
    bool endsInside() const { return key.back() == 0; }
    bool sameKey(const KeyedLine& other) const {
        return std::memcmp(key.data(), other.key.data(), keyPartBytes) == 0;
    }
};

// Beyond this many parts of key two lines are compared by the collator: only lines that
// agree on hundreds of letters get there.
constexpr int deepestKeyPart = 12;

// Part `depth` of a line's key: bytes [depth * keyPartBytes, (depth + 1) * keyPartBytes).
// ICU reads UTF-16 through its iterator far faster than UTF-8, so the line is widened
// first, into a buffer that each thread keeps for all its lines.
void makeKeyPart(UCollator* collator, QByteArrayView utf8, TextLines::Span line, int depth,
                 KeyedLine& into) {
    thread_local std::vector<UChar> wide;
    wide.resize(size_t(line.length) + 1);
    int32_t wideLength = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(wide.data(), int32_t(wide.size()), &wideLength, utf8.data() + line.start,
                  int32_t(line.length), &status);
    UCharIterator text;
    uiter_setString(&text, wide.data(), wideLength);
    std::array<uint8_t, keyPartBytes * deepestKeyPart> bytes;
    uint32_t state[2] = {0, 0};
    const int32_t made = ucol_nextSortKeyPart(collator, &text, state, bytes.data(),
                                              (depth + 1) * keyPartBytes, &status);
    const int32_t from = depth * keyPartBytes;
    into.key.fill(0);
    if (U_SUCCESS(status) && made > from)
        std::memcpy(into.key.data(), bytes.data() + from, size_t(made - from));
}

// Equal lines keep their order in the file.
bool byKey(const KeyedLine& a, const KeyedLine& b) {
    if (const int bytes = std::memcmp(a.key.data(), b.key.data(), keyPartBytes); bytes != 0)
        return bytes < 0;
    return a.line < b.line;
}

// Sorts lines whose keys agree on every byte before part `depth` by the rest of their
// keys. Only the lines' order changes: their first parts are all equal.
void sortTies(UCollator* collator, const LineOrder& lines, KeyedLine* first, KeyedLine* last,
              int depth);

// Within a range sorted by key part `depth`, sorts each run of lines that still agree.
void sortRunsOfTies(UCollator* collator, const LineOrder& lines, KeyedLine* first, KeyedLine* last,
                    int depth) {
    while (first != last) {
        KeyedLine* runEnd = first + 1;
        while (runEnd != last && runEnd->sameKey(*first))
            ++runEnd;
        if (runEnd - first > 1 && !first->endsInside())
            sortTies(collator, lines, first, runEnd, depth + 1);
        first = runEnd;
    }
}

void sortTies(UCollator* collator, const LineOrder& lines, KeyedLine* first, KeyedLine* last,
              int depth) {
    if (depth == deepestKeyPart) {
        std::sort(first, last, [&](const KeyedLine& a, const KeyedLine& b) {
            if (const UCollationResult full = lines.compare(a.line, b.line); full != UCOL_EQUAL)
                return full == UCOL_LESS;
            return a.line < b.line;
        });
        return;
    }
    std::vector<KeyedLine> deeper(first, last);
    for (KeyedLine& entry : deeper)
        makeKeyPart(collator, lines.utf8, lines.lines[entry.line], depth, entry);
    std::sort(deeper.begin(), deeper.end(), byKey);
    sortRunsOfTies(collator, lines, deeper.data(), deeper.data() + deeper.size(), depth);
    for (size_t i = 0; i < deeper.size(); ++i)
        first[i].line = deeper[i].line;
}

void sortByKeys(UCollator* collator, const LineOrder& lines, KeyedLine* first, KeyedLine* last) {
    std::sort(first, last, byKey);
    sortRunsOfTies(collator, lines, first, last, 0);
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

// Runs work(first half) on another thread and work(second half) here, each with a
// collator of its own (a collator serves one thread at a time); small jobs stay on one
// thread.
template <typename Work> void onBothCores(size_t count, const Work& work) {
    const Collator own = openCollator();
    if (count < linesWorthASecondCore) {
        work(own.get(), size_t(0), count);
        return;
    }
    const size_t middle = count / 2;
    std::thread helper([&] {
        const Collator other = openCollator();
        work(other.get(), size_t(0), middle);
    });
    work(own.get(), middle, count);
    helper.join();
}

// Splits the lines at a key part near their median, every line with the same first part on
// the same side, and sorts the two sides on the two cores: no merge is needed after.
void sortOnBothCores(KeyedLine* first, KeyedLine* last, QByteArrayView utf8,
                     const std::vector<TextLines::Span>& lines) {
    const size_t count = size_t(last - first);
    if (count < linesWorthASecondCore) {
        const Collator own = openCollator();
        sortByKeys(own.get(), LineOrder{utf8, lines, own.get()}, first, last);
        return;
    }
    KeyedLine* split = first;
    {
        std::vector<KeyedLine> sample;
        for (size_t i = 0; i < count; i += count / 1024)
            sample.push_back(first[i]);
        const auto median = sample.begin() + qsizetype(sample.size() / 2);
        std::nth_element(sample.begin(), median, sample.end(), byKey);
        split = std::partition(first, last, [&](const KeyedLine& entry) {
            return std::memcmp(entry.key.data(), median->key.data(), keyPartBytes) < 0;
        });
    }
    std::thread helper([&] {
        const Collator own = openCollator();
        sortByKeys(own.get(), LineOrder{utf8, lines, own.get()}, first, split);
    });
    const Collator own = openCollator();
    sortByKeys(own.get(), LineOrder{utf8, lines, own.get()}, split, last);
    helper.join();
}

} // namespace

// A catalogue that this program saved is sorted already, but for the foods added since,
// which it keeps at the end: the sorted start is found by comparing neighbours, and only
// the rest is sorted and merged in. Each stage runs on both cores.
std::vector<size_t> collationOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines) {
    const size_t count = lines.size();
    std::vector<KeyedLine> keyed(count);
    onBothCores(count, [&](UCollator* collator, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            keyed[i].line = quint32(i);
            makeKeyPart(collator, utf8, lines[i], 0, keyed[i]);
        }
    });
    const auto orderWith = [&](UCollator* collator) {
        return KeyOrder{LineOrder{utf8, lines, collator}};
    };

    // Where the sorted start ends: the first line that sorts before the one above it.
    std::array<size_t, 2> descents = {count, count};
    onBothCores(count, [&](UCollator* collator, size_t from, size_t to) {
        const KeyOrder before = orderWith(collator);
        for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
            if (before(keyed[i], keyed[i - 1])) {
                descents[from == 0 ? 0 : 1] = i;
                return;
            }
    });
    const size_t sorted = std::min(descents[0], descents[1]);

    if (sorted < count) {
        const auto rest = keyed.begin() + qsizetype(sorted);
        sortOnBothCores(keyed.data() + sorted, keyed.data() + count, utf8, lines);
        const Collator own = openCollator();
        std::inplace_merge(keyed.begin(), rest, keyed.end(), orderWith(own.get()));
    }
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = keyed[i].line;
    return order;
}
