#pragma once
// A calendar instant with 100-nanosecond resolution counted from 0001-01-01 00:00:00, and
// whether it is UTC or of unspecified zone. The profile keeps its dates this way so the save
// file can carry the zone letter and every digit of the fraction back and forth unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ropemaze {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1 };

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;  // 0 is the minimum date-time
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime UtcNow();
    static DateTime MinValue() { return {}; }
    // Ticks of midnight at the start of the given civil date (proleptic Gregorian).
    static int64_t TicksOfDate(int year, int month, int day);

    // ISO 8601: "2024-03-01T08:15:30.25Z"; fraction without trailing zeros (none when zero),
    // "Z" only for UTC.
    std::string ToIso() const;
    // Reads what ToIso writes (fraction of 1 to 7 digits); nothing for anything else.
    static std::optional<DateTime> ParseIso(std::string_view text);

    constexpr bool operator==(const DateTime&) const = default;
};

}  // namespace ropemaze
