// The float text helper against the standard library's own to_chars / from_chars, which this
// build has: whatever the helper writes must be exactly what they write, and read alike.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/FloatText.h"

namespace {

// The reference result. Without a format or precision, to_chars writes the shortest text that
// reads back as the same value, in plain or exponent notation, whichever is shorter.
template <class T>
std::string StdShortest(T v) {
    // Far more than needed: the longest shortest text of a double has 24 characters, as in
    // -2.2250738585072014e-308.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    EXPECT_EQ(ec, std::errc{});
    // to_chars writes no terminating zero, so the string is built from the pointer range.
    return std::string(buf, end);
}

template <class T, class Bits>
T FromBits(Bits bits) {
    T v;
    // Copying the bytes is the defined way to reinterpret them; reading through a cast pointer
    // would break the aliasing rules. Both types must have the same size.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

TEST(FloatTextTest, ShortestTextIsWhatToCharsWrites) {
    // The values lie around the switch between notations and at the ends of the range. 100 stays
    // "100" because "1e+02" is longer, while 1e20 becomes "1e+20", 5 characters in place of 21.
    // 5e-324 is the smallest positive double.
    const double doubles[] = {
        0.1,     -0.0,   1e20,   1e21, 123456789012345680000.0,
        5e-324,  1e-7,   0.001,  1e15, std::numeric_limits<double>::max(),
        100,     1e-5,   2.5e-7, 1.5,  std::numeric_limits<double>::infinity(),
        1234567, 1e+100, -3.25,  9e15, std::numeric_limits<double>::quiet_NaN()};
    for (double d : doubles) EXPECT_EQ(engine::ShortestFloatText(d), StdShortest(d)) << d;
    const float floats[] = {0.1f,
                            -0.0f,
                            1e10f,
                            3e10f,
                            123456790000.0f,
                            1e-45f,
                            16777216.0f,
                            0.3f,
                            -2.5e-7f,
                            1e38f,
                            100,
                            0.5f,
                            1e-5f,
                            1234.5678f,
                            3.4e38f,
                            -1.0f,
                            7e-3f,
                            1e6f,
                            -std::numeric_limits<float>::infinity()};
    for (float f : floats) EXPECT_EQ(engine::ShortestFloatText(f), StdShortest(f)) << f;
}

TEST(FloatTextTest, ShortestTextMatchesToCharsOverRandomValues) {
    // A fixed seed repeats the same bit patterns in each run, so a failure can be reproduced.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, not random numbers, spread the samples over all exponents, including very
        // small and very large values.
        auto f = FromBits<float>(static_cast<uint32_t>(random()));
        auto d = FromBits<double>(static_cast<uint64_t>(random()));
        if (std::isnan(f) || std::isnan(d)) continue;  // NaN payloads are not ours to print
        ASSERT_EQ(engine::ShortestFloatText(f), StdShortest(f)) << f;
        ASSERT_EQ(engine::ShortestFloatText(d), StdShortest(d)) << d;
        // Values in the range content really uses, where plain notation wins.
        float g = std::uniform_real_distribution<float>(-2000.0f, 2000.0f)(random);
        ASSERT_EQ(engine::ShortestFloatText(g), StdShortest(g)) << g;
    }
}

TEST(FloatTextTest, DigitsFormatLikePrintfG) {
    EXPECT_EQ(engine::FloatTextWithDigits(0.1f, 7), "0.1");
    EXPECT_EQ(engine::FloatTextWithDigits(0.1f, 9), "0.100000001");
    // As with %g, the exponent form is used once the exponent reaches the number of digits: here
    // it is 6 against 3 digits, and the value is rounded to 1.23.
    EXPECT_EQ(engine::FloatTextWithDigits(1234567.0, 3), "1.23e+06");
    EXPECT_EQ(engine::FloatTextWithDigits(-2.5, 7), "-2.5");
}

TEST(FloatTextTest, ParsesWhatFromCharsParsesAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"1.5", true},  {"-0.25", true},   {".5", true},   {"5.", true},        {"1e3", true},
        {"1E-3", true}, {"2.5e+07", true}, {"inf", true},  {"-Infinity", true}, {"nan", true},
        {"", false},    {"-", false},      {".", false},   {"+1", false},       {" 1", false},
        {"1 ", false},  {"1e", false},     {"1e+", false}, {"0x1p3", false},    {"1,5", false},
        {"--1", false}, {"1e999", false},  {"abc", false}, {"1.2.3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const size_t len = std::strlen(c.text);
        // Both start at 42, which no row spells, so a value left untouched can be recognised.
        double d = 42, ref = 42;
        EXPECT_EQ(engine::ParseFloatText(c.text, d), c.ok);
        auto [end, ec] = std::from_chars(c.text, c.text + len, ref);
        // from_chars stops at the first character it can't use and still reports success, so the
        // end has to be checked too. For "1e" it reads the 1 and stops before the e, which makes
        // the row a refusal. "1e999" fails through ec instead, as out of range.
        const bool stdOk = ec == std::errc{} && end == c.text + len;
        EXPECT_EQ(stdOk, c.ok);  // the table itself agrees with the standard library
        if (!c.ok) {
            EXPECT_EQ(d, 42);  // left as it was
        } else if (!std::isnan(ref)) {
            // NaN is kept out by the condition above because it compares unequal even to itself.
            EXPECT_EQ(d, ref);
        }
        float f = 7;
        // The same verdicts hold for float: the finite numbers in the accepted rows fit its range
        // as well.
        EXPECT_EQ(engine::ParseFloatText(c.text, f), c.ok);
    }
    // The largest float is about 3.4e38, so whether a text is accepted depends on the type it is
    // read into.
    float big = 0;
    EXPECT_FALSE(engine::ParseFloatText("1e39", big));  // beyond float, fine for double
    double fine = 0;
    EXPECT_TRUE(engine::ParseFloatText("1e39", fine));
}

TEST(FloatTextTest, ShortestTextReadsBackExactly) {
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        auto f = FromBits<float>(static_cast<uint32_t>(random()));
        // Random bits can also form infinities and NaN; this test is about finite values.
        if (!std::isfinite(f)) continue;
        float back = 0;
        ASSERT_TRUE(engine::ParseFloatText(engine::ShortestFloatText(f), back));
        // Exact equality is intended: the shortest text must still hold enough digits to pick out
        // this one float.
        ASSERT_EQ(back, f);
    }
}

}  // namespace
