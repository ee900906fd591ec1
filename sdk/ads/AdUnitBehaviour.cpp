/*
 * Reads one advert behaviour from JSON over the values already present, pulling numbers that are
 * out of range back to their limits.
 */
#include "sdk/ads/AdUnitBehaviour.h"

#include <algorithm>

namespace sdk::ads {

namespace {

AdErrorCode CodeNamed(const std::string& name, AdErrorCode fallback) {
    // Relies on the codes running from 0 without gaps and on DisplayFailed being last; a code
    // added after it would not be found.
    for (int i = 0; i <= static_cast<int>(AdErrorCode::DisplayFailed); ++i) {
        const auto code = static_cast<AdErrorCode>(i);
        if (ErrorCodeName(code) == name) return code;
    }
    return fallback;
}

}  // namespace

void AdUnitBehaviour::Read(const engine::Json& json, AdUnitBehaviour& into) {
    // Anything but an object leaves the behaviour untouched.
    if (!json.is_object()) return;
    into.fillRate = std::clamp(json.value("fillRate", into.fillRate), 0.0f, 1.0f);
    into.latencyMin = std::max(0.0f, json.value("latencyMin", into.latencyMin));
    // The maximum never falls below the minimum: 2 and 1 give 2 and 2.
    into.latencyMax = std::max(into.latencyMin, json.value("latencyMax", into.latencyMax));
    if (json.contains("failureCode") && json["failureCode"].is_string())
        into.failureCode = CodeNamed(json["failureCode"].get<std::string>(), into.failureCode);
    into.revenue = std::max(0.0, json.value("revenue", into.revenue));
    into.networkName = json.value("networkName", into.networkName);
    into.countdownSeconds = std::max(0.0f, json.value("countdownSeconds", into.countdownSeconds));
    into.reward.label = json.value("rewardLabel", into.reward.label);
    into.reward.amount = json.value("rewardAmount", into.reward.amount);
    into.bannerRefreshSeconds =
        std::max(1.0f, json.value("bannerRefreshSeconds", into.bannerRefreshSeconds));
}

}  // namespace sdk::ads
