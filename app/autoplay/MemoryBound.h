#pragma once
// The autoplay driver's check that the game's memory stays bounded and flat over a long run:
// the process's resident size (VmRSS of /proc/self/status) is sampled after every level,
// and at the end its peak (VmHWM) must be within the bound and every sample from the
// eleventh level played on within a band around the first of them. Levels before that are
// left out: the first levels load what every later level shares (screens, fonts, figures).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ropemaze_app {

struct ResidentSize {
    double residentMb = 0;  // VmRSS
    double peakMb = 0;      // VmHWM
};

class MemoryBound {
public:
    static constexpr int kSettleLevels = 10;
    static constexpr double kBandMb = 8;

    explicit MemoryBound(double peakMb) : peakMb_(peakMb) {}

    // The sizes a /proc/<pid>/status text gives; nothing when either line is missing.
    static std::optional<ResidentSize> Parse(std::string_view status);
    // This process's sizes now; nothing where /proc cannot be read.
    static std::optional<ResidentSize> Now();

    // Records the sizes after a level (Now(), or given).
    void AfterLevel(int level);
    void AfterLevel(int level, const ResidentSize& size);
    // What broke the bound, one line each, given the peak at the end; empty when it held.
    std::vector<std::string> Problems(const ResidentSize& atEnd) const;
    // One line with the figures: peak, and the range of the resident size once settled.
    std::string Summary(const ResidentSize& atEnd) const;

private:
    struct Sample {
        int level;
        double residentMb;
    };
    double peakMb_;
    std::vector<Sample> samples_;
    bool unreadable_ = false;
};

}  // namespace ropemaze_app
