// Start-up, the clock of answers and the scripted queues; the full-screen adverts and the
// banner are in AdMediationFullscreen.cpp and AdMediationBanner.cpp.
#include "sdk/ads/AdMediation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "sdk/ads/TestAdOverlay.h"
#include "sdk/ads/TestBannerBar.h"

namespace sdk::ads {

namespace {

constexpr size_t kSdkKeyLength = 86;

bool IsValidKey(const std::string& key) {
    return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

}  // namespace

AdMediation& AdMediation::Install(engine::Engine& engine, AdMediationSettings settings) {
    // The settings passed to a second call are dropped; those of the first installation stay in
    // force.
    if (auto* installed = engine.GetSystem<AdMediation>()) return *installed;
    return engine.AddSystem<AdMediation>(std::move(settings));
}

AdMediation* AdMediation::Find() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetSystem<AdMediation>();
}

AdMediation::AdMediation(AdMediationSettings settings) : settings_(std::move(settings)) {
    RecordEventsForDebugger();
}

// Defined here because the header only forward-declares the overlay and banner bar, and their
// unique_ptr members need the complete types to be destroyed.
AdMediation::~AdMediation() = default;

double AdMediation::Now() const {
    return engine::Engine::Current().Clock().unscaledTime;
}

void AdMediation::After(double seconds, std::function<void()> action) {
    // A negative delay counts as zero: -2 at time 10 is due at 10, not 8. Even a zero delay goes
    // through the timeline, so the action does not run inside the caller's own call.
    timeline_.At(Now() + std::max(0.0, seconds), std::move(action));
}

void AdMediation::OnTweenUpdate() {
    // Due actions run before the overlay's tick, which then works on the state they leave.
    timeline_.RunDue(Now());
    TickOverlay();
}

bool AdMediation::HasValidSdkKey() const {
    return IsValidKey(sdkKey_);
}

void AdMediation::SetSdkKey(std::string key) {
    // Stored unchecked. After a refused start, setting a valid key and calling Initialize again
    // works, because the refusal leaves both start-up flags false.
    sdkKey_ = std::move(key);
}

void AdMediation::Initialize() {
    if (initializing_) return;
    if (initialized_) {  // started already: the caller hears so again
        After(0, [this] { sdkInitialized.Raise(SdkConfiguration{}); });
        return;
    }
    if (!IsValidKey(sdkKey_)) {
        engine::Log::Error("AdMediation: the SDK key is missing or malformed (" +
                           std::to_string(sdkKey_.size()) + " characters); the SDK does not start");
        return;
    }
    initializing_ = true;
    After(settings_.initDelay, [this] {
        // Both flags change before the event is raised, so a handler that asks IsInitialized gets
        // true.
        initializing_ = false;
        initialized_ = true;
        sdkInitialized.Raise(SdkConfiguration{});
    });
}

AdInfo AdMediation::InfoFor(AdFormat format, const std::string& unitId) const {
    const AdUnitBehaviour& b = settings_.BehaviourOf(unitId, format);
    return {unitId, std::string(FormatLabel(format)), b.networkName, b.revenue};
}

std::optional<ScriptedLoad> AdMediation::NextLoad(AdFormat format, const std::string& unitId) {
    if (Scripted()) {
        auto it = loadScripts_.find(unitId);
        // No queued outcome means no answer yet: the load stays open until ScriptLoad supplies
        // one.
        if (it == loadScripts_.end() || it->second.empty()) return std::nullopt;
        ScriptedLoad next = it->second.front();
        it->second.pop_front();
        return next;
    }
    const AdUnitBehaviour& b = settings_.BehaviourOf(unitId, format);
    ScriptedLoad draw;
    // A rate of 1 or more fills without drawing a random number. At 0.25, a draw of 0.2 fills and
    // one of 0.6 does not.
    draw.fill = b.fillRate >= 1 || engine::Random::Value() < b.fillRate;
    draw.error = b.failureCode;
    draw.latency = engine::Random::Range(b.latencyMin, b.latencyMax);
    return draw;
}

void AdMediation::ScriptLoad(const std::string& unitId, ScriptedLoad outcome) {
    loadScripts_[unitId].push_back(outcome);
    // A load that was waiting for its script takes this one.
    if (auto it = units_.find(unitId);
        it != units_.end() && it->second.state == UnitState::Loading && it->second.awaiting) {
        // Cleared before the answer is scheduled, so a further ScriptLoad queues for a later load
        // instead of answering this one twice.
        it->second.awaiting = false;
        const AdFormat format = it->second.format;
        // There is a value to dereference: in scripted mode the outcome was queued just above, and
        // otherwise NextLoad always returns one.
        ScriptedLoad next = *NextLoad(format, unitId);
        // The id and outcome are captured by value, since the caller's string may be gone when the
        // timer fires.
        After(next.latency, [this, format, unitId, next] { AnswerLoad(format, unitId, next); });
    }
    if (auto it = banners_.find(unitId); it != banners_.end() && it->second.awaiting) {
        it->second.awaiting = false;
        ScriptedLoad next = *NextLoad(AdFormat::Banner, unitId);
        After(next.latency, [this, unitId, next] { AnswerBannerLoad(unitId, next); });
    }
}

void AdMediation::ScriptShow(const std::string& unitId, ScriptedShow outcome) {
    // Only queues the outcome; unlike ScriptLoad, it wakes nothing that is waiting.
    showScripts_[unitId].push_back(outcome);
}

int AdMediation::LoadRequests(const std::string& unitId) const {
    // Uses find so that asking about an unknown unit gives 0 without adding an entry.
    auto it = loadRequests_.find(unitId);
    return it == loadRequests_.end() ? 0 : it->second;
}

}  // namespace sdk::ads
