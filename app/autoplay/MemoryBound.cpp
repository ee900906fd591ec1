/*
 * Judges memory from the kernel's status text for this process. Each level adds one resident-size
 * sample, or marks the run unreadable; at the end Problems and Summary weigh the samples against a
 * peak reading that the caller passes in. Parsing and judging take their input as arguments, so
 * they also work on given text and sizes.
 */
#include "app/autoplay/MemoryBound.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace ropemaze_app {

namespace {

// The kB figure of the line starting with `key` ("VmRSS:       12345 kB"); -1 when absent.
double KilobytesOf(std::string_view status, std::string_view key) {
    // Goes line by line; after a last line without a newline, `at` lands beyond the size and the
    // loop ends.
    for (size_t at = 0; at < status.size();) {
        size_t end = status.find('\n', at);
        if (end == std::string_view::npos) end = status.size();
        std::string_view line = status.substr(at, end - at);
        at = end + 1;
        // The colon must follow the key directly, so a longer field name that merely begins with
        // it does not match.
        if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ':')
            continue;
        line.remove_prefix(key.size() + 1);
        // from_chars does not skip leading blanks, so they are removed first. It stops at the
        // blank before "kB", leaving the unit unread.
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        long long kb = 0;
        auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), kb);
        if (ec != std::errc() || kb < 0) return -1;
        return static_cast<double>(kb);
    }
    return -1;
}

std::string Mb(double mb) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MB", mb);
    return buf;
}

}  // namespace

std::optional<ResidentSize> MemoryBound::Parse(std::string_view status) {
    const double rss = KilobytesOf(status, "VmRSS"), hwm = KilobytesOf(status, "VmHWM");
    if (rss < 0 || hwm < 0) return std::nullopt;
    // The figures are in kB: 12345 kB becomes 12.06 here and is printed as "12.1 MB".
    return ResidentSize{rss / 1024, hwm / 1024};
}

std::optional<ResidentSize> MemoryBound::Now() {
    std::ifstream in("/proc/self/status");
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

void MemoryBound::AfterLevel(int level) {
    // A failed reading adds no sample, and the flag stays set, so Problems reports it even if
    // later readings succeed.
    if (std::optional<ResidentSize> now = Now())
        AfterLevel(level, *now);
    else
        unreadable_ = true;
}

void MemoryBound::AfterLevel(int level, const ResidentSize& size) {
    samples_.push_back({level, size.residentMb});
}

std::vector<std::string> MemoryBound::Problems(const ResidentSize& atEnd) const {
    std::vector<std::string> out;
    if (unreadable_) out.push_back("the resident size could not be read after every level");
    if (atEnd.peakMb > peakMb_)
        out.push_back("the resident size peaked at " + Mb(atEnd.peakMb) + ", above the bound of " +
                      Mb(peakMb_));
    // Index 10 is the eleventh sample, and at least twelve are needed before anything is compared.
    // The count is of samples, not of level numbers.
    if (samples_.size() > static_cast<size_t>(kSettleLevels)) {
        const Sample& base = samples_[kSettleLevels];
        for (size_t i = kSettleLevels + 1; i < samples_.size(); ++i) {
            const Sample& s = samples_[i];
            // Shrinking counts as well as growth, and the edge itself passes: from a base of 100
            // MB, 92 and 108 hold while 108.5 is reported.
            if (std::fabs(s.residentMb - base.residentMb) <= kBandMb) continue;
            out.push_back("after level " + std::to_string(s.level) + " the resident size was " +
                          Mb(s.residentMb) + ", more than " + Mb(kBandMb) + " from the " +
                          Mb(base.residentMb) + " after level " + std::to_string(base.level));
            // Only the first sample outside the band is named, as a lasting rise would otherwise
            // repeat for every later level.
            break;
        }
    }
    return out;
}

std::string MemoryBound::Summary(const ResidentSize& atEnd) const {
    std::string line = "memory: peak " + Mb(atEnd.peakMb) + " (bound " + Mb(peakMb_) + ")";
    if (samples_.size() > static_cast<size_t>(kSettleLevels)) {
        // The size check above keeps this range from being empty, so both iterators can be
        // dereferenced; with exactly eleven samples they are the same one.
        auto [lo, hi] = std::minmax_element(
            samples_.begin() + kSettleLevels, samples_.end(),
            [](const Sample& a, const Sample& b) { return a.residentMb < b.residentMb; });
        line += ", resident from level " + std::to_string(samples_[kSettleLevels].level) + ": " +
                Mb(lo->residentMb) + " to " + Mb(hi->residentMb);
    }
    return line;
}

}  // namespace ropemaze_app
