#include "SearchList.h"

#include <algorithm>
#include <cstring>

namespace {

// Names are lower-cased a block at a time, so that no second copy of all the names is
// ever held as UTF-16.
constexpr qsizetype blockCharacters = 1 << 16;

const char* findBytes(const char* haystack, qsizetype length, QByteArrayView needle) {
    return static_cast<const char*>(
        memmem(haystack, size_t(length), needle.data(), size_t(needle.size())));
}

} // namespace

SearchList SearchList::build(qsizetype count, const std::function<QStringView(qsizetype)>& name) {
    SearchList list;
    list.ends_.reserve(size_t(count));
    QString block;
    qsizetype next = 0;
    while (next < count) {
        const qsizetype first = next;
        block.resize(0);
        while (next < count && block.size() < blockCharacters) {
            block.append(name(next++));
            block.append(QChar(0));
        }
        const QString lowered = block.toLower();
        if (!list.appendBlock(lowered, next - first, lowered.size() == block.size())) {
            // A letter whose lower case is longer (rare) shifted the names: one by one.
            for (qsizetype i = first; i < next; ++i)
                list.append(name(i).toString().toLower());
        }
    }
    return list;
}

// Appends a block of NUL-ended names; false, appending nothing, unless it holds `names`.
bool SearchList::appendBlock(const QString& block, qsizetype names, bool aligned) {
    if (!aligned || block.count(QChar(0)) != names)
        return false;
    const QByteArray bytes = block.toUtf8();
    const qsizetype base = text_.size();
    text_.append(bytes);
    const char* const begin = bytes.constData();
    const char* const end = begin + bytes.size();
    for (const char* p = begin; p < end;) {
        const char* nul = static_cast<const char*>(std::memchr(p, 0, size_t(end - p)));
        ends_.push_back(base + (nul - begin));
        p = nul + 1;
    }
    return true;
}

void SearchList::clear() {
    text_.clear();
    ends_.clear();
}

QString SearchList::at(qsizetype i) const {
    if (i < 0 || i >= size())
        return {};
    return QString::fromUtf8(QByteArrayView(text_).sliced(startOf(i), ends_[size_t(i)] - startOf(i)));
}

void SearchList::append(QStringView lowerCaseName) { appendUtf8(lowerCaseName.toUtf8()); }

void SearchList::appendUtf8(QByteArrayView name) {
    text_.append(name);
    ends_.push_back(text_.size());
    text_.append('\0');
}

void SearchList::removeAt(qsizetype i) {
    if (i < 0 || i >= size())
        return;
    const qsizetype start = startOf(i);
    const qsizetype length = ends_[size_t(i)] + 1 - start;
    text_.remove(start, length);
    ends_.erase(ends_.begin() + i);
    for (size_t k = size_t(i); k < ends_.size(); ++k)
        ends_[k] -= length;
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

qsizetype SearchList::findBackward(QStringView needle, qsizetype from, qsizetype to) const {
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    if (needle.isEmpty() || from >= to)
        return -1;
    const QByteArray bytes = needle.toUtf8();
    const qsizetype lastStart = ends_[size_t(to - 1)] - bytes.size();
    if (lastStart < startOf(from))
        return -1;
    const qsizetype hit = QByteArrayView(text_).lastIndexOf(bytes, lastStart);
    return hit < startOf(from) ? -1 : entryAt(hit);
}
