#include "Collation.h"

#include <QStringDecoder>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <thread>

namespace {

QLocale collationLocale() {
    QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : locale;
}

struct CloseCollator {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CloseCollator>;

// Secondary strength: letters and accents count, letter case does not.
Collator openCollator() {
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(collationLocale().name().toUtf8().constData(), &status));
    if (U_FAILURE(status))
        collator.reset(ucol_open("", &status));
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
}

// The keys of lines [from, to), each ended by a zero byte, end to end.
struct Keys {
    std::vector<char> bytes;
    std::vector<size_t> starts;
    const char* of(size_t line, size_t from) const { return bytes.data() + starts[line - from]; }
};

Keys makeKeys(QByteArrayView utf8, const std::vector<TextLines::Span>& lines, size_t from,
              size_t to) {
    const Collator collator = openCollator();
    Keys keys;
    keys.starts.reserve(to - from);
    size_t characters = 0;
    for (size_t i = from; i < to; ++i)
        characters += size_t(lines[i].length);
    // Room for keys of typical length, so that the buffer seldom has to grow.
    keys.bytes.resize(characters + characters / 2 + 16 * (to - from) + 64);
    std::vector<char16_t> line;
    QStringDecoder decoder(QStringConverter::Utf8);
    size_t used = 0;
    for (size_t i = from; i < to; ++i) {
        const QByteArrayView text = utf8.sliced(lines[i].start, lines[i].length);
        line.resize(size_t(text.size()) + 1);
        const QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(line.data()), text);
        const auto length = int32_t(end - reinterpret_cast<const QChar*>(line.data()));
        for (;;) {
            const auto room = int32_t(std::min<size_t>(keys.bytes.size() - used, INT32_MAX));
            const int32_t needed = ucol_getSortKey(
                collator.get(), reinterpret_cast<const UChar*>(line.data()), length,
                reinterpret_cast<uint8_t*>(keys.bytes.data() + used), room);
            if (needed <= room) {
                keys.starts.push_back(used);
                used += size_t(needed);
                break;
            }
            keys.bytes.resize(keys.bytes.size() * 3 / 2 + size_t(needed));
        }
    }
    keys.bytes.resize(used);
    return keys;
}

void sortHalf(std::vector<size_t>::iterator first, std::vector<size_t>::iterator last,
              const Keys& keys, size_t from) {
    std::stable_sort(first, last, [&](size_t a, size_t b) {
        return std::strcmp(keys.of(a, from), keys.of(b, from)) < 0;
    });
}

} // namespace

QCollator caseInsensitiveCollator() {
    QCollator collator(collationLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

namespace {

// Sorts lines [from, to) by their keys, on both cores.
std::vector<size_t> keyOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines,
                             size_t from, size_t to) {
    const size_t half = from + (to - from) / 2;
    std::vector<size_t> order(to - from);
    std::iota(order.begin(), order.end(), from);
    const auto middle = order.begin() + qsizetype(half - from);
    Keys upper;
    std::thread helper([&] {
        upper = makeKeys(utf8, lines, half, to);
        sortHalf(middle, order.end(), upper, half);
    });
    const Keys lower = makeKeys(utf8, lines, from, half);
    sortHalf(order.begin(), middle, lower, from);
    helper.join();
    const auto key = [&](size_t line) {
        return line < half ? lower.of(line, from) : upper.of(line, half);
    };
    std::inplace_merge(order.begin(), middle, order.end(),
                       [&](size_t a, size_t b) { return std::strcmp(key(a), key(b)) < 0; });
    return order;
}

} // namespace

// A catalogue that this program saved is sorted already, but for the foods added since,
// which it keeps at the end: the sorted start is found by comparing neighbours, only the
// rest is keyed and sorted, and the two are merged. Comparing is far cheaper than making
// keys, so a saved catalogue loads much faster than a shuffled one.
std::vector<size_t> collationOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines) {
    const Collator collator = openCollator();
    const auto compare = [&](size_t a, size_t b) {
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(collator.get(), utf8.data() + lines[a].start,
                                int32_t(lines[a].length), utf8.data() + lines[b].start,
                                int32_t(lines[b].length), &status);
    };
    size_t sorted = lines.empty() ? 0 : 1;
    while (sorted < lines.size() && compare(sorted - 1, sorted) != UCOL_GREATER)
        ++sorted;
    std::vector<size_t> order(sorted);
    std::iota(order.begin(), order.end(), size_t(0));
    if (sorted == lines.size())
        return order;
    const std::vector<size_t> rest = keyOrder(utf8, lines, sorted, lines.size());
    order.insert(order.end(), rest.begin(), rest.end());
    std::inplace_merge(order.begin(), order.begin() + qsizetype(sorted), order.end(),
                       [&](size_t a, size_t b) { return compare(a, b) == UCOL_LESS; });
    return order;
}
