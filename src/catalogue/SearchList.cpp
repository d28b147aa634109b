#include "SearchList.h"

#include "platform/SearchFold.h"

#include <algorithm>
#include <cstring>

namespace {

// Names are lower-cased a block at a time, so that no second copy of all the names is
// ever held as UTF-16.
constexpr qsizetype blockBytes = 1 << 16;

QByteArray lowerCase(QByteArray block) {
    bool ascii = true;
    for (const char c : block)
        ascii &= static_cast<unsigned char>(c) < 0x80;
    if (!ascii)
        return QString::fromUtf8(block).toLower().toUtf8();
    for (char& c : block)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return block;
}

const char* findBytes(const char* haystack, qsizetype length, QByteArrayView needle) {
    return static_cast<const char*>(
        memmem(haystack, size_t(length), needle.data(), size_t(needle.size())));
}

} // namespace

SearchList::SearchList() = default;
SearchList::~SearchList() = default;
SearchList::SearchList(SearchList&&) noexcept = default;
SearchList& SearchList::operator=(SearchList&&) noexcept = default;

SearchList SearchList::build(qsizetype count,
                             const std::function<QByteArrayView(qsizetype)>& name) {
    SearchList list;
    list.ends_.reserve(size_t(count));
    QByteArray block;
    qsizetype next = 0;
    while (next < count) {
        block.resize(0);
        while (next < count && block.size() < blockBytes) {
            block.append(name(next++));
            block.append('\0');
        }
        list.appendBlock(lowerCase(block));
    }
    return list;
}

// A block of NUL-ended names. Lower case may change a name's length (rare), never its end.
void SearchList::appendBlock(QByteArrayView block) {
    const qsizetype base = text_.size();
    text_.append(block);
    const char* const begin = block.data();
    const char* const end = begin + block.size();
    for (const char* p = begin; p < end;) {
        const char* nul = static_cast<const char*>(std::memchr(p, 0, size_t(end - p)));
        ends_.push_back(base + (nul - begin));
        p = nul + 1;
    }
}

void SearchList::clear() {
    takeFolded();
    text_.clear();
    ends_.clear();
    folded_.reset();
}

QString SearchList::at(qsizetype i) const {
    if (i < 0 || i >= size())
        return {};
    return QString::fromUtf8(
        QByteArrayView(text_).sliced(startOf(i), ends_[size_t(i)] - startOf(i)));
}

void SearchList::append(QStringView lowerCaseName) {
    takeFolded();
    appendUtf8(lowerCaseName.toUtf8());
    if (folded_)
        folded_->append(foldForSearch(lowerCaseName));
}

void SearchList::appendUtf8(QByteArrayView name) {
    text_.append(name);
    ends_.push_back(text_.size());
    text_.append('\0');
}

void SearchList::removeAt(qsizetype i) {
    if (i < 0 || i >= size())
        return;
    takeFolded();
    const qsizetype start = startOf(i);
    const qsizetype length = ends_[size_t(i)] + 1 - start;
    text_.remove(start, length);
    ends_.erase(ends_.begin() + i);
    for (size_t k = size_t(i); k < ends_.size(); ++k)
        ends_[k] -= length;
    if (folded_)
        folded_->removeAt(i);
}

void SearchList::replaceAt(qsizetype i, QStringView lowerCaseName) {
    if (i < 0 || i >= size())
        return;
    takeFolded();
    const QByteArray name = lowerCaseName.toUtf8();
    const qsizetype start = startOf(i);
    const qsizetype shift = name.size() - (ends_[size_t(i)] - start);
    text_.replace(start, ends_[size_t(i)] - start, name);
    for (size_t k = size_t(i); k < ends_.size(); ++k)
        ends_[k] += shift;
    if (folded_)
        folded_->replaceAt(i, foldForSearch(lowerCaseName));
}

qsizetype SearchList::entryAt(qsizetype position) const {
    return std::upper_bound(ends_.begin(), ends_.end(), position) - ends_.begin();
}

qsizetype SearchList::findForward(QStringView needle, qsizetype from, qsizetype to) const {
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    if (needle.isEmpty() || from >= to)
        return -1;
    const QByteArray bytes = needle.toUtf8();
    const qsizetype start = startOf(from);
    const qsizetype end = ends_[size_t(to - 1)];
    const char* hit = findBytes(text_.constData() + start, end - start, bytes);
    return hit ? entryAt(hit - text_.constData()) : -1;
}

// Scanning forward and keeping the last hit is faster than any backward scan, and a
// search that finds nothing, the slowest case, reads the list just once.
qsizetype SearchList::findBackward(QStringView needle, qsizetype from, qsizetype to) const {
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    if (needle.isEmpty() || from >= to)
        return -1;
    const QByteArray bytes = needle.toUtf8();
    const qsizetype end = ends_[size_t(to - 1)];
    qsizetype last = -1;
    for (qsizetype position = startOf(from); position < end;) {
        const char* hit = findBytes(text_.constData() + position, end - position, bytes);
        if (!hit)
            break;
        last = entryAt(hit - text_.constData());
        position = ends_[size_t(last)] + 1;
    }
    return last;
}

SearchList::Match SearchList::match(QStringView needle, qsizetype from, qsizetype to,
                                    bool first) const {
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    if (!folded_) {
        Match found;
        found.asTyped = first ? findForward(needle, from, to) : findBackward(needle, from, to);
        if (found.asTyped >= 0 || needle.isEmpty() || from >= to)
            return found;
    }
    return matchFolded(needle, from, to, first);
}

// Every entry that holds the needle as typed also holds it folded, so one scan of the
// folded entries, checking each entry it hits for the needle as typed, finds both
// answers: a search that finds nothing reads the names once, not twice.
SearchList::Match SearchList::matchFolded(QStringView needle, qsizetype from, qsizetype to,
                                          bool first) const {
    const SearchList& loose = folded();
    const QByteArray exact = needle.toUtf8();
    const QByteArray foldedNeedle = foldForSearch(needle).toUtf8();
    Match found;
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    if (foldedNeedle.isEmpty()) {
        found.asTyped = first ? findForward(needle, from, to) : findBackward(needle, from, to);
        return found;
    }
    if (exact.isEmpty() || from >= to)
        return found;
    const char* const base = loose.text_.constData();
    const qsizetype end = loose.ends_[size_t(to - 1)];
    for (qsizetype position = loose.startOf(from); position < end;) {
        const char* hit = findBytes(base + position, end - position, foldedNeedle);
        if (!hit)
            break;
        const qsizetype entry = loose.entryAt(hit - base);
        if (found.folded < 0 || !first)
            found.folded = entry;
        if (entryHolds(entry, exact)) {
            found.asTyped = entry;
            if (first)
                break;
        }
        position = loose.ends_[size_t(entry)] + 1;
    }
    return found;
}

bool SearchList::entryHolds(qsizetype i, QByteArrayView needle) const {
    const qsizetype start = startOf(i);
    return findBytes(text_.constData() + start, ends_[size_t(i)] - start, needle) != nullptr;
}

void SearchList::prepareFolded() {
    if (folded_ || folding_.valid())
        return;
    folding_ = std::async(std::launch::async, [text = text_, entries = ends_.size()] {
        return foldedOf(text, entries);
    });
}

void SearchList::takeFolded() const {
    if (folding_.valid())
        folded_ = folding_.get();
}

const SearchList& SearchList::folded() const {
    takeFolded();
    if (!folded_)
        folded_ = foldedOf(text_, ends_.size());
    return *folded_;
}

// Folded a block at a time from the lower-cased entries, whose NULs folding keeps.
std::unique_ptr<SearchList> SearchList::foldedOf(const QByteArray& text, size_t entries) {
    auto loose = std::make_unique<SearchList>();
    loose->ends_.reserve(entries);
    loose->text_.reserve(text.size());
    for (qsizetype start = 0; start < text.size();) {
        qsizetype stop = std::min(start + blockBytes, text.size());
        const char* nul = static_cast<const char*>(
            std::memchr(text.constData() + stop - 1, 0, size_t(text.size() - stop + 1)));
        stop = nul - text.constData() + 1;
        loose->appendBlock(foldUtf8ForSearch(QByteArrayView(text).sliced(start, stop - start)));
        start = stop;
    }
    return loose;
}
