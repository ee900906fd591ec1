/*
 * Offers a rewarded advert on a button and fires OnSuccess once it has earned its reward and
 * closed. Updates poll the ads manager and enable or disable the button to match. A click clears
 * the flags before asking for the advert; the reward and close events may then come in either
 * order, and the second of them calls Grant.
 */
#include "src/services/ButtonVideoReward.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "src/services/AdsManager.h"

namespace ropemaze {

void ButtonVideoReward::Fields(engine::FieldVisitor& v) {
    Button::Fields(v);
    v("hideWhenNotReady", hideWhenNotReady);
}

void ButtonVideoReward::OnStart() {
    Button::OnStart();
    onClick.AddListener([this] { OnClickWatch(); });
    OnUpdate();
}

void ButtonVideoReward::OnUpdate() {
    const AdsManager* ads = AdsManager::Instance();
    ShowReadiness(ads && ads->IsRewardedReady());
}

void ButtonVideoReward::ShowReadiness(bool ready) {
    // Updates repeat this call, so an unchanged state stops here.
    if (shownReady_ == static_cast<int8_t>(ready)) return;
    shownReady_ = static_cast<int8_t>(ready);
    SetInteractable(ready);
    if (!hideWhenNotReady) return;
    auto* group = Owner().GetComponent<engine::CanvasGroup>();
    if (!group) group = &Owner().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(ready ? 1.0f : 0.0f);
    group->blocksRaycasts = ready;
}

void ButtonVideoReward::OnClickWatch() {
    VideoRewardSuccess = false;
    closed_ = false;
    granted_ = false;
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsRewardedReady()) ads->ShowRewardedAd(*this);
}

void ButtonVideoReward::OnRewardedAdReceivedRewardEvent(const std::string&, const AdvertReward*,
                                                        const AdvertInfo*) {
    VideoRewardSuccess = true;
    if (closed_) Grant();  // the reward came after the close
}

void ButtonVideoReward::OnRewardedAdDismissedEvent(const std::string&, const AdvertInfo*) {
    closed_ = true;
    if (VideoRewardSuccess) Grant();
}

void ButtonVideoReward::Grant() {
    if (granted_) return;
    // Set before Invoke, so a repeated reward or close event finds it set and does not pay twice.
    granted_ = true;
    OnSuccess.Invoke();
}

}  // namespace ropemaze
