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
    // `rows` empty runs.
    explicit PackedRefs(size_t rows);

    // Filling a column from several threads at once, each over rows of its own: fill()
    // writes a row and notes in `longOnes` a length that does not fit its byte, and
    // joinLong() then takes each thread's notes, in the order of their rows.
    using LongLengths = std::vector<std::pair<quint32, quint32>>; // (row, length), by row
    void fill(size_t row, TextRef ref, LongLengths& longOnes) {
        starts_[row] = ref.start;
        if (ref.length < longRun) {
            lengths_[row] = quint8(ref.length);
        } else {
            lengths_[row] = longRun;
            longOnes.emplace_back(quint32(row), ref.length);
        }
    }
    void joinLong(const LongLengths& longOnes);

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
    LongLengths::iterator longAt(size_t row);
    void shiftLongRows(size_t from, int by);

    std::vector<quint32> starts_;
    std::vector<quint8> lengths_;
    LongLengths long_;
};
