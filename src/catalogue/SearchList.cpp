#include "SearchList.h"

void SearchList::clear() {
    text_.clear();
    ends_.clear();
}

void SearchList::reserve(qsizetype entries, qsizetype characters) {
    ends_.reserve(size_t(entries));
    text_.reserve(characters);
}

QStringView SearchList::at(qsizetype i) const {
    if (i < 0 || i >= size())
        return {};
    return QStringView(text_).sliced(startOf(i), ends_[size_t(i)] - startOf(i));
}

void SearchList::append(QStringView lowerCaseName) {
    text_.append(lowerCaseName);
    ends_.push_back(text_.size());
}

void SearchList::removeAt(qsizetype i) {
    if (i < 0 || i >= size())
        return;
    const qsizetype start = startOf(i);
    const qsizetype length = ends_[size_t(i)] - start;
    text_.remove(start, length);
    ends_.erase(ends_.begin() + i);
    for (size_t k = size_t(i); k < ends_.size(); ++k)
        ends_[k] -= length;
}

qsizetype SearchList::findForward(QStringView needle, qsizetype from, qsizetype to) const {
    if (needle.isEmpty())
        return -1;
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    for (qsizetype i = from; i < to; ++i)
        if (at(i).contains(needle))
            return i;
    return -1;
}

qsizetype SearchList::findBackward(QStringView needle, qsizetype from, qsizetype to) const {
    if (needle.isEmpty())
        return -1;
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    for (qsizetype i = to - 1; i >= from; --i)
        if (at(i).contains(needle))
            return i;
    return -1;
}
