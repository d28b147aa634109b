#include "Collation.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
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

// A catalogue that this program saved is sorted already, but for the foods added since,
// which it keeps at the end: the sorted start is found by comparing neighbours, and only
// the rest is sorted, on both cores, and merged in. Comparing lines directly costs less
// than making collation keys for them and needs no memory for the keys.
std::vector<size_t> collationOrder(QByteArrayView utf8, const std::vector<TextLines::Span>& lines) {
    const Collator collator = openCollator();
    const LineOrder before{utf8, lines, collator.get()};
    size_t sorted = lines.empty() ? 0 : 1;
    while (sorted < lines.size() && before.compare(sorted - 1, sorted) != UCOL_GREATER)
        ++sorted;
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    if (sorted == lines.size())
        return order;
    const auto rest = order.begin() + qsizetype(sorted);
    const size_t restSize = lines.size() - sorted;
    if (restSize < linesWorthASecondCore) {
        std::stable_sort(rest, order.end(), before);
    } else {
        const auto middle = rest + qsizetype(restSize / 2);
        std::thread helper([&] {
            const Collator own = openCollator(); // a collator serves one thread at a time
            std::stable_sort(middle, order.end(), LineOrder{utf8, lines, own.get()});
        });
        std::stable_sort(rest, middle, before);
        helper.join();
        std::inplace_merge(rest, middle, order.end(), before);
    }
    std::inplace_merge(order.begin(), rest, order.end(), before);
    return order;
}
