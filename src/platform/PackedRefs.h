#pragma once

#include "TextRef.h"

#include <cstdint>
#include <utility>
#include <vector>

// A column of text runs in five bytes a run instead of eight: where it starts, and its
// length in one byte. The few runs of 255 bytes or more (long names) keep their length
// beside, by row. A million-row catalogue's six columns take 18 MB less this way.
class PackedRefs {
public:
    PackedRefs() = default;
    explicit PackedRefs(const std::vector<TextRef>& refs);

    size_t size() const { return starts_.size(); }
    TextRef at(size_t row) const {
        const quint8 length = lengths_[row];
        return {starts_[row], length == longRun ? longLength(row) : length};
    }
    void set(size_t row, TextRef ref);
    void insert(size_t row, TextRef ref);
    void erase(size_t row);
    void resize(size_t rows);

private:
    static constexpr quint8 longRun = 255;
    quint32 longLength(size_t row) const;
    std::vector<std::pair<quint32, quint32>>::iterator longAt(size_t row);
    void shiftLongRows(size_t from, int by);

    std::vector<quint32> starts_;
    std::vector<quint8> lengths_;
    std::vector<std::pair<quint32, quint32>> long_; // (row, length), by row
};
