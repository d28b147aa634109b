#include "SearchList.h"

#include "catalogue/engine/ByteSearch.h"
#include "catalogue/engine/SearchFold.h"
#include "platform/Background.h"
#include "platform/LargeBuffers.h"
#include "platform/TextLines.h"
#include "platform/TwoCores.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Names are lower-cased a block at a time, so that no second copy of all the names is
// ever held as UTF-16.
constexpr qsizetype blockBytes = 1 << 16;

// Of two entries found (-1 for none), the first, or the last.
qsizetype firstOrLast(qsizetype a, qsizetype b, bool first) {
    if (a < 0 || b < 0)
        return std::max(a, b);
    return first ? std::min(a, b) : std::max(a, b);
}

} // namespace

struct SearchList::FoldedNames {
    SearchList names;          // folded, in the order of their entries
    std::vector<quint32> rows; // the entry each stands for, ascending
};

// Written by the folding thread before `ready` is set, and only read after.
struct SearchList::FirstFolded {
    std::atomic<bool> ready = false;
    size_t entries = 0;
    FoldedNames folded;
};

// What the last search for the first entry of [from, to) with a needle found out, which
// holds for every needle that holds that one: no entry before known.typed holds it as
// typed, and none before known.folded holds it folded (none at all where that is `to`).
struct SearchList::LastSearch {
    QByteArray exact;
    qsizetype from;
    qsizetype to;
    Starts known;
};

SearchList::SearchList() = default;
SearchList::~SearchList() = default;
SearchList::SearchList(SearchList&&) noexcept = default;
// The folding under way reads this list's entries where they lie: it ends before they go.
SearchList& SearchList::operator=(SearchList&& other) noexcept {
    folding_ = std::move(other.folding_);
    foldingEnded_ = std::move(other.foldingEnded_);
    firstFolded_ = std::move(other.firstFolded_);
    last_ = std::move(other.last_);
    foldedNames_ = std::move(other.foldedNames_);
    text_ = std::move(other.text_);
    ends_ = std::move(other.ends_);
    return *this;
}

// A large catalogue's two halves are lower-cased on the two cores; the first half's list
// has room for the second's from the start, so that joining them moves nothing.
SearchList SearchList::build(qsizetype count, const std::function<QByteArrayView(qsizetype)>& name,
                             qsizetype bytesAbout) {
    // The bytes of the names [from, to), read or taken from the whole's.
    const auto bytesOf = [&](qsizetype from, qsizetype to) {
        if (bytesAbout >= 0)
            return count == 0 ? 0 : bytesAbout * (to - from) / count;
        qsizetype bytes = 0;
        for (qsizetype i = from; i < to; ++i)
            bytes += name(i).size() + 1;
        return bytes;
    };
    if (size_t(count) < TwoCores::itemsWorthASecondCore)
        return buildRange(0, count, count, name, bytesOf(0, count));
    const qsizetype middle = count / 2;
    SearchList first;
    SearchList second;
    TwoCores::both(
        [&] { first = buildRange(0, middle, count, name, bytesOf(0, count)); },
        [&] { second = buildRange(middle, count, count, name, bytesOf(middle, count)); });
    first.appendEntries(second);
    return first;
}

// The names [from, to), with room for `bytes` of the names [from, roomUpTo): a list that
// grew as it went would copy itself into fresh memory again and again. Each name is
// lower-cased straight into its place.
SearchList SearchList::buildRange(qsizetype from, qsizetype to, qsizetype roomUpTo,
                                  const std::function<QByteArrayView(qsizetype)>& name,
                                  qsizetype bytes) {
    SearchList list;
    list.text_ = LargeBuffers::uninitialized(bytes);
    LargeBuffers::reserve(list.ends_, size_t(roomUpTo - from));
    qsizetype used = 0;
    // Room for `more` bytes after the used ones, kept where it is while there is some.
    const auto roomFor = [&](qsizetype more) {
        if (list.text_.size() - used < more) {
            list.text_.resize(used);
            list.text_.resize(std::max(used + more, used + used / 2));
        }
        return list.text_.data() + used;
    };
    for (qsizetype i = from; i < to; ++i) {
        const QByteArrayView n = name(i);
        const qsizetype worst = 3 * n.size() + 1;
        char* end = list.text_.size() - used >= worst
                        ? lowerCaseUtf8Into(n, list.text_.data() + used)
                        : nullptr;
        if (!end) { // near the end of the room, or text that only the general way maps
            const QByteArray lower = lowerCaseUtf8(n.toByteArray());
            end = std::copy(lower.begin(), lower.end(), roomFor(lower.size() + 1));
        }
        *end = '\0';
        used = end + 1 - list.text_.constData();
        Q_ASSERT(fits(used));
        list.ends_.push_back(Offset(used - 1));
    }
    list.text_.resize(used);
    return list;
}

QString SearchList::at(qsizetype i) const {
    if (i < 0 || i >= size())
        return {};
    return TextLines::fromUtf8Text(
        QByteArrayView(text_).sliced(startOf(i), ends_[size_t(i)] - startOf(i)));
}

bool SearchList::append(QStringView lowerCaseName) {
    const QByteArray name = lowerCaseName.toUtf8();
    if (!fits(text_.size() + name.size() + 1))
        return false;
    takeFolded();
    last_.reset();
    appendUtf8(name);
    foldInto(size() - 1, lowerCaseName);
    return true;
}

void SearchList::appendUtf8(QByteArrayView name) {
    text_.append(name);
    ends_.push_back(Offset(text_.size()));
    text_.append('\0');
}

void SearchList::insertUtf8(qsizetype i, QByteArrayView name) {
    const qsizetype start = startOf(i);
    text_.insert(start, name.toByteArray() + '\0');
    ends_.insert(ends_.begin() + i, Offset(start + name.size()));
    for (size_t k = size_t(i) + 1; k < ends_.size(); ++k)
        ends_[k] += Offset(name.size() + 1);
}

void SearchList::replaceUtf8(qsizetype i, QByteArrayView name) {
    const qsizetype start = startOf(i);
    const qsizetype shift = name.size() - (ends_[size_t(i)] - start);
    text_.replace(start, ends_[size_t(i)] - start, name);
    for (size_t k = size_t(i); k < ends_.size(); ++k)
        ends_[k] = Offset(ends_[k] + shift);
}

void SearchList::removeEntry(qsizetype i) {
    const qsizetype start = startOf(i);
    const qsizetype length = ends_[size_t(i)] + 1 - start;
    text_.remove(start, length);
    ends_.erase(ends_.begin() + i);
    for (size_t k = size_t(i); k < ends_.size(); ++k)
        ends_[k] -= Offset(length);
}

void SearchList::removeAt(qsizetype i) {
    if (i < 0 || i >= size())
        return;
    takeFolded();
    last_.reset();
    removeEntry(i);
    if (!foldedNames_)
        return;
    std::vector<quint32>& rows = foldedNames_->rows;
    const auto at = std::lower_bound(rows.begin(), rows.end(), quint32(i));
    auto later = at;
    if (at != rows.end() && *at == quint32(i)) {
        foldedNames_->names.removeEntry(at - rows.begin());
        later = rows.erase(at);
    }
    for (; later != rows.end(); ++later)
        --*later;
}

bool SearchList::insertAt(qsizetype i, QStringView lowerCaseName) {
    const QByteArray name = lowerCaseName.toUtf8();
    if (i < 0 || i > size() || !fits(text_.size() + name.size() + 1))
        return false;
    takeFolded();
    last_.reset();
    insertUtf8(i, name);
    if (foldedNames_)
        for (quint32& row : foldedNames_->rows)
            row += row >= quint32(i) ? 1 : 0;
    foldInto(i, lowerCaseName);
    return true;
}

bool SearchList::replaceAt(qsizetype i, QStringView lowerCaseName) {
    const QByteArray name = lowerCaseName.toUtf8();
    if (i < 0 || i >= size() || !fits(text_.size() + name.size() - (ends_[size_t(i)] - startOf(i))))
        return false;
    takeFolded();
    last_.reset();
    replaceUtf8(i, name);
    foldInto(i, lowerCaseName);
    return true;
}

// Entry i's folded form kept in step with its name: held where folding changes it, and
// only there.
void SearchList::foldInto(qsizetype i, QStringView lowerCaseName) {
    if (!foldedNames_)
        return;
    const QString folded = foldForSearch(lowerCaseName);
    std::vector<quint32>& rows = foldedNames_->rows;
    const auto at = std::lower_bound(rows.begin(), rows.end(), quint32(i));
    const qsizetype k = at - rows.begin();
    const bool held = at != rows.end() && *at == quint32(i);
    if (folded == lowerCaseName) {
        if (held) {
            foldedNames_->names.removeEntry(k);
            rows.erase(at);
        }
    } else if (held) {
        foldedNames_->names.replaceUtf8(k, folded.toUtf8());
    } else {
        foldedNames_->names.insertUtf8(k, folded.toUtf8());
        rows.insert(at, quint32(i));
    }
}

qsizetype SearchList::entryAt(qsizetype position) const {
    return std::upper_bound(ends_.begin(), ends_.end(), Offset(position)) - ends_.begin();
}

qsizetype SearchList::find(QByteArrayView needle, qsizetype from, qsizetype to, bool first) const {
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    if (needle.isEmpty() || from >= to)
        return -1;
    const qsizetype start = startOf(from);
    const QByteArrayView names = QByteArrayView(text_).sliced(start, ends_[size_t(to - 1)] - start);
    const qsizetype hit = first ? findFirstBytes(names, needle) : findLastBytes(names, needle);
    return hit < 0 ? -1 : entryAt(start + hit);
}

SearchList::Match SearchList::match(QStringView needle, qsizetype from, qsizetype to, Which which,
                                    Folding folding) const {
    const bool first = which == Which::First;
    const bool mayWait = folding == Folding::WaitFor;
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    const QByteArray exact = needle.toUtf8();
    if (exact.isEmpty() || from >= to)
        return {};
    if (!first)
        return matchFrom(exact, from, to, Starts{from, from}, false, mayWait).first;
    const auto [found, known] =
        matchFrom(exact, from, to, startsFor(exact, from, to), true, mayWait);
    last_ = std::make_unique<LastSearch>(LastSearch{exact, from, to, known});
    return found;
}

// A needle that holds the last one searched for in the same range is not in the entries
// where that one was not, as typed or folded: folding goes letter by letter, so its
// folded form holds that one's folded form too.
SearchList::Starts SearchList::startsFor(QByteArrayView exact, qsizetype from, qsizetype to) const {
    const bool typedOn =
        last_ && last_->from == from && last_->to == to && exact.indexOf(last_->exact) >= 0;
    return typedOn ? last_->known : Starts{from, from};
}

// The entry found, and where the scans for a needle that holds this one may begin.
std::pair<SearchList::Match, SearchList::Starts> SearchList::matchFrom(QByteArrayView exact,
                                                                       qsizetype from, qsizetype to,
                                                                       Starts starts, bool first,
                                                                       bool mayWait) const {
    Starts known = starts;
    const auto foldedFound = [&](bool missedAsTyped) {
        const QByteArray folded = foldUtf8ForSearch(exact);
        const Match found =
            matchFolded(exact, folded, from, starts.folded, to, first, missedAsTyped);
        // A needle that folds to nothing finds nothing folded, whatever holds it.
        if (!folded.isEmpty())
            known.folded = found.folded >= 0 ? found.folded : to;
        return std::pair{found, known};
    };
    if (foldedNames_)
        return foldedFound(false);
    // While the names are being folded, a search that hits as typed need not wait.
    const qsizetype hit = find(exact, starts.typed, to, first);
    known.typed = hit >= 0 ? hit : to;
    if (hit >= 0)
        return {{hit, -1}, known};
    if (!mayWait && foldingUnderWay()) {
        // The first entry that holds the needle folded, where the first rows folded hold it,
        // is the one the whole folding gives.
        const qsizetype early =
            first ? findAmongFirstFolded(foldUtf8ForSearch(exact), starts.folded, to) : -1;
        if (early < 0)
            return {{-1, -1, true}, known};
        known.folded = early;
        return {{-1, early}, known};
    }
    return foldedFound(true);
}

// Every entry that holds the needle as typed also holds it folded, so the entry found
// folded is where the entries that hold it as typed begin (or end): a search that finds
// nothing reads the names once, not twice, and one that hits reads them at most twice.
// The needle is folded from its UTF-8 form, which for the ASCII letters typed most of the
// time is a copy in lower case. A folded needle found in an entry as it stands is found
// in its folded form too (its letters are all their own folded form), so the entries are
// read as they are, and only the changed ones in their folded form besides.
SearchList::Match SearchList::matchFolded(QByteArrayView exact, QByteArrayView foldedNeedle,
                                          qsizetype from, qsizetype foldedFrom, qsizetype to,
                                          bool first, bool missedAsTyped) const {
    const FoldedNames& foldedOnes = folded();
    Match found;
    if (foldedNeedle.isEmpty())
        return found;
    const bool sameNeedle = foldedNeedle == exact;
    const qsizetype inPlace =
        sameNeedle && missedAsTyped ? -1 : find(foldedNeedle, foldedFrom, to, first);
    const qsizetype inFolded =
        foldedOnes.rows.empty() ? -1 : findInFolded(foldedNeedle, foldedFrom, to, first);
    found.folded = firstOrLast(inPlace, inFolded, first);
    if (found.folded < 0 || missedAsTyped)
        return found;
    if (sameNeedle && found.folded == inPlace)
        found.asTyped = inPlace;
    else if (entryHolds(found.folded, exact))
        found.asTyped = found.folded;
    else
        found.asTyped = first ? find(exact, found.folded + 1, to, true)
                              : find(exact, from, found.folded, false);
    return found;
}

// The changed entries of [from, to) that hold the needle in their folded form: the entry
// of the first, or of the last.
qsizetype SearchList::findInFolded(QByteArrayView needle, qsizetype from, qsizetype to,
                                   bool first) const {
    return findIn(*foldedNames_, needle, from, to, first);
}

qsizetype SearchList::findIn(const FoldedNames& foldedOnes, QByteArrayView needle, qsizetype from,
                             qsizetype to, bool first) {
    const std::vector<quint32>& rows = foldedOnes.rows;
    const qsizetype lo = std::lower_bound(rows.begin(), rows.end(), quint32(from)) - rows.begin();
    const qsizetype hi = std::lower_bound(rows.begin(), rows.end(), quint32(to)) - rows.begin();
    const qsizetype k = foldedOnes.names.find(needle, lo, hi, first);
    return k < 0 ? -1 : qsizetype(rows[size_t(k)]);
}

// The first entry of [from, to) that holds the folded needle, among the first entries
// folded, as they stand or in their folded form; -1 where none does or they are not
// folded yet.
qsizetype SearchList::findAmongFirstFolded(QByteArrayView foldedNeedle, qsizetype from,
                                           qsizetype to) const {
    if (!firstFolded_ || !firstFolded_->ready.load(std::memory_order_acquire) ||
        foldedNeedle.isEmpty())
        return -1;
    const qsizetype end = std::min(to, qsizetype(firstFolded_->entries));
    const qsizetype inPlace = find(foldedNeedle, from, end, true);
    const qsizetype inFolded = findIn(firstFolded_->folded, foldedNeedle, from, end, true);
    return firstOrLast(inPlace, inFolded, true);
}

bool SearchList::entryHolds(qsizetype i, QByteArrayView needle) const {
    const qsizetype start = startOf(i);
    return findFirstBytes(QByteArrayView(text_).sliced(start, ends_[size_t(i)] - start), needle) >=
           0;
}

void SearchList::prepareFolded(std::function<void()> whenFolded,
                               std::function<void()> whenFirstFolded) {
    if (foldedNames_ || folding_.valid())
        return;
    // The entries are read where they lie, with no copy made on this thread: every change
    // of the list waits for the folding first, and the list goes only after it (its
    // future is its last member). The text's share goes when the folding ends, not when
    // its result is first asked for, which may be hours later.
    foldingEnded_ = std::make_shared<std::atomic<bool>>(false);
    firstFolded_ = std::make_shared<FirstFolded>();
    folding_ =
        std::async(std::launch::async,
                   [text = text_, ends = std::span<const Offset>(ends_), ended = foldingEnded_,
                    firstOnes = firstFolded_, whenFolded = std::move(whenFolded),
                    whenFirstFolded = std::move(whenFirstFolded)]() mutable {
                       Background::yieldToTheWindow();
                       auto foldedOnes = foldedInTwoGoes(text, ends, *firstOnes, whenFirstFolded);
                       text = {};
                       ended->store(true);
                       if (whenFolded)
                           whenFolded();
                       return foldedOnes;
                   });
}

// The first entries folded and published, then the rest, joined after them.
std::unique_ptr<SearchList::FoldedNames>
SearchList::foldedInTwoGoes(const QByteArray& text, std::span<const Offset> ends,
                            FirstFolded& firstOnes, const std::function<void()>& whenFirstFolded) {
    const size_t first = std::min(firstFoldedEntries, ends.size());
    firstOnes.folded = std::move(*foldedRange(text, ends, 0, first));
    firstOnes.entries = first;
    firstOnes.ready.store(true, std::memory_order_release);
    if (whenFirstFolded && first < ends.size()) // a list of no more has its end told alone
        whenFirstFolded();
    auto foldedOnes = std::make_unique<FoldedNames>();
    foldedOnes->names.text_ = firstOnes.folded.names.text_;
    foldedOnes->names.ends_ = firstOnes.folded.names.ends_;
    foldedOnes->rows = firstOnes.folded.rows;
    appendFolded(*foldedOnes, foldedOf(text, ends, first));
    return foldedOnes;
}

void SearchList::takeFolded() const {
    if (folding_.valid()) {
        foldedNames_ = folding_.get();
        firstFolded_.reset();
    }
}

// A folding that has made its result is over, though its thread may still be handing it
// over: whoever it told of its end then takes the result at once.
bool SearchList::foldingUnderWay() const {
    return folding_.valid() && !foldingEnded_->load();
}

const SearchList::FoldedNames& SearchList::folded() const {
    takeFolded();
    if (!foldedNames_)
        foldedNames_ = foldedOf(text_, ends_);
    return *foldedNames_;
}

// The entries [from, to) folded a block at a time from the lower-cased entries, whose NULs
// folding keeps; a block that folding leaves as it is, as a block of plain ASCII names is,
// holds nothing to keep.
std::unique_ptr<SearchList::FoldedNames> SearchList::foldedRange(const QByteArray& text,
                                                                 std::span<const Offset> ends,
                                                                 size_t from, size_t to) {
    auto foldedOnes = std::make_unique<FoldedNames>();
    if (from >= to)
        return foldedOnes;
    size_t entry = from;
    const qsizetype last = qsizetype(ends[to - 1]) + 1; // past the range's last NUL
    for (qsizetype start = from == 0 ? 0 : qsizetype(ends[from - 1]) + 1; start < last;) {
        qsizetype stop = std::min(start + blockBytes, last);
        const char* nul = static_cast<const char*>(
            std::memchr(text.constData() + stop - 1, 0, size_t(last - stop + 1)));
        stop = nul - text.constData() + 1;
        const QByteArrayView block = QByteArrayView(text).sliced(start, stop - start);
        const QByteArray folded = foldUtf8ForSearch(block);
        if (folded == block) {
            entry =
                size_t(std::upper_bound(ends.begin(), ends.end(), Offset(stop - 1)) - ends.begin());
            start = stop;
            continue;
        }
        qsizetype at = 0; // in the folded block
        for (qsizetype name = start; name < stop; ++entry) {
            const qsizetype end = ends[entry];
            const qsizetype foldedEnd = folded.indexOf('\0', at);
            const QByteArrayView foldedName = QByteArrayView(folded).sliced(at, foldedEnd - at);
            if (foldedName != QByteArrayView(text).sliced(name, end - name)) {
                foldedOnes->names.appendUtf8(foldedName);
                foldedOnes->rows.push_back(quint32(entry));
            }
            name = end + 1;
            at = foldedEnd + 1;
        }
        start = stop;
    }
    return foldedOnes;
}

// Puts `more`, the folded entries of entries after those of `into`, after them.
void SearchList::appendFolded(FoldedNames& into, std::unique_ptr<FoldedNames> more) {
    into.names.appendEntries(more->names);
    into.rows.insert(into.rows.end(), more->rows.begin(), more->rows.end());
}

// The entries of another list put after these, as they are.
void SearchList::appendEntries(const SearchList& more) {
    const qsizetype base = text_.size();
    Q_ASSERT(fits(text_.size() + more.text_.size()));
    text_.append(more.text_);
    for (const Offset end : more.ends_)
        ends_.push_back(Offset(base + end));
}

// The entries from `from` on; a large list's two halves are folded on the two cores, and
// the second's folded entries are then put after the first's.
std::unique_ptr<SearchList::FoldedNames>
SearchList::foldedOf(const QByteArray& text, std::span<const Offset> ends, size_t from) {
    const size_t count = ends.size();
    if (count - std::min(from, count) < TwoCores::itemsWorthASecondCore)
        return foldedRange(text, ends, from, count);
    const size_t middle = from + (count - from) / 2;
    std::unique_ptr<FoldedNames> first;
    std::unique_ptr<FoldedNames> second;
    TwoCores::both([&] { first = foldedRange(text, ends, from, middle); },
                   [&] { second = foldedRange(text, ends, middle, count); });
    appendFolded(*first, std::move(second));
    return first;
}
