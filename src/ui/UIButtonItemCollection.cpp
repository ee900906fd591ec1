/*
 * Draws one collectible and answers a tap on it. A cell is filled in two steps: SetDataConfig sets
 * the picture and a locked look, then SetDataUser lays the player's record over it through
 * SetState, which also stores the status that OnClickItem branches on. For an unlocked item the
 * tap starts a rewarded advert with the cell as its listener, and the advert's two reports meet in
 * OnClaimClosed, which makes the item owned and equips it.
 */
#include "src/ui/UIButtonItemCollection.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/player/UserData.h"
#include "src/services/AdsManager.h"
#include "src/ui/HomeScene.h"
#include "src/ui/UIControls.h"
#include "src/ui/UIPopupMessage.h"

namespace ropemaze {

namespace {
void Show(const engine::Ref<engine::SceneObject>& mark, bool visible) {
    if (engine::SceneObject* m = mark.Get()) m->SetActive(visible);
}
}  // namespace

void UIButtonItemCollection::Fields(engine::FieldVisitor& v) {
    Button::Fields(v);
    v("img_item", img_item);
    v("img_unlockProgress", img_unlockProgress);
    v("img_unlockProgBg", img_unlockProgBg);
    v("img_unlockProgOutline", img_unlockProgOutline);
    v("go_noti", go_noti);
    v("go_watchAd", go_watchAd);
    v("go_lock", go_lock);
    v("go_inactive", go_inactive);
    v("go_active", go_active);
    v("go_unlock_prog", go_unlock_prog);
    v("txt_unlockProg", txt_unlockProg);
    v("status", status);
}

void UIButtonItemCollection::OnCreate() {
    Button::OnCreate();
    onClick.AddListener([this] { OnClickItem(); });
}

std::string UIButtonItemCollection::PercentText(float unlockProgress) {
    // Rounds to the nearest whole percent: 0.296 gives 29.6 and so "30%", where a plain cast would
    // cut it to 29.
    return std::to_string(static_cast<long long>(std::lround(unlockProgress * 100))) + "%";
}

void UIButtonItemCollection::SetDataConfig(const CollectionItemConfig* config) {
    currentConfig = config;
    // Forgets the record of the item shown before, since cells are reused from page to page; id -1
    // means no record, and equipping and claiming check for it.
    recordType_ = CollectionItemType::None;
    recordId_ = -1;
    Owner().SetActive(config != nullptr);
    if (!config) return;
    for (const auto* image :
         {&img_item, &img_unlockProgress, &img_unlockProgBg, &img_unlockProgOutline})
        if (engine::Image* i = image->Get()) i->SetSprite(config->spr_item.Get());
    SetState(CollectionItemStatus::Locked, 0);
}

// Without a record the status and look stay as they were, which right after SetDataConfig means
// locked.
void UIButtonItemCollection::SetDataUser(const ItemCollectionDataUser* data) {
    if (!data) {
        recordType_ = CollectionItemType::None;
        recordId_ = -1;
        return;
    }
    recordType_ = data->ItemType;
    recordId_ = data->ItemId;
    SetState(data->Status, data->UnlockProgress);
}

void UIButtonItemCollection::SetState(CollectionItemStatus st, float unlockProgress) {
    status = st;
    using S = CollectionItemStatus;
    const bool unlocking = st == S::Unlocking;
    Show(go_lock, st == S::Locked);
    Show(go_unlock_prog, unlocking);
    if (engine::Image* fill = img_unlockProgress.Get()) {
        fill->Owner().SetActive(unlocking);
        fill->SetFillAmount(unlockProgress);
    }
    if (engine::Text* t = txt_unlockProg.Get()) {
        t->Owner().SetActive(unlocking);
        t->SetText(PercentText(unlockProgress));
    }
    Show(go_noti, st == S::Unlocked);
    Show(go_watchAd, st == S::Unlocked);
    // Owned is the one state left out of both this mark and the next, so an owned item shows its
    // bare picture.
    Show(go_inactive, st == S::Locked || unlocking || st == S::Unlocked);
    Show(go_active, st == S::Equipped);
}

void UIButtonItemCollection::OnClickItem() {
    UserData& profile = UserData::Instance();
    switch (status) {
        case CollectionItemStatus::Owned:
            if (recordId_ >= 0) profile.EquipItemCollection(recordType_, recordId_);
            PlayUISound(SFXId::SFXEquip);
            break;
        case CollectionItemStatus::Unlocked:
            engine::Log::Info("<color=green>Show quang cao unlock!</color>");
            // Cleared before the advert is requested, so that the result of an earlier tap can't
            // count for this one.
            rewarded = false;
            closed_ = false;
            claimed_ = false;
            if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAd(*this);
            break;
        case CollectionItemStatus::Locked: {
            HomeScene* home = HomeScene::Instance();
            UIPopupMessage* message = home ? home->popupMessage.Get() : nullptr;
            // The config counts levels from 0 and the player from 1, so index 4 reads "Unlock At
            // Level 5".
            if (message && currentConfig)
                message->Show(
                    "Unlock At Level " + std::to_string(currentConfig->UnlockRequireLevelIndex + 1),
                    "LOCKED");
            PlayUISound(SFXId::ButtonGenericClick);
            break;
        }
        case CollectionItemStatus::Unlocking:
        case CollectionItemStatus::Equipped:
            break;
    }
}

void UIButtonItemCollection::OnClaimRewarded() {
    rewarded = true;
    if (closed_) OnClaimClosed();  // the reward came after the close
}

void UIButtonItemCollection::OnClaimClosed() {
    closed_ = true;
    // Reward and close may come in either order, so both lead here and the claim waits until both
    // are in; claimed_ keeps a repeated report from claiming twice.
    if (!rewarded || claimed_ || recordId_ < 0) return;
    claimed_ = true;
    UserData& profile = UserData::Instance();
    // Copied first, because a refresh through SetDataUser between the two profile calls could
    // rewrite the members.
    const CollectionItemType type = recordType_;
    const int32_t id = recordId_;
    profile.SetItemCollectionStatusStatus(type, id, CollectionItemStatus::Owned);
    profile.EquipItemCollection(type, id);
}

}  // namespace ropemaze
