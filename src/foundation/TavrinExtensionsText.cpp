// Text and time formatting: ";"-separated lists, time spans, Roman numerals and short
// numbers.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "engine/core/FloatText.h"
#include "engine/core/WholeNumberText.h"
#include "engine/ui/Text.h"
#include "src/foundation/TavrinExtensions.h"

namespace ropemaze {

namespace {

// The result is a view into the caller's text and must not outlive it. The casts matter because
// isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Shared by ToInt and the list readers. Use out only when this returns true; blank text and a lone
// plus sign fail before the engine's parser is called.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // The choice is made at compile time, so each type is compiled against its own parser only.
    if constexpr (std::is_floating_point_v<T>) {
        return engine::ParseFloatText(text, out);
    } else {
        return engine::ParseWholeNumber(text, out);
    }
}

// Empty text gives no parts, but empty entries inside a text are kept: "1;;2" gives three parts
// and "1;" gives two. The parts are views into s.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> parts;
    if (s.empty()) return parts;
    for (size_t start = 0;;) {
        size_t at = s.find(';', start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// The arguments must match the pattern, so the callers pass long long for each %lld.
template <class... Args>
std::string Format(const char* pattern, Args... args) {
    char buffer[96];
    int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
    // snprintf returns the length the full text would need, so it is capped at the 95 characters
    // that fit; an error gives empty text.
    return std::string(buffer, n > 0 ? std::min<size_t>(n, sizeof buffer - 1) : 0);
}

// The parts of a time span, each truncated toward zero like the span's own fields.
struct Span {
    // total must stay declared first, since members are initialized in this order and the others
    // are computed from it.
    long long total, days, hours, minutes, seconds;
    // 90061 seconds give 1 day, 1 hour, 1 minute and 1 second. A negative span makes its parts
    // negative or zero: -90 gives -1 minute and -30 seconds. The input must be finite and fit a
    // long long, or the cast is undefined.
    explicit Span(double secondsIn)
        : total(static_cast<long long>(std::trunc(secondsIn))),
          days(total / 86400),
          hours(total / 3600 % 24),
          minutes(total / 60 % 60),
          seconds(total % 60) {}
};

}  // namespace

int TavrinExtensions::ToInt(const std::string& input) {
    int32_t value = 0;
    return ParseNumber(input, value) ? value : 0;
}

std::string TavrinExtensions::ToStringLine(const std::vector<int>& list) {
    std::string line;
    for (size_t i = 0; i < list.size(); ++i) line += (i ? ";" : "") + std::to_string(list[i]);
    return line;
}

std::string TavrinExtensions::ToStringLine(const std::vector<float>& list) {
    std::string line;
    for (size_t i = 0; i < list.size(); ++i)
        line += (i ? ";" : "") + engine::ShortestFloatText(list[i]);
    return line;
}

// Nothing is escaped, so an entry containing ";" reads back as several, and a list with one empty
// entry reads back as an empty list.
std::string TavrinExtensions::ToStringLine(const std::vector<std::string>& list) {
    std::string line;
    for (size_t i = 0; i < list.size(); ++i) line += (i ? ";" : "") + list[i];
    return line;
}

// Skipped entries leave no gap, so positions can shift: "1;x;3" gives 1 and 3. Entries equal to
// ignoreValue are dropped in the same way.
std::vector<int> TavrinExtensions::ToListInt(const std::string& str, int ignoreValue) {
    std::vector<int> values;
    for (std::string_view part : Split(str)) {
        int32_t v = 0;
        if (ParseNumber(part, v) && v != ignoreValue) values.push_back(v);
    }
    return values;
}

std::vector<float> TavrinExtensions::ToListFloat(const std::string& str) {
    std::vector<float> values;
    for (std::string_view part : Split(str)) {
        float v = 0;
        if (ParseNumber(part, v)) values.push_back(v);
    }
    return values;
}

std::vector<std::string> TavrinExtensions::ToListString(const std::string& str) {
    std::vector<std::string> values;
    for (std::string_view part : Split(str)) values.emplace_back(part);
    return values;
}

// The largest unit that is not zero leads, and all smaller ones follow even when zero: 3600 gives
// "1h 0m 0s".
std::string TavrinExtensions::ToStringReadDHMS(double time) {
    Span s(time);
    if (s.days != 0)
        return Format("%lldd %lldh %lldm %llds", s.days, s.hours, s.minutes, s.seconds);
    if (s.hours != 0) return Format("%lldh %lldm %llds", s.hours, s.minutes, s.seconds);
    if (s.minutes != 0) return Format("%lldm %llds", s.minutes, s.seconds);
    return Format("%llds", s.seconds);
}

// Seconds are cut, not rounded, so 59 gives "0M".
std::string TavrinExtensions::ToStringReadDHM(double time) {
    Span s(time);
    if (s.days != 0) return Format("%lldD %lldH %lldM", s.days, s.hours, s.minutes);
    if (s.hours != 0) return Format("%lldH %lldM", s.hours, s.minutes);
    return Format("%lldM", s.minutes);
}

// The sign is dropped and nothing is padded: 65 and -65 both give "0:0:1:5".
std::string TavrinExtensions::ToStringRead(double time) {
    Span s(std::fabs(time));
    return Format("%lld:%lld:%lld:%lld", s.days, s.hours, s.minutes, s.seconds);
}

// 90061 gives "1d 01:01:01"; 65 gives "01:05", or "00:01:05" when the hour is asked for.
std::string TavrinExtensions::ShowTimeSpan(double iTimeSpan, bool needToShowHourAsZero) {
    Span s(iTimeSpan);
    if (s.days != 0)
        return Format("%lldd %02lld:%02lld:%02lld", s.days, s.hours, s.minutes, s.seconds);
    if (s.hours != 0 || needToShowHourAsZero)
        return Format("%02lld:%02lld:%02lld", s.hours, s.minutes, s.seconds);
    return Format("%02lld:%02lld", s.minutes, s.seconds);
}

// Hours come from the total and do not wrap at a day: 90000 gives "25:00:00".
std::string TavrinExtensions::ShowTimeSpanHoursMinutesSeconds(double iTimeSpan) {
    Span s(iTimeSpan);
    return Format("%02lld:%02lld:%02lld", s.total / 3600, s.minutes, s.seconds);
}

std::string TavrinExtensions::ShowTimeSpanHoursMinutes(double iTimeSpan) {
    Span s(iTimeSpan);
    return Format("%02lld:%02lld", s.total / 3600, s.minutes);
}

// Whole days are dropped, and hours 0 and 12 both show as 12: 0 gives "12:00 am" and 47100 gives
// "01:05 pm".
std::string TavrinExtensions::ShowTimeSpanHoursMinutesAMPM(double iTimeSpan) {
    Span s(iTimeSpan);
    long long hour = s.hours % 12 == 0 ? 12 : s.hours % 12;
    return Format("%02lld:%02lld %s", hour, s.minutes, s.hours < 12 ? "am" : "pm");
}

// Minutes do not wrap at an hour: 3725 gives "62:05".
std::string TavrinExtensions::ShowTimeMMSS(double timeInSeconds) {
    const auto whole = static_cast<long long>(std::floor(timeInSeconds));
    return Format("%02lld:%02lld", whole / 60, whole % 60);
}

std::string TavrinExtensions::ShowTimeMSS(double timeInSeconds) {
    const auto whole = static_cast<long long>(std::floor(timeInSeconds));
    return Format("%lld:%02lld", whole / 60, whole % 60);
}

std::string TavrinExtensions::ToRoman(int number) {
    if (number < 1 || number > 3999) return {};
    // The order must stay descending with the two-letter forms in place, because the loop takes
    // the largest value that still fits: 1994 becomes M, CM, XC, IV.
    static const std::pair<int, const char*> kNumerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string text;
    for (const auto& [value, letters] : kNumerals)
        for (; number >= value; number -= value) text += letters;
    return text;
}

std::string TavrinExtensions::ToShortString(double iValue) {
    // This also protects the loop below, as infinity divided by 1000 stays infinity and would
    // never end it.
    if (!std::isfinite(iValue)) return "???";
    if (iValue >= 1000) {
        // Groups of three digits above the leading ones pick the suffix.
        int group = 0;
        double scaled = iValue;
        while (scaled >= 1000) {
            scaled /= 1000;
            ++group;
        }
        long long whole = static_cast<long long>(scaled);
        long long hundredths = static_cast<long long>((scaled - whole) * 100 + 1e-7);
        // The limit lies just under the largest long long. Digits are cut, not rounded: 1234567
        // has group 2 and divisor 1000000, so whole is 1 and 234567 / 10000 is 23, giving "1.23M".
        if (iValue < 9.0e18) {
            // Exact digits while the value fits a whole number.
            long long n = static_cast<long long>(iValue), divisor = 1;
            for (int i = 0; i < group; ++i) divisor *= 1000;
            whole = n / divisor;
            hundredths = n % divisor / (divisor / 100);
        }
        std::string suffix;
        static const char* kNamed[] = {"K", "M", "B", "T"};
        if (group <= 4) {
            suffix = kNamed[group - 1];
        } else {
            // After T come letter pairs: group 5 is "aa", so 1e15 gives "1.00aa", and group 31 is
            // "ba". The cap keeps both letters within a to z.
            int index = std::min(group - 5, 26 * 26 - 1);
            suffix = {static_cast<char>('a' + index / 26), static_cast<char>('a' + index % 26)};
        }
        return Format("%lld.%02lld", whole, hundredths) + suffix;
    }
    // From 1 to below 1000 the fraction is dropped: 999.9 gives "999".
    if (iValue >= 1) return std::to_string(static_cast<long long>(iValue));
    // Zero and all negative values also come here, so a negative number gets no suffix. The nudge
    // follows the sign because trunc cuts toward zero.
    const double nudge = iValue >= 0 ? 1e-7 : -1e-7;  // 0.29 * 100 is 28.999...
    return engine::ShortestFloatText(std::trunc(iValue * 100 + nudge) / 100);
}

void TavrinExtensions::SetText(engine::Text* txt, const std::string& content) {
    if (txt) txt->SetText(content);
}

std::string TavrinExtensions::Break(const std::string& input) {
    std::string text;
    text.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        // The length test lets a backslash at the very end be copied as it is. Other backslash
        // pairs are left unchanged.
        if (input[i] == '\\' && i + 1 < input.size() && input[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(input[i]);
        }
    }
    return text;
}

}  // namespace ropemaze
