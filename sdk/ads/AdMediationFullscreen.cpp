// Interstitial, rewarded and app-open adverts: loading, readiness, showing and closing.
#include "engine/core/Log.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/TestAdOverlay.h"

namespace sdk::ads {

// Returns a reference to a member, which the deferred handlers below capture by reference; it
// stays valid as long as this object does. A banner format would fall to the interstitial events,
// so banner code uses bannerEvents directly.
FullscreenAdEvents& AdMediation::EventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return rewardedEvents;
        case AdFormat::AppOpen:
            return appOpenEvents;
        default:
            return interstitialEvents;
    }
}

// Moves a unit from Idle to Loading; AnswerLoad then takes it to Ready on a fill or back to Idle
// on a failure.
void AdMediation::Load(AdFormat format, const std::string& unitId) {
    ++loadRequests_[unitId];
    Note(format, unitId, "load asked");
    FullscreenAdEvents& events = EventsOf(format);
    if (!initialized_ || unitId.empty()) {
        const AdError error = !initialized_
                                  ? AdError{AdErrorCode::NotInitialized, "the SDK has not started"}
                                  : AdError{AdErrorCode::InvalidAdUnit, "no ad unit id"};
        // The refusal is reported through After, not raised inside the call, and no entry is made
        // for the unit.
        After(0, [&events, unitId, error] { events.loadFailed.Raise(unitId, error); });
        return;
    }
    FullscreenUnit& unit = units_[unitId];
    // A unit that is loading, ready or on screen ignores the request without an event. This comes
    // before NextLoad, so two loads in a row use up one outcome and give one answer.
    if (unit.state != UnitState::Idle) return;
    unit.format = format;
    unit.state = UnitState::Loading;
    std::optional<ScriptedLoad> outcome = NextLoad(format, unitId);
    if (!outcome) {
        unit.awaiting = true;
        return;
    }
    After(outcome->latency,
          [this, format, unitId, o = *outcome] { AnswerLoad(format, unitId, o); });
}

void AdMediation::AnswerLoad(AdFormat format, const std::string& unitId, ScriptedLoad outcome) {
    FullscreenUnit& unit = units_[unitId];
    // Only a unit still waiting for its load may take the answer.
    if (unit.state != UnitState::Loading) return;
    FullscreenAdEvents& events = EventsOf(format);
    if (outcome.fill) {
        // The state changes before the event is raised, so a loaded handler can call Show straight
        // away, and a loadFailed handler can call Load and have it accepted.
        unit.state = UnitState::Ready;
        unit.info = InfoFor(format, unitId);
        events.loaded.Raise(unitId, unit.info);
    } else {
        unit.state = UnitState::Idle;
        events.loadFailed.Raise(unitId, AdError{outcome.error, "the networks had no advert"});
    }
}

bool AdMediation::IsReady(const std::string& unitId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.state == UnitState::Ready;
}

// Checks that the unit is ready, then that the screen is free, and only then takes a scripted
// outcome, so a call refused by either check leaves the script queue as it was.
void AdMediation::Show(AdFormat format, const std::string& unitId) {
    Note(format, unitId, "show asked");
    FullscreenAdEvents& events = EventsOf(format);
    auto it = units_.find(unitId);
    // The failure event also needs a description, so a unit with nothing loaded gets one made for
    // the occasion.
    const AdInfo info = it != units_.end() && it->second.state == UnitState::Ready
                            ? it->second.info
                            : InfoFor(format, unitId);
    auto fail = [this, &events, unitId, info](AdErrorCode code, const char* why) {
        After(0, [&events, unitId, info, error = AdError{code, why}] {
            events.displayFailed.Raise(unitId, error, info);
        });
    };
    // A unit already on screen is in Showing, not Ready, so asking for it again reports
    // AdNotReady; FullscreenAdShowing is for a different, loaded unit.
    if (it == units_.end() || it->second.state != UnitState::Ready)
        return fail(AdErrorCode::AdNotReady, "no advert is loaded for the unit");
    // The waiting unit stays Ready and can be shown after the current advert closes.
    if (showing_) return fail(AdErrorCode::FullscreenAdShowing, "another advert is on screen");

    ScriptedShow script;  // unscripted: shown, rewarded and closed at once
    if (Scripted())
        if (auto s = showScripts_.find(unitId); s != showScripts_.end() && !s->second.empty()) {
            script = s->second.front();
            s->second.pop_front();
        }
    if (script.displayFails) {
        it->second.state = UnitState::Idle;  // the loaded advert is spent
        return fail(script.error, "the advert could not be shown");
    }
    it->second.state = UnitState::Showing;
    StartShowing(format, unitId, script);
}

// Expects Show to have found the screen free and the unit loaded, since it overwrites showing_ and
// takes the unit's stored info.
void AdMediation::StartShowing(AdFormat format, const std::string& unitId,
                               const ScriptedShow& script) {
    FullscreenAdEvents& events = EventsOf(format);
    showing_ = Shown{};
    Shown& shown = *showing_;
    shown.unitId = unitId;
    shown.format = format;
    shown.info = units_[unitId].info;
    shown.shownAt = Now();
    // Numbers this showing, so that a delayed Finish can tell whether it still refers to the
    // advert on screen.
    shown.serial = ++shows_;
    // On the desktop the reward comes with the end of the countdown instead (TickOverlay).
    shown.rewardTiming =
        format == AdFormat::Rewarded && Scripted() ? script.reward : RewardTiming::None;
    if (!Scripted()) {
        const AdUnitBehaviour& b = settings_.BehaviourOf(unitId, format);
        shown.overlay = std::make_unique<TestAdOverlay>(
            format, shown.info, b.countdownSeconds, [this] { CloseFullscreen(); },
            [this, &events, unitId, info = shown.info] {
                After(0, [&events, unitId, info] { events.clicked.Raise(unitId, info); });
            });
    }
    const AdInfo info = shown.info;
    // The order of these calls is the order the game hears them in: actions due at the same time
    // run as scheduled, so an advert scripted to close at 0 seconds is still displayed and paid
    // before it is hidden.
    After(0, [&events, unitId, info] { events.displayed.Raise(unitId, info); });
    After(0, [&events, unitId, info] { events.revenuePaid.Raise(unitId, info); });
    if (script.clicked) After(0, [&events, unitId, info] { events.clicked.Raise(unitId, info); });
    // A negative closeAfter schedules nothing, and the advert stays until CloseFullscreen is
    // called.
    if (Scripted() && script.closeAfter >= 0)
        After(script.closeAfter, [this, serial = shown.serial] { Finish(serial); });
}

void AdMediation::TickOverlay() {
    if (!showing_ || !showing_->overlay || showing_->closing) return;
    TestAdOverlay& overlay = *showing_->overlay;
    // The overlay is given the total time since it was shown, not the length of the frame.
    overlay.Tick(Now() - showing_->shownAt);
    // The reward is earned by watching to the end, whether or not the player closes at once.
    if (overlay.CountdownOver() && showing_->format == AdFormat::Rewarded && !showing_->rewarded)
        GrantReward();
}

void AdMediation::GrantReward() {
    if (!showing_ || showing_->rewarded) return;
    // Marked before the event is raised, so neither a handler that leads back here nor the next
    // tick can grant the reward twice.
    showing_->rewarded = true;
    const AdReward reward = settings_.BehaviourOf(showing_->unitId, showing_->format).reward;
    rewardedEvents.receivedReward.Raise(showing_->unitId, reward, showing_->info);
}

engine::RectTransform* AdMediation::FullscreenCloseButton() const {
    // Null when there is no overlay, as in scripted mode, and also once closing has begun.
    if (!showing_ || !showing_->overlay || showing_->closing) return nullptr;
    return showing_->overlay->CloseButton();
}

void AdMediation::CloseFullscreen() {
    if (!showing_ || showing_->closing) return;
    // A second press before Finish runs is ignored. Finishing is deferred because the overlay's
    // own close callback calls this, and Hide destroys that overlay.
    showing_->closing = true;
    After(0, [this, serial = showing_->serial] { Finish(serial); });
}

void AdMediation::Finish(uint64_t serial) {
    // A close left over from an earlier showing does nothing. If show 1 is due to close at 5
    // seconds but is closed at 2, and show 2 opens at 3, the old action finds serial 2 instead of
    // 1 and returns.
    if (!showing_ || showing_->serial != serial) return;
    const RewardTiming timing = showing_->rewardTiming;
    if (timing == RewardTiming::BeforeHidden) GrantReward();
    // Copied because Hide empties showing_, while the late reward still needs them.
    const std::string unitId = showing_->unitId;
    const AdInfo info = showing_->info;
    Hide();
    if (timing == RewardTiming::AfterHidden) {
        // GrantReward cannot be used here: showing_ is empty by now, or holds another advert
        // opened by a hidden handler.
        const AdReward reward = settings_.BehaviourOf(unitId, AdFormat::Rewarded).reward;
        rewardedEvents.receivedReward.Raise(unitId, reward, info);
    }
}

void AdMediation::Hide() {
    if (!showing_) return;
    // The advert is moved out and its unit set to Idle before the event, so a hidden handler can
    // load the unit again or show another one at once.
    Shown shown = std::move(*showing_);
    showing_.reset();
    units_[shown.unitId].state = UnitState::Idle;
    shown.overlay.reset();
    EventsOf(shown.format).hidden.Raise(shown.unitId, shown.info);
}

}  // namespace sdk::ads
