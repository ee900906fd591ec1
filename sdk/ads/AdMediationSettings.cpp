#include "sdk/ads/AdMediationSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace sdk::ads {

const AdUnitBehaviour& AdMediationSettings::BehaviourOf(const std::string& unitId,
                                                        AdFormat format) const {
    // A unit's entry replaces the format's behaviour whole; the two are not merged.
    if (auto it = units.find(unitId); it != units.end()) return it->second;
    switch (format) {
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::Banner:
            return banner;
        case AdFormat::AppOpen:
            return appOpen;
    }
    return interstitial;
}

AdMediationSettings AdMediationSettings::Scripted() {
    AdMediationSettings s;
    s.mode = AdMediationMode::Scripted;
    s.initDelay = 0;
    return s;
}

AdMediationSettings AdMediationSettings::LoadDesktop(const std::filesystem::path& file) {
    AdMediationSettings s;
    s.rewarded.countdownSeconds = 10;  // a rewarded advert runs longer than an interstitial
    engine::Json doc;
    std::string error;
    if (!engine::ReadJsonFile(file, doc, error)) {
        engine::Log::Warning("AdMediation: " + error + "; the default test adverts are used");
        return s;
    }
    if (!doc.is_object()) {
        engine::Log::Warning("AdMediation: " + file.string() +
                             " is not an object; the default test adverts are used");
        return s;
    }
    // A negative delay is raised to 0.
    s.initDelay = std::max(0.0f, doc.value("initDelay", s.initDelay));
    // A missing section is read as an empty object, which leaves the defaults in place.
    AdUnitBehaviour::Read(doc.value("interstitial", engine::Json::object()), s.interstitial);
    AdUnitBehaviour::Read(doc.value("rewarded", engine::Json::object()), s.rewarded);
    AdUnitBehaviour::Read(doc.value("banner", engine::Json::object()), s.banner);
    AdUnitBehaviour::Read(doc.value("appOpen", engine::Json::object()), s.appOpen);
    if (doc.contains("units") && doc["units"].is_object())
        for (const auto& [id, unit] : doc["units"].items()) {
            // Starts from the built-in defaults, not from the format's section, so a rewarded unit
            // listed here does not inherit the 10-second countdown set above.
            AdUnitBehaviour b;
            AdUnitBehaviour::Read(unit, b);
            s.units[id] = b;
        }
    return s;
}

}  // namespace sdk::ads
