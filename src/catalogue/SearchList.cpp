#include "SearchList.h"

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
    text_.clear();
    ends_.clear();
}

QString SearchList::at(qsizetype i) const {
    if (i < 0 || i >= size())
        return {};
    return QString::fromUtf8(
        QByteArrayView(text_).sliced(startOf(i), ends_[size_t(i)] - startOf(i)));
}

void SearchList::append(QStringView lowerCaseName) {
    appendUtf8(lowerCaseName.toUtf8());
}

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

void SearchList::replaceAt(qsizetype i, QStringView lowerCaseName) {
    if (i < 0 || i >= size())
        return;
    const QByteArray name = lowerCaseName.toUtf8();
    const qsizetype start = startOf(i);
    const qsizetype shift = name.size() - (ends_[size_t(i)] - start);
    text_.replace(start, ends_[size_t(i)] - start, name);
    for (size_t k = size_t(i); k < ends_.size(); ++k)
        ends_[k] += shift;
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
