#include "CollationRanks.h"

#include <unicode/uchar.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

struct CloseCollator {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
struct CloseSet {
    void operator()(USet* set) const { uset_close(set); }
};
using Set = std::unique_ptr<USet, CloseSet>;

// A character's first-level weights, as its sort key at primary strength holds them; empty
// for a character that the first level ignores.
std::string primaryWeights(UCollator* primary, char32_t character) {
    UChar text[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(text, length, character);
    uint8_t key[64];
    const int32_t size = ucol_getSortKey(primary, text, length, key, int32_t(sizeof key));
    if (size <= 0 || size > int32_t(sizeof key))
        return std::string(1, '\xFF'); // never a real key: the character stays unplaced
    return std::string(reinterpret_cast<const char*>(key),
                       strnlen(reinterpret_cast<const char*>(key), size_t(size)));
}

bool isDigit(char32_t character) {
    return u_charType(UChar32(character)) == U_DECIMAL_DIGIT_NUMBER;
}

} // namespace

PrimaryRanks::PrimaryRanks(const UCollator* collator) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, CloseCollator> primary(ucol_clone(collator, &status));
    ucol_setStrength(primary.get(), UCOL_PRIMARY);
    const Set contractions(uset_openEmpty());
    const Set expansions(uset_openEmpty());
    ucol_getContractionsAndExpansions(collator, contractions.get(), expansions.get(), true,
                                      &status);
    rank_.fill(unknown);
    if (U_FAILURE(status))
        return;

    // A character that begins a contraction is placed only where the next one cannot
    // continue it.
    for (int32_t item = 0; item < uset_getItemCount(contractions.get()); ++item) {
        UChar32 from = 0, to = 0;
        UChar text[64];
        UErrorCode itemStatus = U_ZERO_ERROR;
        const int32_t length =
            uset_getItem(contractions.get(), item, &from, &to, text, 64, &itemStatus);
        if (U_FAILURE(itemStatus) || length <= 1)
            continue; // a single character in the set gains nothing from its neighbours
        int32_t at = 0;
        UChar32 first = 0, second = 0;
        U16_NEXT(text, at, length, first);
        U16_NEXT(text, at, length, second);
        if (first < tabled) {
            startsContraction_[size_t(first)] = true;
            contractions_.emplace_back(char32_t(first), char32_t(second));
        }
    }
    std::sort(contractions_.begin(), contractions_.end());

    const bool numeric = ucol_getAttribute(collator, UCOL_NUMERIC_COLLATION, &status) == UCOL_ON;
    std::map<std::string, uint16_t> single; // weights of characters that make one
    std::vector<std::pair<char32_t, std::string>> expanding;
    std::vector<std::pair<char32_t, std::string>> simple;
    for (char32_t c = 0; c < char32_t(tabled); ++c) {
        combines_[c] = u_getCombiningClass(UChar32(c)) != 0;
        if (!u_isdefined(UChar32(c)) || (numeric && isDigit(c)))
            continue;
        std::string weights = primaryWeights(primary.get(), c);
        if (weights.empty())
            rank_[c] = ignorable;
        else if (combines_[c])
            continue; // a mark of weight may be moved by the collator's reordering
        else if (uset_contains(expansions.get(), UChar32(c)))
            expanding.emplace_back(c, std::move(weights));
        else {
            single.emplace(weights, 0);
            simple.emplace_back(c, std::move(weights));
        }
    }
    uint16_t next = 1;
    for (auto& [weights, rank] : single)
        rank = next++;
    for (const auto& [c, weights] : simple)
        rank_[c] = single.at(weights);
    // An expansion is placed when its weights are one character's: an accented letter
    // whose first level is its base letter's.
    for (const auto& [c, weights] : expanding)
        if (const auto found = single.find(weights); found != single.end())
            rank_[c] = found->second;
    std::array<bool, 0x80> continuedByAscii{};
    for (const auto& [first, second] : contractions_)
        if (first < 0x80 && second < 0x80)
            continuedByAscii[first] = true;
    for (char32_t c = 0; c < char32_t(plain_.size()); ++c) {
        if (rank_[c] == ignorable || rank_[c] == unknown)
            continue;
        if (!startsContraction_[c])
            plain_[c] = rank_[c];
        else if (!continuedByAscii[c])
            plainBeforeAscii_[c] = rank_[c];
    }
}

bool PrimaryRanks::contractsWith(char32_t starter, char32_t next) const {
    return std::binary_search(contractions_.begin(), contractions_.end(),
                              std::make_pair(starter, next));
}

// Reads a line's ranks one character at a time, skipping what the first level ignores.
class PrimaryRanks::Reader {
public:
    Reader(const PrimaryRanks& ranks, QByteArrayView line)
        : ranks_(ranks), at_(reinterpret_cast<const uint8_t*>(line.data())),
          end_(at_ + line.size()) {}

    uint16_t next() {
        if (at_ != end_ && *at_ < 0x80) {
            if (const uint16_t rank = ranks_.plainAt(at_, end_); rank != 0) {
                ++at_;
                return rank;
            }
        }
        while (at_ != end_) {
            const char32_t c = decode(at_);
            if (c >= char32_t(tabled))
                return unknown;
            at_ += c < 0x80 ? 1 : 2;
            const uint16_t rank = ranks_.rank_[c];
            if (rank == ignorable)
                continue;
            if (rank != unknown && ranks_.startsContraction_[c] && !standsAlone(c))
                return unknown;
            return rank;
        }
        return lineEnd;
    }

    qsizetype left() const { return end_ - at_; }

private:
    // The character at `at`, or `tabled` where it is longer than two bytes or not UTF-8.
    char32_t decode(const uint8_t* at) const {
        if (*at < 0x80)
            return *at;
        if (*at >= 0xC2 && *at <= 0xDF && at + 1 != end_ && (at[1] & 0xC0) == 0x80)
            return char32_t(*at & 0x1F) << 6 | char32_t(at[1] & 0x3F);
        return char32_t(tabled);
    }

    // Whether the character just read begins no contraction with what follows it: a
    // contraction may also reach past combining marks.
    bool standsAlone(char32_t starter) const {
        if (at_ == end_)
            return true;
        const char32_t next = decode(at_);
        return next < char32_t(tabled) && !ranks_.combines_[next] &&
               !ranks_.contractsWith(starter, next);
    }

    const PrimaryRanks& ranks_;
    const uint8_t* at_;
    const uint8_t* end_;
};

qsizetype PrimaryRanks::key(QByteArrayView line, qsizetype from, int count, uint8_t* into) const {
    // Most characters of most lines are ASCII that the ranks place alone: read here, in a
    // loop of their own, until the first that is not.
    const auto* at = reinterpret_cast<const uint8_t*>(line.data()) + from;
    const auto* const end = reinterpret_cast<const uint8_t*>(line.data()) + line.size();
    int slot = 0;
    uint16_t rank = lineEnd;
    for (; slot < count && at != end && *at < 0x80; ++slot, ++at) {
        const uint16_t plain = plainAt(at, end);
        if (plain == 0)
            break;
        rank = plain;
        into[2 * slot] = uint8_t(rank >> 8);
        into[2 * slot + 1] = uint8_t(rank);
    }
    if (slot == count)
        return at - reinterpret_cast<const uint8_t*>(line.data());
    Reader reader(*this, line.sliced(at - reinterpret_cast<const uint8_t*>(line.data())));
    for (; slot < count; ++slot) {
        if (rank != unknown && (slot == 0 || rank != lineEnd))
            rank = reader.next();
        into[2 * slot] = uint8_t(rank >> 8);
        into[2 * slot + 1] = uint8_t(rank);
    }
    return line.size() - reader.left();
}

int PrimaryRanks::compare(QByteArrayView a, QByteArrayView b) const {
    Reader first(*this, a), second(*this, b);
    for (;;) {
        if (const int told = order(first.next(), second.next()); told != agreeing)
            return told;
    }
}
