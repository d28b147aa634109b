#include "SearchList.h"

#include <algorithm>

SearchList SearchList::build(qsizetype count, const std::function<QStringView(qsizetype)>& name) {
    SearchList list;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < count; ++i)
        characters += name(i).size() + 1;
    list.text_.reserve(characters);
    list.ends_.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        list.append(name(i));
    // Lower-casing all names in one pass; a letter whose lower case is longer (rare)
    // would shift the entries, so then each name is lower-cased on its own.
    QString lowered = std::move(list.text_).toLower();
    if (lowered.size() == characters) {
        list.text_ = std::move(lowered);
        return list;
    }
    SearchList exact;
    for (qsizetype i = 0; i < count; ++i)
        exact.append(name(i).toString().toLower());
    return exact;
}

void SearchList::clear() {
    text_.clear();
    ends_.clear();
}

QStringView SearchList::at(qsizetype i) const {
    if (i < 0 || i >= size())
        return {};
    return QStringView(text_).sliced(startOf(i), ends_[size_t(i)] - startOf(i));
}

void SearchList::append(QStringView lowerCaseName) {
    text_.append(lowerCaseName);
    ends_.push_back(text_.size());
    text_.append(QChar(0));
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
    const qsizetype hit = QStringView(text_).indexOf(needle, startOf(from));
    if (hit < 0)
        return -1;
    const qsizetype entry = entryAt(hit);
    return entry < to ? entry : -1;
}

qsizetype SearchList::findBackward(QStringView needle, qsizetype from, qsizetype to) const {
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    if (needle.isEmpty() || from >= to)
        return -1;
    const qsizetype lastStart = ends_[size_t(to - 1)] - needle.size();
    if (lastStart < startOf(from))
        return -1;
    const qsizetype hit = QStringView(text_).lastIndexOf(needle, lastStart);
    if (hit < startOf(from))
        return -1;
    return entryAt(hit);
}
