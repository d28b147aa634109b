#include "Collation.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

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
// their lines do, byte by byte, so most comparisons of a sort never reach the
// collator: only lines whose keys agree on every byte kept are compared in full.
// A key never holds a zero byte, so a zero at the end means the key was shorter than
// the prefix and two equal prefixes ending so are equal lines.
constexpr int keyPrefixBytes = 20;
struct KeyedLine {
    std::array<uint8_t, keyPrefixBytes> key;
    quint32 line;
};

void fillKeys(UCollator* collator, QByteArrayView utf8, const std::vector<TextLines::Span>& lines,
              std::vector<KeyedLine>& keyed, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        KeyedLine& entry = keyed[i];
        entry.key.fill(0);
        entry.line = quint32(i);
        UCharIterator text;
        uiter_setUTF8(&text, utf8.data() + lines[i].start, int32_t(lines[i].length));
        uint32_t state[2] = {0, 0};
        UErrorCode status = U_ZERO_ERROR;
        ucol_nextSortKeyPart(collator, &text, state, entry.key.data(), keyPrefixBytes, &status);
    }
}

struct KeyOrder {
    LineOrder lines;
    // Equal lines keep their order in the file.
    bool operator()(const KeyedLine& a, const KeyedLine& b) const {
        if (const int bytes = std::memcmp(a.key.data(), b.key.data(), keyPrefixBytes); bytes != 0)
            return bytes < 0;
        if (a.key.back() != 0) {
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

} // namespace

// A catalogue that this program saved is sorted already, but for the foods added since,
// which it keeps at the end: the sorted start is found by comparing neighbours, and only
// the rest is sorted and merged in. Each stage runs on both cores.
std::vector<size_t> collationOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines) {
    const size_t count = lines.size();
    std::vector<KeyedLine> keyed(count);
    onBothCores(count, [&](UCollator* collator, size_t from, size_t to) {
        fillKeys(collator, utf8, lines, keyed, from, to);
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
        const size_t restSize = count - sorted;
        const auto middle = rest + qsizetype(restSize / 2);
        onBothCores(restSize, [&](UCollator* collator, size_t from, size_t to) {
            std::sort(rest + qsizetype(from), rest + qsizetype(to), orderWith(collator));
        });
        const Collator own = openCollator();
        if (restSize >= linesWorthASecondCore)
            std::inplace_merge(rest, middle, keyed.end(), orderWith(own.get()));
        std::inplace_merge(keyed.begin(), rest, keyed.end(), orderWith(own.get()));
    }
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = keyed[i].line;
    return order;
}
