/*
 * Presents one skin and holds back the caller's continuation until the popup has gone. Init loads
 * the pictures, the title and the continuation and starts the timers for got-it; Show clears
 * closing_ and opens the panel, so a new presentation needs both. The two ways out, got-it and the
 * watched advert, meet in OnClickGotIt.
 */
#include "src/ui/UIPopupUnlock.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/foundation/TavrinExtensions.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/player/UserData.h"
#include "src/services/ButtonVideoReward.h"
#include "src/ui/UIBlink.h"
#include "src/ui/UIControls.h"

namespace ropemaze {

void UIPopupUnlock::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("rct_pop", rct_pop);
    v("img_outline", img_outline);
    v("img_bg", img_bg);
    v("img_fill", img_fill);
    v("btn_gotIt", btn_gotIt);
    v("txt_gotit", txt_gotit);
    v("btn_UnlockFree", btn_UnlockFree);
    v("txt_title", txt_title);
}

void UIPopupUnlock::OnCreate() {
    BindClick(btn_gotIt, [this] { OnClickGotIt(); });
    if (ButtonVideoReward* b = btn_UnlockFree.Get())
        b->OnSuccess.AddListener([this] { OnUnlockFreeSuccess(); });
}

void UIPopupUnlock::Show() {
    // Without this reset, got-it would be ignored from the second opening on.
    closing_ = false;
    OpenPanel(rct_pop.Get());
    PlayUISound(SFXId::PopupWin);
}

void UIPopupUnlock::Init(CollectionItemType itType, int32_t id, float fill,
                         std::function<void()> whenClose) {
    conf = GameResouces::Instance().GetItemCollectionConfig(itType, id);
    // An unknown skin gives no config, and the pictures are then set to null instead of keeping
    // those of the previous skin.
    engine::Sprite* item = conf ? conf->spr_item.Get() : nullptr;
    engine::Sprite* outline = conf ? conf->OutlineOrItemSprite() : nullptr;
    if (engine::Image* i = img_outline.Get()) i->SetSprite(outline);
    if (engine::Image* i = img_bg.Get()) i->SetSprite(item);
    if (engine::Image* i = img_fill.Get()) {
        i->SetSprite(item);
        i->SetFillAmount(fill);
    }
    if (engine::Text* t = txt_title.Get())
        t->SetText(itType == CollectionItemType::Dog ? "NEW DOG!" : "NEW CHARACTER!");
    if (engine::Text* t = txt_gotit.Get()) {
        // Ends any tween left on the text by an earlier opening and resets the colour it may have
        // changed.
        engine::Tween::KillTarget(*t);
        t->SetColor(engine::Color::White());
    }
    if (engine::Button* b = btn_gotIt.Get()) b->Owner().SetActive(false);
    actionWhenClose = std::move(whenClose);

    // The timers keep a handle and look the popup up again when they fire, as it may be gone 2
    // seconds later. Unscaled time keeps them running while the game's time scale is 0.
    engine::Ref<UIPopupUnlock> self(this);
    engine::Tween::DelayedCall(kGotItDelay,
                               [self] {
                                   if (UIPopupUnlock* popup = self.Get())
                                       if (engine::Button* b = popup->btn_gotIt.Get())
                                           b->Owner().SetActive(true);
                               })
        .SetTarget(this)
        .SetUnscaled();
    engine::Tween::DelayedCall(kGotItDelay,
                               [self] {
                                   if (UIPopupUnlock* popup = self.Get())
                                       UIBlink::Start(popup->txt_gotit.Get());
                               })
        .SetTarget(this)
        .SetUnscaled();
}

void UIPopupUnlock::OnUnlockFreeSuccess() {
    if (conf) {
        UserData& profile = UserData::Instance();
        profile.SetItemCollectionStatusStatus(conf->ItemType, conf->ItemId,
                                              CollectionItemStatus::Owned);
        profile.EquipItemCollection(conf->ItemType, conf->ItemId);
    }
    // Runs even without a config, so the continuation is not lost.
    OnClickGotIt();
}

// Closing runs the continuation once, however often got-it is pressed while the panel zooms.
void UIPopupUnlock::OnClickGotIt() {
    if (closing_) return;
    closing_ = true;
    engine::Ref<UIPopupUnlock> self(this);
    auto closed = [self] {
        UIPopupUnlock* popup = self.Get();
        if (!popup) return;
        popup->Owner().SetActive(false);
        // The continuation may open this popup again for the next skin and store a new
        // continuation, so the popup is hidden and the old one taken out before the call; clearing
        // afterwards would wipe the new one.
        std::function<void()> then = std::move(popup->actionWhenClose);
        popup->actionWhenClose = nullptr;
        if (then) then();
    };
    // With no panel to animate, the closing step runs at once, so the caller is not left waiting.
    if (engine::RectTransform* panel = rct_pop.Get())
        TavrinExtensions::DoClose(panel, closed);
    else
        closed();
    PlayUISound(SFXId::ButtonGenericBack);
}

}  // namespace ropemaze
