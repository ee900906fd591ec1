#pragma once
// A button that plays a rewarded advert and raises OnSuccess once the player has earned its
// reward. While no rewarded advert is ready it is greyed out (not interactable), or hidden
// when `hideWhenNotReady` is set (through a canvas group on its object, added if missing),
// so a player never presses a button that cannot play.
//
// A reward is granted at most once per press: when the advert closes after its reward, or,
// for an SDK that reports the reward only after the close, when that late reward arrives.

#include <cstdint>

#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"
#include "src/services/IAdsListener.h"

namespace ropemaze {

class ButtonVideoReward : public engine::Button, public IAdsListener {
    ENGINE_TYPE(ButtonVideoReward)
public:
    void Fields(engine::FieldVisitor& v) override;

    engine::UIEvent<> OnSuccess;
    bool hideWhenNotReady = false;

    void OnStart() override;
    void OnUpdate() override;

    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdvertReward* reward,
                                         const AdvertInfo* adInfo) override;
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const AdvertInfo* adInfo) override;

protected:
    bool VideoRewardSuccess = false;  // the advert now shown granted its reward

private:
    void OnClickWatch();
    void Grant();
    void ShowReadiness(bool ready);

    bool closed_ = false;   // the advert of the last press has closed
    bool granted_ = false;  // OnSuccess was raised for the last press
    int8_t shownReady_ = -1;
};

}  // namespace ropemaze
