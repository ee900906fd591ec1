/*
 * Converts between tick counts, calendar dates and ISO 8601 text. The helpers map a date to days
 * since 0001-01-01 and back by the Gregorian leap rules. ToIso splits the ticks into days and time
 * of day; ParseIso validates the text and rebuilds the ticks through TicksOfDate. No zone offset
 * is applied anywhere: the kind only travels as the final Z.
 */
#include "src/player/DateTime.h"

#include <chrono>
#include <cstdio>

namespace ropemaze {

namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719'162;

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 to the first day of `year`.
int64_t DaysBeforeYear(int64_t year) {
    int64_t y = year - 1;
    // One extra day for each leap year already completed. For 1970, y = 1969 gives 718685 + 492 -
    // 19 + 4 = 719162, the value of kUnixEpochDays.
    return y * 365 + y / 4 - y / 100 + y / 400;
}

int64_t DaysBeforeMonth(int year, int month) {
    int64_t days = 0;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days;
}

// Civil date of a day count from 0001-01-01.
void DateOfDays(int64_t days, int64_t& year, int& month, int& day) {
    // The average Gregorian year gives a guess within one year; step to the exact one.
    year = days * 400 / 146097 + 1;
    while (DaysBeforeYear(year) > days) --year;
    while (DaysBeforeYear(year + 1) <= days) ++year;
    // What remains is a 0-based day of the year, used up month by month: 59 in 1970 loses 31 and
    // 28, leaving 0 in month 3, which is 1 March.
    int64_t inYear = days - DaysBeforeYear(year);
    month = 1;
    while (inYear >= DaysInMonth(static_cast<int>(year), month)) {
        inYear -= DaysInMonth(static_cast<int>(year), month);
        ++month;
    }
    day = static_cast<int>(inYear) + 1;
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view s, size_t pos, size_t count, int& out) {
    if (pos + count > s.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        // Signs and spaces are refused too. On failure `out` may hold a partial number.
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

int64_t DateTime::TicksOfDate(int year, int month, int day) {
    // The first of a month adds nothing, so 0001-01-01 gives 0 ticks. The date is not checked
    // here; ParseIso does that before calling.
    return (DaysBeforeYear(year) + DaysBeforeMonth(year, month) + day - 1) * kTicksPerDay;
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    // system_clock counts from 1970-01-01 UTC; one tick is 100 ns.
    auto since = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
        system_clock::now().time_since_epoch());
    return {kUnixEpochDays * kTicksPerDay + since.count(), DateTimeKind::Utc};
}

std::string DateTime::ToIso() const {
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    int64_t year;
    int month, day;
    DateOfDays(days, year, month, day);
    int64_t seconds = rest / kTicksPerSecond;
    int64_t fraction = rest % kTicksPerSecond;
    char buf[48];
    int n = std::snprintf(
        buf, sizeof buf, "%04lld-%02d-%02dT%02lld:%02lld:%02lld", static_cast<long long>(year),
        month, day, static_cast<long long>(seconds / 3600),
        static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    std::string out(buf, static_cast<size_t>(n));
    if (fraction != 0) {
        char frac[16];
        // Padding to seven digits keeps the leading zeros: 50 ticks print as .0000050 and are
        // trimmed to .000005. The trimming loop stops because the fraction is not zero.
        std::snprintf(frac, sizeof frac, ".%07lld", static_cast<long long>(fraction));
        std::string f = frac;
        while (f.back() == '0') f.pop_back();
        out += f;
    }
    if (kind == DateTimeKind::Utc) out += 'Z';
    return out;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view s) {
    int year, month, day, hour, minute, second;
    // The fixed part is 19 characters long. Digits checks its own bounds, but the length test has
    // to precede the direct look at s[4].
    if (!Digits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, month) ||
        s[7] != '-' || !Digits(s, 8, 2, day) || s[10] != 'T' || !Digits(s, 11, 2, hour) ||
        s[13] != ':' || !Digits(s, 14, 2, minute) || s[16] != ':' || !Digits(s, 17, 2, second))
        return std::nullopt;
    // The month range is tested before DaysInMonth uses it. A leap second written as 60 is
    // refused.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    size_t pos = 19;
    int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        size_t digits = 0;
        // An eighth digit ends the loop unread, and the check for leftover text then rejects the
        // whole string.
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < 7) {
            fraction = fraction * 10 + (s[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales the digits to ticks: "25" is read as 25 and multiplied by ten five times, giving
        // 2,500,000, a quarter of a second.
        for (size_t i = digits; i < 7; ++i) fraction *= 10;
    }
    DateTime out;
    if (pos < s.size() && s[pos] == 'Z') {
        out.kind = DateTimeKind::Utc;
        ++pos;
    }
    if (pos != s.size()) return std::nullopt;
    out.ticks = TicksOfDate(year, month, day) +
                ((hour * 60 + minute) * 60 + second) * kTicksPerSecond + fraction;
    return out;
}

}  // namespace ropemaze
