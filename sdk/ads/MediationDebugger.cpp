/*
 * Keeps running tallies per advert unit and a bounded history of events. Note writes to both,
 * while Filled, Failed and Paid touch only the tallies, so an outcome gets a history line only
 * through a separate Note.
 */
#include "sdk/ads/MediationDebugger.h"

namespace sdk::ads {

void MediationDebugger::Note(double time, AdFormat format, const std::string& unitId,
                             std::string what) {
    tallies_[unitId].format = format;
    history_.push_back({time, format, unitId, std::move(what)});
    while (history_.size() > kHistory) history_.pop_front();
}

void MediationDebugger::Failed(const std::string& unitId, AdErrorCode code) {
    UnitTally& t = tallies_[unitId];
    ++t.failures;
    t.lastLoadFailed = true;
    t.lastError = std::string(ErrorCodeName(code));
}

void MediationDebugger::Paid(const std::string& unitId, double revenue) {
    UnitTally& t = tallies_[unitId];
    ++t.impressions;
    t.revenue += revenue;
}

void MediationDebugger::Filled(const std::string& unitId) {
    UnitTally& t = tallies_[unitId];
    ++t.fills;
    // The text in lastError stays, so this flag tells whether the latest load failed.
    t.lastLoadFailed = false;
}

}  // namespace sdk::ads
