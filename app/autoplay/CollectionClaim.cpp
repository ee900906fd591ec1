/*
 * Claims one unlocked skin by tapping through the game's own screens, then checks the profile to
 * see that it was put on. Each tap is followed by a wait for its effect, and a step that does not
 * come ends the claim with a reason. Game time passes only inside finger_, whose frames, as the
 * driver sets them up, also run the AdvertCloser; that is why an advert closes while this code
 * merely waits.
 */
#include "app/autoplay/CollectionClaim.h"

#include "app/autoplay/AdvertCloser.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "src/game/GameManager.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameEnums.h"
#include "src/player/UserData.h"
#include "src/services/AdsManager.h"
#include "src/ui/PopupEndGame.h"
#include "src/ui/UIButtonItemCollection.h"
#include "src/ui/UIButtonItemCollectionTab.h"
#include "src/ui/UIPopupCollections.h"

namespace ropemaze_app {

using ropemaze::CollectionItemStatus;
using ropemaze::CollectionItemType;

namespace {

constexpr float kButtonSeconds = 6;       // the collections button shows with the reward panel
constexpr float kUnlockPanelSeconds = 8;  // an item's claim and no-thanks show within this
constexpr float kReadySeconds = 60;       // the stand-in fills a rewarded advert within this
constexpr float kAdvertSeconds = 40;      // a test advert runs its countdown and is closed

const char* KindName(CollectionItemType type) {
    switch (type) {
        case CollectionItemType::Character:
            return "Character";
        case CollectionItemType::CharacterItem:
            return "Item";
        case CollectionItemType::Dog:
            return "Dog";
        default:
            return "Skin";
    }
}

// The outer loop is over types, so an unlocked character comes before a dog even when the dog's
// record stands earlier in the profile. Null means nothing waits to be claimed.
const ropemaze::ItemCollectionDataUser* FirstUnlocked() {
    for (CollectionItemType type : {CollectionItemType::Character,
                                    CollectionItemType::CharacterItem, CollectionItemType::Dog})
        for (const auto& record : ropemaze::UserData::Instance().ItemCollections)
            if (record.ItemType == type && record.Status == CollectionItemStatus::Unlocked)
                return &record;
    return nullptr;
}

}  // namespace

bool CollectionClaim::ClaimFirstUnlocked(ropemaze::GameManager& gm, std::string& claimed,
                                         std::string& why) {
    claimed.clear();
    const ropemaze::ItemCollectionDataUser* waiting = FirstUnlocked();
    // Nothing to claim is a success with claimed left empty, so the driver looks again after the
    // next level.
    if (!waiting) return true;
    // Type and id are copied before any frame runs; the record is looked up afresh after the
    // advert instead of through this pointer.
    const CollectionItemType type = waiting->ItemType;
    const int id = waiting->ItemId;
    ropemaze::PopupEndGame* result = gm.popupEndGame.Get();
    ropemaze::UIPopupCollections* popup = gm.popupCollections.Get();
    if (!result || !popup) {
        why = "the level has no collections popup to claim in";
        return false;
    }

    // The outcome of this wait is not tested: an advert that stays up is left for the steps below
    // to fail on.
    finger_.Until([] { return !AdvertCloser::AdvertUp(); }, kAdvertSeconds);
    // The unlock panel of a win that completed an item covers the reward panel until its
    // no-thanks: the item is then left to claim in the collections, as here.
    auto shown = [](const engine::Button* b) { return b && b->Owner().ActiveInHierarchy(); };
    engine::Button* home = result->btn_home.Get();
    engine::Button* later = result->btn_UnlockNoThanks.Get();
    if (!finger_.Until([&] { return shown(home) || shown(later); }, kUnlockPanelSeconds)) {
        why = "neither the home button nor the unlock panel's no-thanks came";
        return false;
    }
    // No-thanks is tapped only when the unlock panel hides the home button; the wait after it
    // confirms that the reward panel is back.
    if (!shown(home) && !finger_.Tap(later, why)) return false;
    if (!finger_.Until([&] { return shown(home); }, 1)) {
        why = "the unlock panel never closed";
        return false;
    }
    engine::Button* open = result->btn_ItemCollections.Get();
    if (!finger_.Until([&] { return open && open->Owner().ActiveInHierarchy(); }, kButtonSeconds) ||
        !finger_.Tap(open, why))
        return false;
    if (!finger_.Until([&] { return popup->IsOpen(); }, 1)) {
        why = "the collections button opened nothing";
        return false;
    }
    if (popup->CurrentTab != type) {
        ropemaze::UIButtonItemCollectionTab* tab = nullptr;
        for (const auto& t : popup->tabs)
            if (t && t->ItemType == type) tab = t.Get();
        if (!finger_.Tap(tab, why)) return false;
    }
    // Items are placed by id: with 9 to a page, id 13 is on page 1, counted from 0, in cell 4.
    const int page = id / std::max(1, popup->countPerPage);
    while (popup->CurrentPage < page)
        if (!finger_.Tap(popup->btn_nextPage.Get(), why)) return false;
    while (popup->CurrentPage > page)
        if (!finger_.Tap(popup->btn_prevPage.Get(), why)) return false;
    ropemaze::UIButtonItemCollection* cell = popup->Cell(id % popup->countPerPage);
    // The cell is checked before the tap, since a layout that does not follow the ids would
    // otherwise spend the advert on another skin.
    if (!cell || !cell->Config() || cell->Config()->ItemId != id ||
        cell->status != CollectionItemStatus::Unlocked) {
        why = "the collections show another skin where the unlocked one goes";
        return false;
    }

    // The cell asks for a rewarded advert at once: wait until one is ready, as a player
    // waits for the advert badge.
    auto ready = [] {
        const ropemaze::AdsManager* ads = ropemaze::AdsManager::Instance();
        return ads && ads->IsRewardedReady();
    };
    if (!finger_.Until(ready, kReadySeconds)) {
        why = "no rewarded advert came to claim the skin with";
        return false;
    }
    if (!finger_.Tap(cell, why)) return false;
    // The advert must be seen up before its end is waited for; otherwise the second wait would
    // succeed at once, before the advert had appeared.
    if (!finger_.Until([] { return AdvertCloser::AdvertUp(); }, 1) ||
        !finger_.Until([] { return !AdvertCloser::AdvertUp(); }, kAdvertSeconds)) {
        why = "the claim's advert never showed or never closed";
        return false;
    }
    // Leaves the game a few frames to act on the closed advert before the profile is read.
    finger_.Wait(0.2f);
    const ropemaze::ItemCollectionDataUser* record =
        ropemaze::UserData::Instance().FindItem(type, id);
    // The claim must end with the skin equipped; one that is merely no longer locked does not
    // pass.
    if (!record || record->Status != CollectionItemStatus::Equipped) {
        why = "the skin watched for was not put on";
        return false;
    }
    // Set before the popup is closed, so a failure in closing still reports the skin, and the
    // driver, which goes by this name, does not claim a second one in the run.
    claimed = std::string(KindName(type)) + " " + cell->Config()->ItemName;
    if (!finger_.Tap(popup->btn_close.Get(), why)) return false;
    if (!finger_.Until([&] { return !popup->IsOpen(); }, 1)) {
        why = "the collections popup never closed";
        return false;
    }
    return true;
}

}  // namespace ropemaze_app
