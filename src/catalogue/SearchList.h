#pragma once

#include <QString>

#include <vector>

// The lower-cased names of the catalogue, entry i for row i, kept end to end in one
// string so that a search scans memory in order and allocates nothing.
class SearchList {
public:
    void clear();
    void reserve(qsizetype entries, qsizetype characters);
    qsizetype size() const { return qsizetype(ends_.size()); }
    QStringView at(qsizetype i) const;
    void append(QStringView lowerCaseName);
    void removeAt(qsizetype i);

    // First entry in [from, to) that contains needle; -1 for none or an empty needle.
    qsizetype findForward(QStringView needle, qsizetype from, qsizetype to) const;
    // Last entry in [from, to) that contains needle, scanning from to - 1 down.
    qsizetype findBackward(QStringView needle, qsizetype from, qsizetype to) const;

private:
    qsizetype startOf(qsizetype i) const { return i == 0 ? 0 : ends_[size_t(i - 1)]; }

    QString text_;
    std::vector<qsizetype> ends_;
};
