#include "ByteSearch.h"

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Two and more bytes: a place is a candidate when it holds the needle's first byte and,
// needle length - 1 further on, its last one. Sixteen places are tested at once, and only
// the rare candidate is compared whole; the pair of bytes rules out far more places than
// the first byte alone would, since the first letter of a short needle is often common.

namespace {

bool holdsAt(const char* place, const char* needle, qsizetype length) {
    return place[0] == needle[0] && place[length - 1] == needle[length - 1] &&
           std::memcmp(place + 1, needle + 1, size_t(length - 2)) == 0;
}

#ifdef __SSE2__

// Bit k set where place at + k is a candidate.
class Candidates {
public:
    Candidates(const char* needle, qsizetype length)
        : first_(_mm_set1_epi8(needle[0])), last_(_mm_set1_epi8(needle[length - 1])),
          lastOffset_(length - 1) {}

    __m128i block(const char* at) const {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + lastOffset_));
        return _mm_and_si128(_mm_cmpeq_epi8(heads, first_), _mm_cmpeq_epi8(tails, last_));
    }
    static std::uint64_t bits(__m128i block) { return std::uint32_t(_mm_movemask_epi8(block)); }

    // The candidates of 64 places, or 0 (the usual answer) after one test.
    std::uint64_t of64(const char* at) const {
        const __m128i a = block(at);
        const __m128i b = block(at + 16);
        const __m128i c = block(at + 32);
        const __m128i d = block(at + 48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0)
            return 0;
        return bits(a) | bits(b) << 16 | bits(c) << 32 | bits(d) << 48;
    }

private:
    __m128i first_;
    __m128i last_;
    qsizetype lastOffset_;
};

#endif

// Needles of two bytes and more, no longer than the haystack.
qsizetype findFirstLong(const char* haystack, qsizetype places, const char* needle,
                        qsizetype length) {
    qsizetype at = 0;
#ifdef __SSE2__
    const Candidates candidates(needle, length);
    for (; places - at >= 64; at += 64)
        for (std::uint64_t bits = candidates.of64(haystack + at); bits != 0; bits &= bits - 1) {
            const qsizetype place = at + std::countr_zero(bits);
            if (holdsAt(haystack + place, needle, length))
                return place;
        }
    for (; places - at >= 16; at += 16)
        for (std::uint64_t bits = Candidates::bits(candidates.block(haystack + at)); bits != 0;
             bits &= bits - 1) {
            const qsizetype place = at + std::countr_zero(bits);
            if (holdsAt(haystack + place, needle, length))
                return place;
        }
#endif
    for (; at < places; ++at)
        if (holdsAt(haystack + at, needle, length))
            return at;
    return -1;
}

qsizetype findLastLong(const char* haystack, qsizetype places, const char* needle,
                       qsizetype length) {
    qsizetype end = places; // the places from end on are looked at
#ifdef __SSE2__
    const Candidates candidates(needle, length);
    for (; end >= 64; end -= 64)
        for (std::uint64_t bits = candidates.of64(haystack + end - 64); bits != 0;) {
            const int bit = 63 - std::countl_zero(bits);
            if (holdsAt(haystack + end - 64 + bit, needle, length))
                return end - 64 + bit;
            bits &= ~(std::uint64_t(1) << bit);
        }
    for (; end >= 16; end -= 16)
        for (std::uint64_t bits = Candidates::bits(candidates.block(haystack + end - 16));
             bits != 0;) {
            const int bit = 63 - std::countl_zero(bits);
            if (holdsAt(haystack + end - 16 + bit, needle, length))
                return end - 16 + bit;
            bits &= ~(std::uint64_t(1) << bit);
        }
#endif
    while (end > 0)
        if (holdsAt(haystack + --end, needle, length))
            return end;
    return -1;
}

const char* lastByte(const char* haystack, char byte, qsizetype length) {
#ifdef __GLIBC__
    return static_cast<const char*>(memrchr(haystack, byte, size_t(length)));
#else
    for (const char* p = haystack + length; p != haystack;)
        if (*--p == byte)
            return p;
    return nullptr;
#endif
}

} // namespace

qsizetype findFirstBytes(QByteArrayView haystack, QByteArrayView needle) {
    const qsizetype length = needle.size();
    if (length == 0)
        return 0;
    if (length > haystack.size())
        return -1;
    if (length == 1) {
        const void* hit = std::memchr(haystack.data(), needle[0], size_t(haystack.size()));
        return hit ? static_cast<const char*>(hit) - haystack.data() : -1;
    }
    return findFirstLong(haystack.data(), haystack.size() - length + 1, needle.data(), length);
}

qsizetype findLastBytes(QByteArrayView haystack, QByteArrayView needle) {
    const qsizetype length = needle.size();
    if (length == 0)
        return haystack.size();
    if (length > haystack.size())
        return -1;
    if (length == 1) {
        const char* hit = lastByte(haystack.data(), needle[0], haystack.size());
        return hit ? hit - haystack.data() : -1;
    }
    return findLastLong(haystack.data(), haystack.size() - length + 1, needle.data(), length);
}
