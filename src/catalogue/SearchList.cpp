#include "SearchList.h"

#include "platform/ByteSearch.h"
#include "platform/LargeBuffers.h"
#include "platform/SearchFold.h"

#include <algorithm>
#include <cstring>
#include <thread>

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

} // namespace

SearchList::SearchList() = default;
SearchList::~SearchList() = default;
SearchList::SearchList(SearchList&&) noexcept = default;
SearchList& SearchList::operator=(SearchList&&) noexcept = default;

// A large catalogue's two halves are lower-cased on the two cores; the first half's list
// has room for the second's from the start, so that joining them moves nothing.
SearchList SearchList::build(qsizetype count,
                             const std::function<QByteArrayView(qsizetype)>& name) {
    constexpr qsizetype namesWorthASecondThread = 20000;
    if (count < namesWorthASecondThread)
        return buildRange(0, count, count, name);
    const qsizetype middle = count / 2;
    SearchList first;
    std::thread helper([&] { first = buildRange(0, middle, count, name); });
    const SearchList second = buildRange(middle, count, count, name);
    helper.join();
    const qsizetype base = first.text_.size();
    first.text_.append(second.text_);
    for (const qsizetype end : second.ends_)
        first.ends_.push_back(base + end);
    return first;
}

// The names [from, to), with room for the names [from, roomUpTo): a list that grew as it
// went would copy itself into fresh memory again and again.
SearchList SearchList::buildRange(qsizetype from, qsizetype to, qsizetype roomUpTo,
                                  const std::function<QByteArrayView(qsizetype)>& name) {
    SearchList list;
    qsizetype bytes = 0;
    for (qsizetype i = from; i < roomUpTo; ++i)
        bytes += name(i).size() + 1;
    list.text_.reserve(bytes);
    LargeBuffers::adviseHugePages(list.text_.constData(), size_t(list.text_.capacity()));
    LargeBuffers::reserve(list.ends_, size_t(roomUpTo - from));
    QByteArray block;
    qsizetype next = from;
    while (next < to) {
        block.resize(0);
        while (next < to && block.size() < blockBytes) {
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

QString SearchList::at(qsizetype i) const {
    if (i < 0 || i >= size())
        return {};
    return QString::fromUtf8(
        QByteArrayView(text_).sliced(startOf(i), ends_[size_t(i)] - startOf(i)));
}

void SearchList::append(QStringView lowerCaseName) {
    takeFolded();
    const QString folded = foldForSearch(lowerCaseName);
    keepFoldedApart(lowerCaseName, folded);
    appendUtf8(lowerCaseName.toUtf8());
    if (folded_)
        folded_->append(folded);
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
    const QString folded = foldForSearch(lowerCaseName);
    keepFoldedApart(lowerCaseName, folded);
    const QByteArray name = lowerCaseName.toUtf8();
    const qsizetype start = startOf(i);
    const qsizetype shift = name.size() - (ends_[size_t(i)] - start);
    text_.replace(start, ends_[size_t(i)] - start, name);
    for (size_t k = size_t(i); k < ends_.size(); ++k)
        ends_[k] += shift;
    if (folded_)
        folded_->replaceAt(i, folded);
}

qsizetype SearchList::entryAt(qsizetype position) const {
    return std::upper_bound(ends_.begin(), ends_.end(), position) - ends_.begin();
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

SearchList::Match SearchList::match(QStringView needle, qsizetype from, qsizetype to,
                                    bool first) const {
    const QByteArray exact = needle.toUtf8();
    if (folded_ || foldedIsSame_)
        return matchFolded(exact, from, to, first, false);
    // While the names are being folded, a search that hits as typed need not wait.
    const qsizetype hit = find(exact, from, to, first);
    if (hit >= 0 || exact.isEmpty() || from >= to)
        return {hit, -1};
    return matchFolded(exact, from, to, first, true);
}

// Every entry that holds the needle as typed also holds it folded, so the entry found
// folded is where the entries that hold it as typed begin (or end): a search that finds
// nothing reads the names once, not twice, and one that hits reads them at most twice.
// The needle is folded from its UTF-8 form, which for the ASCII letters typed most of the
// time is a copy in lower case.
SearchList::Match SearchList::matchFolded(QByteArrayView exact, qsizetype from, qsizetype to,
                                          bool first, bool missedAsTyped) const {
    const SearchList& loose = folded();
    const QByteArray foldedNeedle = foldUtf8ForSearch(exact);
    Match found;
    if (foldedNeedle.isEmpty() || (&loose == this && foldedNeedle == exact)) {
        // Nothing to look for folded, or folding changes neither the names nor the needle.
        found.asTyped = missedAsTyped ? -1 : find(exact, from, to, first);
        found.folded = foldedNeedle.isEmpty() ? -1 : found.asTyped;
        return found;
    }
    found.folded = loose.find(foldedNeedle, from, to, first);
    if (found.folded < 0 || missedAsTyped)
        return found;
    if (entryHolds(found.folded, exact))
        found.asTyped = found.folded;
    else
        found.asTyped = first ? find(exact, found.folded + 1, to, true)
                              : find(exact, from, found.folded, false);
    return found;
}

bool SearchList::entryHolds(qsizetype i, QByteArrayView needle) const {
    const qsizetype start = startOf(i);
    return findFirstBytes(QByteArrayView(text_).sliced(start, ends_[size_t(i)] - start), needle) >=
           0;
}

void SearchList::prepareFolded() {
    if (folded_ || foldedIsSame_ || folding_.valid())
        return;
    folding_ = std::async(std::launch::async, [text = text_, entries = ends_.size()] {
        return foldedOf(text, entries);
    });
}

void SearchList::takeFolded() const {
    if (!folding_.valid())
        return;
    folded_ = folding_.get();
    foldedIsSame_ = !folded_;
}

const SearchList& SearchList::folded() const {
    takeFolded();
    if (!folded_ && !foldedIsSame_) {
        folded_ = foldedOf(text_, ends_.size());
        foldedIsSame_ = !folded_;
    }
    return folded_ ? *folded_ : *this;
}

// Folded a block at a time from the lower-cased entries, whose NULs folding keeps. None
// when folding changes no byte, as for a catalogue of plain ASCII names: the folded
// entries are then the entries themselves, and no copy of them is kept.
std::unique_ptr<SearchList> SearchList::foldedOf(const QByteArray& text, size_t entries) {
    std::unique_ptr<SearchList> loose;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype stop = std::min(start + blockBytes, text.size());
        const char* nul = static_cast<const char*>(
            std::memchr(text.constData() + stop - 1, 0, size_t(text.size() - stop + 1)));
        stop = nul - text.constData() + 1;
        const QByteArrayView block = QByteArrayView(text).sliced(start, stop - start);
        const QByteArray folded = foldUtf8ForSearch(block);
        if (!loose && folded != block) {
            loose = std::make_unique<SearchList>();
            loose->ends_.reserve(entries);
            loose->text_.reserve(text.size());
            loose->appendBlock(QByteArrayView(text).first(start));
        }
        if (loose)
            loose->appendBlock(folded);
        start = stop;
    }
    return loose;
}

// The first name that folding changes ends the sharing of the entries with their folded
// form.
void SearchList::keepFoldedApart(QStringView name, const QString& folded) {
    if (!foldedIsSame_ || folded == name)
        return;
    folded_ = std::make_unique<SearchList>();
    folded_->text_ = text_;
    folded_->ends_ = ends_;
    foldedIsSame_ = false;
}
