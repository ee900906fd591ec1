// The banner: created hidden, loaded once, shown and hidden on request, and a new paid
// impression at every refresh while it is visible.
#include "engine/core/Log.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/TestBannerBar.h"

namespace sdk::ads {

// The request is counted and noted before the checks, so repeated and refused calls still appear
// in the debugger. An accepted call makes the entry at once, still hidden, and AnswerBannerLoad
// completes it later.
void AdMediation::CreateBanner(const std::string& unitId, BannerPosition position) {
    ++loadRequests_[unitId];
    Note(AdFormat::Banner, unitId, "create asked");
    if (banners_.count(unitId)) return;  // one banner per unit
    // A refused call leaves nothing in banners_, so the same unit can be created again once the
    // SDK has started.
    if (!initialized_ || unitId.empty()) {
        const AdError error = !initialized_
                                  ? AdError{AdErrorCode::NotInitialized, "the SDK has not started"}
                                  : AdError{AdErrorCode::InvalidAdUnit, "no ad unit id"};
        After(0, [this, unitId, error] { bannerEvents.loadFailed.Raise(unitId, error); });
        return;
    }
    Banner& banner = banners_[unitId];
    banner.position = position;
    banner.info = InfoFor(AdFormat::Banner, unitId);
    std::optional<ScriptedLoad> outcome = NextLoad(AdFormat::Banner, unitId);
    if (!outcome) {
        // With no outcome to hand the entry stays in banners_, marked as waiting, and no answer is
        // scheduled here.
        banner.awaiting = true;
        return;
    }
    After(outcome->latency, [this, unitId, o = *outcome] { AnswerBannerLoad(unitId, o); });
}

void AdMediation::AnswerBannerLoad(const std::string& unitId, ScriptedLoad outcome) {
    auto it = banners_.find(unitId);
    if (it == banners_.end()) return;
    if (!outcome.fill) {
        bannerEvents.loadFailed.Raise(unitId, AdError{outcome.error, "the networks had no banner"});
        return;
    }
    Banner& banner = it->second;
    banner.loaded = true;
    // Only desktop mode draws a bar. Its click callback looks the banner up again by id instead of
    // holding a reference, and copies the info for the deferred event.
    if (!Scripted())
        banner.bar = std::make_unique<TestBannerBar>(banner.info, [this, unitId] {
            auto b = banners_.find(unitId);
            if (b == banners_.end()) return;
            After(0, [this, unitId, info = b->second.info] {
                bannerEvents.clicked.Raise(unitId, info);
            });
        });
    // Colour and visibility set before the load were only stored, because there was no bar to take
    // them; this applies them to the new one.
    RefreshBannerBar(unitId);
    bannerEvents.loaded.Raise(unitId, banner.info);
    // A loaded handler may itself have called ShowBanner and scheduled an impression. Scheduling
    // again here cancels that one first, so the banner still pays once.
    if (banner.visible) BannerImpression(unitId, 0);
}

void AdMediation::SetBannerBackgroundColor(const std::string& unitId, engine::Color color) {
    auto it = banners_.find(unitId);
    if (it == banners_.end()) return;
    it->second.background = color;
    RefreshBannerBar(unitId);
}

void AdMediation::ShowBanner(const std::string& unitId) {
    Note(AdFormat::Banner, unitId, "show asked");
    auto it = banners_.find(unitId);
    if (it == banners_.end() || it->second.visible) return;
    // Showing a banner that has not loaded only records the wish; AnswerBannerLoad then starts the
    // impressions when the fill arrives.
    it->second.visible = true;
    RefreshBannerBar(unitId);
    if (it->second.loaded) BannerImpression(unitId, 0);
}

void AdMediation::HideBanner(const std::string& unitId) {
    Note(AdFormat::Banner, unitId, "hide asked");
    auto it = banners_.find(unitId);
    if (it == banners_.end() || !it->second.visible) return;
    it->second.visible = false;
    // The next paid impression must go with the banner. Zero means none is pending, since
    // AdTimeline numbers its actions from 1.
    timeline_.Cancel(it->second.refresh);
    it->second.refresh = 0;
    RefreshBannerBar(unitId);
}

bool AdMediation::IsBannerVisible(const std::string& unitId) const {
    auto it = banners_.find(unitId);
    return it != banners_.end() && it->second.visible && it->second.loaded;
}

BannerLayout AdMediation::GetBannerLayout(const std::string& unitId) const {
    auto it = banners_.find(unitId);
    // An unknown unit gives an all-zero rectangle. A known one gets its place from the position
    // alone, even while hidden or still loading.
    if (it == banners_.end()) return {};
    return TestBannerBar::LayoutOnScreen(it->second.position);
}

// A paid impression after `delay` seconds, and another at every refresh after it while the
// banner stays visible.
void AdMediation::BannerImpression(const std::string& unitId, double delay) {
    Banner& banner = banners_[unitId];
    // At most one impression is pending per banner, so a new request replaces the old one instead
    // of starting a second chain.
    timeline_.Cancel(banner.refresh);
    banner.refresh = timeline_.At(Now() + delay, [this, unitId] {
        auto it = banners_.find(unitId);
        if (it == banners_.end() || !it->second.visible) return;
        // Cleared before the event, so that a non-zero value afterwards can only mean a handler
        // scheduled a new impression.
        it->second.refresh = 0;
        bannerEvents.revenuePaid.Raise(unitId, it->second.info);
        // The handler may have hidden the banner, or hidden and shown it again, which starts a
        // chain of its own; continuing here as well would replace that fresh impression with a
        // later one. Otherwise the next is counted from now: with a refresh of 10 seconds, a
        // banner paid at 5 pays again at about 15 and 25.
        it = banners_.find(unitId);
        if (it == banners_.end() || !it->second.visible || it->second.refresh) return;
        BannerImpression(unitId,
                         settings_.BehaviourOf(unitId, AdFormat::Banner).bannerRefreshSeconds);
    });
}

void AdMediation::RefreshBannerBar(const std::string& unitId) {
    auto it = banners_.find(unitId);
    if (it == banners_.end() || !it->second.bar) return;
    it->second.bar->SetBackground(it->second.background);
    it->second.bar->SetVisible(it->second.visible && it->second.loaded);
}

}  // namespace sdk::ads
