#pragma once
// One cell of the collections popup: the picture of one collectible and the look of its
// state (a lock, the unlock progress with its percentage, a claim-by-advert badge, the
// equipped mark). A tap equips an owned item, offers the advert for an unlocked one, names
// the level that unlocks a locked one, and does nothing for the others.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "src/game/model/GameEnums.h"
#include "src/services/IAdsListener.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ropemaze {

class CollectionItemConfig;
struct ItemCollectionDataUser;

class UIButtonItemCollection : public engine::Button, public IAdsListener {
    ENGINE_TYPE(UIButtonItemCollection)
public:
    engine::Ref<engine::Image> img_item;
    engine::Ref<engine::Image> img_unlockProgress;  // drawn with a fill amount
    engine::Ref<engine::Image> img_unlockProgBg;
    engine::Ref<engine::Image> img_unlockProgOutline;
    engine::Ref<engine::SceneObject> go_noti;
    engine::Ref<engine::SceneObject> go_watchAd;
    engine::Ref<engine::SceneObject> go_lock;
    engine::Ref<engine::SceneObject> go_inactive;
    engine::Ref<engine::SceneObject> go_active;
    engine::Ref<engine::SceneObject> go_unlock_prog;
    engine::Ref<engine::Text> txt_unlockProg;
    CollectionItemStatus status = CollectionItemStatus::Locked;

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;

    // No config hides the cell; a config shows its picture, locked until a record says more.
    void SetDataConfig(const CollectionItemConfig* config);
    // A record shows its state; none keeps the locked look.
    void SetDataUser(const ItemCollectionDataUser* data);
    void SetState(CollectionItemStatus st, float unlockProgress);
    const CollectionItemConfig* Config() const { return currentConfig; }

    void OnClickItem();
    // The cell's claim advert: its reward, and its close (which owns and equips the item
    // when the reward came, whichever of the two the advert reports first).
    void OnClaimRewarded();
    void OnClaimClosed();
    void OnRewardedAdReceivedRewardEvent(const std::string&, const AdvertReward*,
                                         const AdvertInfo*) override {
        OnClaimRewarded();
    }
    void OnRewardedAdDismissedEvent(const std::string&, const AdvertInfo*) override {
        OnClaimClosed();
    }

    // "67%" for 0.666.
    static std::string PercentText(float unlockProgress);

private:
    const CollectionItemConfig* currentConfig = nullptr;
    CollectionItemType recordType_ = CollectionItemType::None;  // the record shown, if any
    int32_t recordId_ = -1;
    bool rewarded = false;
    bool closed_ = false;   // the claim advert of the last tap has closed
    bool claimed_ = false;  // and its item was taken
};

}  // namespace ropemaze
