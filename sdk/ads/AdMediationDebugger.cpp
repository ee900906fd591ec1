// The mediation debugger: opening and closing it, what it records of the SDK's own events,
// and the per-unit report it shows.
#include <cstdio>

#include "engine/core/Log.h"
#include "sdk/ads/AdMediation.h"

namespace sdk::ads {

namespace {

// Four decimals keep the fractions of a cent a single impression pays: 0.0123 becomes "$0.0123"
// and 0.00456 becomes "$0.0046". The size passed to snprintf cuts longer text to fit the buffer.
std::string Dollars(double revenue) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.4f", revenue);
    return text;
}

}  // namespace

void AdMediation::ShowMediationDebugger() {
    // Opening it while it is already open does nothing, so the log gets one line per opening.
    if (debugger_.Showing()) return;
    debugger_.SetShowing(true);
    engine::Log::Info("AdMediation: mediation debugger opened");
}

void AdMediation::HideMediationDebugger() {
    debugger_.SetShowing(false);
}

// The SDK hears its own events first, before any handler of the game, so the history shows
// them in the order they were raised whatever the game does with them.
void AdMediation::RecordEventsForDebugger() {
    // One set of handlers serves the three full-screen formats. The events carry no AdFormat
    // value, so each handler keeps its own copy of the format it was subscribed for.
    auto fullscreen = [this](FullscreenAdEvents& events, AdFormat format) {
        events.loaded.Subscribe([this, format](const std::string& unit, const AdInfo& info) {
            debugger_.Filled(unit);
            Note(format, unit, "loaded from " + info.networkName);
        });
        events.loadFailed.Subscribe([this, format](const std::string& unit, const AdError& e) {
            debugger_.Failed(unit, e.code);
            Note(format, unit, "load failed: " + std::string(ErrorCodeName(e.code)));
        });
        events.displayed.Subscribe([this, format](const std::string& unit, const AdInfo&) {
            debugger_.Shown(unit);
            Note(format, unit, "displayed");
        });
        // A display failure goes into the history only; unlike a failed load it does not touch the
        // unit's tally. The same holds for clicks, closings and rewards below.
        events.displayFailed.Subscribe(
            [this, format](const std::string& unit, const AdError& e, const AdInfo&) {
                Note(format, unit, "display failed: " + std::string(ErrorCodeName(e.code)));
            });
        events.clicked.Subscribe([this, format](const std::string& unit, const AdInfo&) {
            Note(format, unit, "clicked");
        });
        events.hidden.Subscribe([this, format](const std::string& unit, const AdInfo&) {
            Note(format, unit, "hidden");
        });
        events.revenuePaid.Subscribe([this, format](const std::string& unit, const AdInfo& info) {
            debugger_.Paid(unit, info.revenue);
            Note(format, unit, "revenue paid " + Dollars(info.revenue));
        });
        events.receivedReward.Subscribe(
            [this, format](const std::string& unit, const AdReward& reward, const AdInfo&) {
                Note(format, unit, "reward " + std::to_string(reward.amount) + " " + reward.label);
            });
    };
    fullscreen(interstitialEvents, AdFormat::Interstitial);
    fullscreen(rewardedEvents, AdFormat::Rewarded);
    fullscreen(appOpenEvents, AdFormat::AppOpen);
    // Banners have a smaller set of events, so they are subscribed separately. Nothing here counts
    // a banner as shown; ShowBanner and HideBanner write their own notes when they are called.
    bannerEvents.loaded.Subscribe([this](const std::string& unit, const AdInfo& info) {
        debugger_.Filled(unit);
        Note(AdFormat::Banner, unit, "loaded from " + info.networkName);
    });
    bannerEvents.loadFailed.Subscribe([this](const std::string& unit, const AdError& e) {
        debugger_.Failed(unit, e.code);
        Note(AdFormat::Banner, unit, "load failed: " + std::string(ErrorCodeName(e.code)));
    });
    bannerEvents.clicked.Subscribe([this](const std::string& unit, const AdInfo&) {
        Note(AdFormat::Banner, unit, "clicked");
    });
    bannerEvents.revenuePaid.Subscribe([this](const std::string& unit, const AdInfo& info) {
        debugger_.Paid(unit, info.revenue);
        Note(AdFormat::Banner, unit, "revenue paid " + Dollars(info.revenue));
    });
}

void AdMediation::Note(AdFormat format, const std::string& unitId, std::string what) {
    // A note can be written while no engine exists, for instance by a call made before it is
    // created. The time is then recorded as 0 instead of asking the clock.
    const double now = engine::Engine::HasCurrent() ? Now() : 0.0;
    debugger_.Note(now, format, unitId, std::move(what));
}

// Builds one row per unit the debugger has a tally for, rather than per entry in units_ or
// banners_. A unit whose calls were all refused can therefore still be listed, with its state
// worked out from the missing entry.
std::vector<UnitReport> AdMediation::DebuggerUnits() const {
    std::vector<UnitReport> rows;
    for (const auto& [unitId, tally] : debugger_.Tallies()) {
        UnitReport row;
        row.unitId = unitId;
        row.tally = tally;
        row.loadRequests = LoadRequests(unitId);
        // The fill rate and network shown are the configured ones, from the unit's own entry or
        // else its format's, not figures measured from past loads.
        const AdUnitBehaviour& b = settings_.BehaviourOf(unitId, tally.format);
        row.fillRate = b.fillRate;
        row.network = b.networkName;
        if (tally.format == AdFormat::Banner) {
            // The entry alone cannot tell a banner still loading from one whose load failed, as
            // both have loaded unset; the tally's last result decides between them.
            auto it = banners_.find(unitId);
            if (it == banners_.end())
                row.state = "not created";
            else if (!it->second.loaded)
                row.state = tally.lastLoadFailed ? "failed" : "loading";
            else
                row.state = it->second.visible ? "visible" : "hidden";
            // For a banner, ready means loaded and visible, so a loaded but hidden one reads
            // "hidden" and not ready.
            row.ready = IsBannerVisible(unitId);
        } else {
            auto it = units_.find(unitId);
            // A unit with no entry counts as idle: Show looks units up without adding them, and
            // Load adds one only after its checks pass.
            const UnitState state = it == units_.end() ? UnitState::Idle : it->second.state;
            switch (state) {
                case UnitState::Idle:
                    // Idle covers a unit never loaded, one whose load failed and one whose advert
                    // has been closed or spent, so the tally is needed to pick out the failure.
                    row.state = tally.lastLoadFailed ? "load failed" : "not loaded";
                    break;
                case UnitState::Loading:
                    // Reading the entry is valid here because a missing one was mapped to Idle
                    // above and cannot reach this case.
                    row.state = it->second.awaiting ? "loading (no script yet)" : "loading";
                    break;
                case UnitState::Ready:
                    row.state = "ready";
                    break;
                case UnitState::Showing:
                    row.state = "on screen";
                    break;
            }
            row.ready = state == UnitState::Ready;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace sdk::ads
