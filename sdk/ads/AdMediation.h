#pragma once
// The ad-mediation SDK's stand-in: an engine system that the application installs at start
// (Install), reached through Find. Its calls are those of a mediation SDK (a key, start-up,
// per unit: load, is-ready and show for interstitial, rewarded and app-open adverts; create,
// show and hide for a banner) and it answers through the events of AdEvents.h, always later
// and always on the main thread, during the tween point of a frame. Time is the engine's
// unscaled clock, so a paused game does not stop adverts from loading or closing.
//
// How loads fill and how shown adverts look and end depends on the mode (AdMediationSettings):
// on the desktop a shown advert is a full-screen overlay (TestAdOverlay) that takes every
// press until it is closed, and the banner a bar at the bottom of the window (TestBannerBar);
// in scripted mode each call takes the next outcome a test queued for its unit.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "sdk/ads/AdEvents.h"
#include "sdk/ads/AdMediationSettings.h"
#include "sdk/ads/AdScript.h"
#include "sdk/ads/AdTimeline.h"
#include "sdk/ads/MediationDebugger.h"

namespace engine {
class RectTransform;
}

namespace sdk::ads {

class TestAdOverlay;
class TestBannerBar;

class AdMediation final : public engine::EngineSystem {
public:
    // Installs the SDK on `engine` (between frames), replacing none: a second call returns
    // the one already there.
    static AdMediation& Install(engine::Engine& engine, AdMediationSettings settings);
    // The current engine's SDK, or null when the application installed none.
    static AdMediation* Find();

    explicit AdMediation(AdMediationSettings settings);
    ~AdMediation() override;

    // --- start-up -------------------------------------------------------------------------
    // The application's key: 86 letters, digits, "-" or "_". Initialize refuses any other.
    void SetSdkKey(std::string key);
    // Starts the SDK; `sdkInitialized` follows after the settings' delay. A call while it
    // starts changes nothing; a call once it has started raises `sdkInitialized` again.
    // Without a valid key the SDK logs why and never starts.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    bool IsInitializing() const { return initializing_; }
    // Whether the key set is one Initialize accepts (the key itself is never shown).
    bool HasValidSdkKey() const;
    AdEvent<const SdkConfiguration&> sdkInitialized;

    // --- full-screen adverts ----------------------------------------------------------------
    FullscreenAdEvents interstitialEvents;
    FullscreenAdEvents rewardedEvents;  // the only ones that raise receivedReward
    FullscreenAdEvents appOpenEvents;

    void LoadInterstitial(const std::string& unitId) { Load(AdFormat::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const { return IsReady(unitId); }
    void ShowInterstitial(const std::string& unitId) { Show(AdFormat::Interstitial, unitId); }
    void LoadRewarded(const std::string& unitId) { Load(AdFormat::Rewarded, unitId); }
    bool IsRewardedReady(const std::string& unitId) const { return IsReady(unitId); }
    void ShowRewarded(const std::string& unitId) { Show(AdFormat::Rewarded, unitId); }
    void LoadAppOpen(const std::string& unitId) { Load(AdFormat::AppOpen, unitId); }
    bool IsAppOpenReady(const std::string& unitId) const { return IsReady(unitId); }
    void ShowAppOpen(const std::string& unitId) { Show(AdFormat::AppOpen, unitId); }

    // A load of a unit that is loading or ready already does nothing; a shown advert must be
    // loaded again. Showing a unit that is not ready, or while another full-screen advert is
    // up, raises displayFailed.
    void Load(AdFormat format, const std::string& unitId);
    bool IsReady(const std::string& unitId) const;
    void Show(AdFormat format, const std::string& unitId);

    // The full-screen advert on screen, if any, and its close button once the countdown has
    // ended (null before, and in scripted mode).
    bool IsShowingFullscreen() const { return showing_.has_value(); }
    engine::RectTransform* FullscreenCloseButton() const;
    // Ends the advert on screen as its close button does (tests and tools; scripted adverts
    // that close only when told).
    void CloseFullscreen();

    // --- banner -------------------------------------------------------------------------------
    BannerAdEvents bannerEvents;
    // Creates the unit's banner, hidden, and starts loading it; a banner refreshes (a new
    // impression) at its unit's interval while it is visible.
    void CreateBanner(const std::string& unitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& unitId, engine::Color color);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    // Where the banner is on screen (empty before it is created).
    BannerLayout GetBannerLayout(const std::string& unitId) const;
    bool IsBannerCreated(const std::string& unitId) const { return banners_.count(unitId) > 0; }
    bool IsBannerVisible(const std::string& unitId) const;

    // --- scripted mode ------------------------------------------------------------------------
    void ScriptLoad(const std::string& unitId, ScriptedLoad outcome);
    void ScriptShow(const std::string& unitId, ScriptedShow outcome);
    // Loads asked for a unit so far, banners' creations included (tests read it).
    int LoadRequests(const std::string& unitId) const;

    const AdMediationSettings& Settings() const { return settings_; }

    // --- mediation debugger ---------------------------------------------------------------------
    // Opens the SDK's debugger (MediationDebugger.h) over the game; the debug panel draws it
    // until it is closed.
    void ShowMediationDebugger();
    void HideMediationDebugger();
    bool IsMediationDebuggerShowing() const { return debugger_.Showing(); }
    const MediationDebugger& Debugger() const { return debugger_; }
    void ClearDebuggerHistory() { debugger_.ClearHistory(); }
    // Every unit the game has used, by id, with its figures and its state now.
    std::vector<UnitReport> DebuggerUnits() const;

    void OnTweenUpdate() override;

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct FullscreenUnit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        bool awaiting = false;  // scripted: loading, with no outcome queued yet
        AdInfo info;
    };
    struct Shown {
        std::string unitId;
        AdFormat format;
        AdInfo info;
        double shownAt = 0;
        bool rewarded = false;  // the reward was granted
        bool closing = false;
        RewardTiming rewardTiming = RewardTiming::None;  // scripted adverts
        uint64_t serial = 0;  // tells a late timer of an earlier advert from this one
        std::unique_ptr<TestAdOverlay> overlay;
    };
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        engine::Color background{0, 0, 0, 1};
        bool loaded = false;
        bool awaiting = false;  // scripted: loading, with no outcome queued yet
        bool visible = false;
        AdInfo info;
        AdTimeline::Id refresh = 0;
        std::unique_ptr<TestBannerBar> bar;
    };

    double Now() const;
    void After(double seconds, std::function<void()> action);
    FullscreenAdEvents& EventsOf(AdFormat format);
    // The next scripted outcome, or the desktop's draw for the unit; none: no answer.
    std::optional<ScriptedLoad> NextLoad(AdFormat format, const std::string& unitId);
    AdInfo InfoFor(AdFormat format, const std::string& unitId) const;
    void AnswerLoad(AdFormat format, const std::string& unitId, ScriptedLoad outcome);
    void StartShowing(AdFormat format, const std::string& unitId, const ScriptedShow& script);
    void GrantReward();
    // Takes the advert off the screen and raises hidden, with the reward before or after it
    // as the script says.
    void Finish(uint64_t serial);
    void Hide();
    void TickOverlay();
    void AnswerBannerLoad(const std::string& unitId, ScriptedLoad outcome);
    void BannerImpression(const std::string& unitId, double delay);
    void RefreshBannerBar(const std::string& unitId);
    bool Scripted() const { return settings_.mode == AdMediationMode::Scripted; }
    void RecordEventsForDebugger();
    // A line of the debugger's history, stamped with the SDK's clock.
    void Note(AdFormat format, const std::string& unitId, std::string what);

    AdMediationSettings settings_;
    AdTimeline timeline_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::map<std::string, FullscreenUnit> units_;
    std::optional<Shown> showing_;
    uint64_t shows_ = 0;
    std::map<std::string, Banner> banners_;
    std::map<std::string, std::deque<ScriptedLoad>> loadScripts_;
    std::map<std::string, std::deque<ScriptedShow>> showScripts_;
    std::map<std::string, int> loadRequests_;
    MediationDebugger debugger_;
};

}  // namespace sdk::ads
