#pragma once
// The mediation SDK's debugger: what a tester looks at to see why an advert did or did not
// show. It keeps, per advert unit, how many loads the game asked for, how many filled and how
// many failed (with the last error), the impressions and what they paid, and a short history
// of the calls the game made and the events the SDK answered with, newest last.
//
// The SDK records into it as it goes; the debugger itself draws nothing. Opening it marks it
// as showing, and the front end's debug panel draws the SDK's report (AdMediation::Report)
// for as long as it is open.

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "sdk/ads/AdRecords.h"

namespace sdk::ads {

struct UnitTally {
    AdFormat format = AdFormat::Interstitial;
    int fills = 0;     // loads answered with an advert
    int failures = 0;  // loads answered without one
    int shows = 0;     // adverts displayed
    int impressions = 0;
    double revenue = 0;  // US dollars, all impressions
    std::string lastError;
    bool lastLoadFailed = false;
};

struct DebuggerEvent {
    double time = 0;  // the engine's unscaled seconds
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    std::string what;  // "load asked", "loaded", "load failed: NoFill", ...
};

// One unit as the debugger lists it: its figures and what the SDK is doing with it now.
struct UnitReport {
    std::string unitId;
    std::string state;   // "loading", "ready", "on screen", "visible", ...
    bool ready = false;  // a full-screen advert could be shown now / the banner is up
    int loadRequests = 0;
    float fillRate = 1;  // the unit's configured chance that a load fills
    std::string network;
    UnitTally tally;
};

class MediationDebugger {
public:
    // The history keeps this many entries; older ones drop off the front.
    static constexpr size_t kHistory = 60;

    bool Showing() const { return showing_; }
    void SetShowing(bool showing) { showing_ = showing; }

    void Note(double time, AdFormat format, const std::string& unitId, std::string what);
    void Filled(const std::string& unitId);
    void Failed(const std::string& unitId, AdErrorCode code);
    void Shown(const std::string& unitId) { ++tallies_[unitId].shows; }
    void Paid(const std::string& unitId, double revenue);

    // Every unit heard of, by id, with its figures.
    const std::map<std::string, UnitTally>& Tallies() const { return tallies_; }
    const std::deque<DebuggerEvent>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

private:
    bool showing_ = false;
    std::map<std::string, UnitTally> tallies_;
    std::deque<DebuggerEvent> history_;
};

}  // namespace sdk::ads
