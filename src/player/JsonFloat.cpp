#include "src/player/JsonFloat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/FloatText.h"

namespace ropemaze {

namespace {

char* AddPointIfInteger(char* begin, char* end) {
    if (std::find_if(begin, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    return end;
}

#if defined(__SIZEOF_INT128__)

using u128 = unsigned __int128;

constexpr std::array<u128, 39> kPow10 = [] {
    std::array<u128, 39> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// The largest numerator or denominator worked with, so that the error terms below (up to four
// times the denominator) stay within 128 bits.
constexpr u128 kLimit = u128{1} << 125;

// The largest numerator each power of ten may multiply (a 128-bit division is slow).
constexpr std::array<u128, 39> kLimitOverPow10 = [] {
    std::array<u128, 39> l{};
    for (size_t i = 0; i < l.size(); ++i) l[i] = kLimit / kPow10[i];
    return l;
}();

struct Decimal {
    uint64_t digits;  // exactly `precision` of them
    int exponent;     // of the first digit
    bool readsBack;   // parses back to the float it was made from
};

// The float m * 2^q (2^23 <= m < 2^24) rounded half to even to `precision` significant
// digits, as printf rounds, and whether that decimal parses back to it (it does when it lies
// closer to the float than half the gap to either neighbour; on exactly half, when m is even,
// as a parse rounds ties to even). `lowerGapHalved`: the float is the first of its binade, so
// the gap below it is half the one above. `exponent` is a guess of the first digit's power of
// ten, off by one at most. Nothing when the integers would not fit.
std::optional<Decimal> Round(uint32_t m, int q, bool lowerGapHalved, int precision, int exponent) {
    if (q > 100 || q < -124) return std::nullopt;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // v * 10^t has `precision` digits before the point; v * 10^t = num / den, and
        // num = m * a, so a / den is the float's gap above in the same units.
        int t = precision - 1 - exponent;
        u128 num = m;
        u128 a = 1;
        int shift = 0;
        if (q >= 0) {
            num <<= q;
            a <<= q;
        } else {
            shift = -q;
        }
        int tens = 0;
        if (t >= 0) {
            if (t > 38 || num > kLimitOverPow10[t]) return std::nullopt;
            num *= kPow10[t];
            a *= kPow10[t];
        } else {
            tens = -t;
            if (tens > 38 || kPow10[tens] > (kLimit >> shift)) return std::nullopt;
        }
        u128 den = kPow10[tens] << shift;

        u128 digits;
        bool roundUp;
        if (tens == 0) {
            digits = num >> shift;
            u128 rest = num - (digits << shift);
            u128 half = shift ? u128{1} << (shift - 1) : 0;
            roundUp = shift && (rest > half || (rest == half && (digits & 1)));
        } else {
            digits = num / den;
            u128 rest = num % den;
            roundUp = 2 * rest > den || (2 * rest == den && (digits & 1));
        }
        digits += roundUp;
        if (digits >= kPow10[precision]) {
            ++exponent;
            continue;
        }
        if (digits < kPow10[precision - 1]) {
            --exponent;
            continue;
        }

        u128 scaled = digits * den;
        bool above = scaled >= num;
        u128 error = above ? scaled - num : num - scaled;
        error *= (above || !lowerGapHalved) ? 2 : 4;
        bool readsBack = error < a || (error == a && (m & 1) == 0);
        return Decimal{static_cast<uint64_t>(digits), exponent, readsBack};
    }
    return std::nullopt;
}

// `digits` (exactly `precision` of them, the first at 10^exponent) as "%.*g" lays them out:
// plain for exponents from -4 to precision - 1, otherwise d.ddde±XX; trailing zeros dropped.
// A plain integer gets ".0".
char* Layout(char* p, bool negative, uint64_t digits, int exponent, int precision) {
    char text[9];
    for (int i = precision - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    int count = precision;
    while (count > 1 && text[count - 1] == '0') --count;

    if (negative) *p++ = '-';
    if (exponent < -4 || exponent >= precision) {
        *p++ = text[0];
        if (count > 1) {
            *p++ = '.';
            std::memcpy(p, text + 1, static_cast<size_t>(count - 1));
            p += count - 1;
        }
        *p++ = 'e';
        *p++ = exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        *p++ = static_cast<char>('0' + magnitude / 10);
        *p++ = static_cast<char>('0' + magnitude % 10);
    } else if (exponent >= 0) {
        int whole = exponent + 1;
        for (int i = 0; i < whole; ++i) *p++ = i < count ? text[i] : '0';
        if (count > whole) {
            *p++ = '.';
            std::memcpy(p, text + whole, static_cast<size_t>(count - whole));
            p += count - whole;
        } else {
            *p++ = '.';
            *p++ = '0';
        }
    } else {
        *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < -exponent - 1; ++i) *p++ = '0';
        std::memcpy(p, text, static_cast<size_t>(count));
        p += count;
    }
    return p;
}

#endif

}  // namespace

char* JsonFloat::Write(char* p, float v) {
#if defined(__SIZEOF_INT128__)
    // memcpy rather than std::bit_cast: the browser build's standard library lacks it.
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bool negative = bits >> 31;
    int biased = static_cast<int>((bits >> 23) & 0xff);
    uint32_t fraction = bits & 0x7fffff;
    if (biased == 0) {
        if (fraction != 0) return WriteByRoundTrip(p, v);  // subnormal
        if (negative) *p++ = '-';
        std::memcpy(p, "0.0", 3);
        return p + 3;
    }
    uint32_t m = fraction | 0x800000;
    int q = biased - 150;
    bool lowerGapHalved = fraction == 0 && biased > 1;
    // The power of ten of the float's first digit, from its power of two (1233 / 4096 is just
    // under log10 2); Round() corrects it by one where needed.
    int guess = ((q + 23) * 1233) >> 12;
    std::optional<Decimal> seven = Round(m, q, lowerGapHalved, 7, guess);
    if (!seven) return WriteByRoundTrip(p, v);
    if (seven->readsBack) return Layout(p, negative, seven->digits, seven->exponent, 7);
    std::optional<Decimal> nine = Round(m, q, lowerGapHalved, 9, seven->exponent);
    if (!nine) return WriteByRoundTrip(p, v);
    return Layout(p, negative, nine->digits, nine->exponent, 9);
#else
    return WriteByRoundTrip(p, v);
#endif
}

char* JsonFloat::WriteByRoundTrip(char* p, float v) {
#if defined(__cpp_lib_to_chars)
    char* end = std::to_chars(p, p + kMostBytes, v, std::chars_format::general, 7).ptr;
    float back = 0;
    std::from_chars(p, end, back);
    if (back != v) end = std::to_chars(p, p + kMostBytes, v, std::chars_format::general, 9).ptr;
#else
    // Standard libraries without floating-point to_chars (the browser build's) print the
    // same text through the engine's locale-proof formatting.
    std::string text = engine::FloatTextWithDigits(v, 7);
    float back = 0;
    engine::ParseFloatText(text, back);
    if (back != v) text = engine::FloatTextWithDigits(v, 9);
    char* end = std::copy(text.begin(), text.end(), p);
#endif
    return AddPointIfInteger(p, end);
}

}  // namespace ropemaze
