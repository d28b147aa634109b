#pragma once

#include <QByteArrayView>

#include <unicode/ucol.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The collator's first level for the characters that UTF-8 writes in one or two bytes
// (Latin, Cyrillic, Greek and their neighbours), as one number per character: two lines
// whose first-level ranks differ compare as their ranks do, with no call to the collator.
// A character the ranks cannot place (written in three bytes or more, starting a
// contraction, expanding to several letters, a combining mark of weight) reads as
// `unknown`, and from there only the collator can tell.
class PrimaryRanks {
public:
    static constexpr uint16_t lineEnd = 0;
    static constexpr uint16_t unknown = 0xFFFF;

    explicit PrimaryRanks(const UCollator* collator);

    // The ranks of `count` characters of the line from byte `from` on, big-endian, two bytes
    // each, so that keys compare with memcmp: `lineEnd` past the line's end, `unknown` from
    // the first character that the ranks cannot place on. Returns where the next character
    // starts.
    qsizetype key(QByteArrayView line, qsizetype from, int count, uint8_t* into) const;

    // The order of two lines if their ranks decide it: -1 or 1; 0 when they agree up to the
    // end of both or up to a character that the ranks cannot place.
    int compare(QByteArrayView a, QByteArrayView b) const;

    // What two ranks met at the same place in two lines tell: -1 or 1 when they order the
    // lines, 0 when nothing is left for the ranks to tell (both lines end, or one has a
    // character that they cannot place), `agreeing` when the lines agree so far.
    static constexpr int agreeing = 2;
    static int order(uint16_t x, uint16_t y) {
        if (x == unknown || y == unknown)
            return 0;
        if (x != y)
            return x < y ? -1 : 1;
        return x == lineEnd ? 0 : agreeing;
    }

private:
    class Reader;
    static constexpr int tabled = 0x800;
    static constexpr uint16_t ignorable = 0; // no weight on the first level: skipped

    bool contractsWith(char32_t starter, char32_t next) const;
    // The rank of the ASCII character at `at` where it stands alone by what follows it; 0
    // where the longer way must tell.
    uint16_t plainAt(const uint8_t* at, const uint8_t* end) const {
        if (const uint16_t rank = plain_[*at]; rank != 0)
            return rank;
        return at + 1 == end || at[1] < 0x80 ? plainBeforeAscii_[*at] : 0;
    }

    std::array<uint16_t, tabled> rank_{};
    // Most characters of most lines: ASCII, placed, and beginning no contraction. Their
    // ranks, 0 for the rest of ASCII, which takes the longer way.
    std::array<uint16_t, 0x80> plain_{};
    // ASCII that begins contractions only with characters beyond ASCII ("l" of "l·"), placed
    // where an ASCII character or the line's end follows it: their ranks, 0 for the rest.
    std::array<uint16_t, 0x80> plainBeforeAscii_{};
    std::array<bool, tabled> startsContraction_{};
    std::array<bool, tabled> combines_{}; // canonical combining class other than 0
    std::vector<std::pair<char32_t, char32_t>> contractions_; // (first, second), sorted
};
