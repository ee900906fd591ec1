#include "engine/core/FloatText.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// printf and strtod use the C locale's decimal point; the game's texts always use '.'.
char LocalePoint() {
    const char* p = std::localeconv()->decimal_point;
    return p && p[0] ? p[0] : '.';
}

std::string Printed(const char* format, int precision, double v) {
    char buf[400];  // "%.0f" of the largest double has 309 digits
    int n = std::snprintf(buf, sizeof buf, format, precision, v);
    std::string s(buf, n > 0 ? static_cast<size_t>(n) : 0);
    if (char point = LocalePoint(); point != '.')
        for (char& c : s)
            if (c == point) c = '.';
    return s;
}

template <class T>
T ReadBack(const std::string& text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text.c_str(), nullptr);
    else
        return std::strtod(text.c_str(), nullptr);
}

template <class T>
std::string Shortest(T v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    // The fewest significant digits that read back as `v`. The correctly rounded digits of
    // each length are the closest candidates, so the first that reads back is the answer.
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    std::string sci;
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        sci = Printed("%.*e", digits - 1, static_cast<double>(v));
        if (ReadBack<T>(sci) == v) break;
    }
    // sci is "[-]d[.ddd]e±XX": split into its digits and its power of ten.
    const bool negative = sci[0] == '-';
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    scientific += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    std::string plain;
    if (exponent < 0) {
        plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 < n) {
        plain = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(exponent + 1));
    } else {
        // A whole number wider than its significant digits: of the texts of that width,
        // the exact value is the closest one.
        plain = Printed("%.*f", 0, static_cast<double>(v));
        if (plain[0] == '-') plain.erase(0, 1);
    }
    const std::string& best = plain.size() <= scientific.size() ? plain : scientific;
    return negative ? "-" + best : best;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != b[i]) return false;
    return true;
}

// Whether the whole text is a number in from_chars' general syntax (the sign already gone).
bool IsNumberSyntax(std::string_view t) {
    if (EqualsNoCase(t, "inf") || EqualsNoCase(t, "infinity") || EqualsNoCase(t, "nan"))
        return true;
    size_t i = 0, mantissa = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++mantissa;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++mantissa;
    }
    if (mantissa == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t start = i;
        while (i < t.size() && IsDigit(t[i])) ++i;
        if (i == start) return false;
    }
    return i == t.size();
}

template <class T>
bool Parse(std::string_view text, T& out) {
    std::string_view body = text;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    if (!IsNumberSyntax(body)) return false;
    std::string buf(text);
    if (char point = LocalePoint(); point != '.')
        for (char& c : buf)
            if (c == '.') c = point;
    errno = 0;
    T v = ReadBack<T>(buf);
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;  // overflow or underflow
    out = v;
    return true;
}

}  // namespace

std::string ShortestFloatText(float v) {
    return Shortest(v);
}
std::string ShortestFloatText(double v) {
    return Shortest(v);
}

std::string FloatTextWithDigits(double v, int digits) {
    return Printed("%.*g", digits, v);
}

bool ParseFloatText(std::string_view text, float& out) {
    return Parse(text, out);
}
bool ParseFloatText(std::string_view text, double& out) {
    return Parse(text, out);
}

}  // namespace engine
