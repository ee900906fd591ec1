/*
 * Changes the player's profile in memory and asks for a save after each change. Collectibles are
 * records found by type and id, while their unlock levels and defaults come from the game's
 * catalogue. Changes to coins, to the equipped item or to a status set by id raise a static event
 * before the save is requested, so listeners run first and already see the new state. Finishing a
 * level asks for an immediate save; the other changes settle for one at the next frame.
 */
#include "src/player/UserData.h"

#include <algorithm>
#include <limits>

#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/player/UserDataCheck.h"

namespace ropemaze {

Event<int32_t, int32_t> UserData::OnGoldChange;
Event<> UserData::OnCollectionItemChange;

namespace {

// The balance saturates instead of wrapping round to a negative number of coins.
int32_t Saturate(int64_t v) {
    // Callers add in 64 bits, so the sum is still exact here: 2147483647 plus 1 arrives as
    // 2147483648 and leaves as 2147483647.
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

UserData UserData::CreateFresh() {
    UserData data;
    data.date_playFrom = DateTime::UtcNow();
    data.date_lastTimeIdleReward = DateTime::MinValue();
    data.settings_Music = true;
    data.settings_SFX = true;
    data.settings_vibrate = true;
    // One record is made for every catalogue item of these types, locked ones included, so that
    // later lookups by type and id find it. A default item starts with 1.0 and equipped, another
    // with 0.0 and locked.
    for (CollectionItemType type : {CollectionItemType::Character,
                                    CollectionItemType::CharacterItem, CollectionItemType::Dog}) {
        for (const CollectionItemConfig* config :
             GameResouces::Instance().GetItemCollectionConfigs(type)) {
            bool isDefault = config->IsDefaultItem;
            data.ItemCollections.emplace_back(
                config->ItemId, type, isDefault ? 1.0f : 0.0f,
                isDefault ? CollectionItemStatus::Equipped : CollectionItemStatus::Locked);
        }
    }
    // The character item with the lowest unlock level starts collecting progress at once.
    for (auto& item : data.ItemCollections) {
        if (item.ItemType != CollectionItemType::CharacterItem) continue;
        item.Status = CollectionItemStatus::Unlocking;
        break;
    }
    return data;
}

// The pointer goes into ItemCollections, so it must not be kept across anything that adds or drops
// records.
ItemCollectionDataUser* UserData::FindItem(CollectionItemType type, int32_t id) {
    for (auto& item : ItemCollections)
        if (item.ItemType == type && item.ItemId == id) return &item;
    return nullptr;
}

// Should two records of a type be equipped, the first one counts, the same one UserDataCheck
// leaves equipped.
const ItemCollectionDataUser* UserData::FindEquipped(CollectionItemType type) const {
    for (const auto& item : ItemCollections)
        if (item.ItemType == type && item.Status == CollectionItemStatus::Equipped) return &item;
    return nullptr;
}

const ItemCollectionDataUser* UserData::currentDog() const {
    return FindEquipped(CollectionItemType::Dog);
}

const ItemCollectionDataUser* UserData::currentCharacter() const {
    return FindEquipped(CollectionItemType::Character);
}

// Listeners get the balance after saturation, so the two values may differ by less than delta. The
// event is raised even when the balance stays the same.
int32_t UserData::IncreaseGold(int32_t delta) {
    int32_t before = currentGold;
    currentGold = Saturate(static_cast<int64_t>(currentGold) + delta);
    OnGoldChange.Raise(before, currentGold);
    Save(false);
    return currentGold;
}

bool UserData::TrySpend(int32_t gold) {
    // A price equal to the balance is accepted: 50 from 50 leaves 0. A refusal changes nothing,
    // raises no event and asks for no save.
    if (currentGold < gold) return false;
    int32_t before = currentGold;
    currentGold = Saturate(static_cast<int64_t>(currentGold) - gold);
    OnGoldChange.Raise(before, currentGold);
    Save(false);
    return true;
}

int32_t UserData::GetPlayedDay() const {
    int64_t elapsed = DateTime::UtcNow().ticks - date_playFrom.ticks;
    // Floor, not truncation: a creation time in the future gives -1, not 0.
    int64_t days = elapsed / DateTime::kTicksPerDay;
    // Division rounds towards zero, so a negative remainder needs one day less: a creation time 36
    // hours ahead divides to -1 and becomes -2, while 36 hours ago gives 1.
    if (elapsed % DateTime::kTicksPerDay < 0) --days;
    return static_cast<int32_t>(days);
}

// The result depends on the catalogue's order, as the last reached item and the first one ahead
// are taken. With non-default items at levels 5, 10 and 20 in that order, level 12 gives 10 and
// 20, and level 25 gives 20 and null.
UserData::ItemProgressPair UserData::CharacterItemInProgress(int32_t level) {
    const auto& configs =
        GameResouces::Instance().GetItemCollectionConfigs(CollectionItemType::CharacterItem);
    ItemProgressPair pair;
    for (const CollectionItemConfig* c : configs) {
        if (c->IsDefaultItem) continue;
        if (c->UnlockAtLevel <= level)
            pair.inProgress = c;
        else if (!pair.next)
            pair.next = c;
    }
    // Nothing is reached yet, so the first item ahead collects progress and the search for its
    // follower starts again: with items at 5, 10 and 20, level 2 gives 5 and 10.
    if (!pair.inProgress && pair.next) {
        pair.inProgress = pair.next;
        pair.next = nullptr;
        for (const CollectionItemConfig* c : configs) {
            if (c->UnlockAtLevel > pair.inProgress->UnlockAtLevel) {
                pair.next = c;
                break;
            }
        }
    }
    return pair;
}

// In a pair from CharacterItemInProgress the next item unlocks at a strictly higher level, so the
// gap is at least 1 and Step() never divides by zero. Items at 10 and 20 give a gap of 10 and a
// step of 0.1; the fallback of 5 gives 0.2.
int32_t UserData::ItemProgressPair::Gap() const {
    return inProgress && next ? next->UnlockAtLevel - inProgress->UnlockAtLevel : 5;
}

float UserData::ItemProgressPair::Step() const {
    return 1.0f / static_cast<float>(Gap());
}

void UserData::FinishCurrentLevel() {
    // Progress is earned only on the furthest level. Replaying level 3 with MaxLevel 10 skips this
    // block, moves CurrentLevel to 4 and leaves MaxLevel alone.
    if (MaxLevel == CurrentLevel) {
        const ItemProgressPair pair = CharacterItemInProgress(CurrentLevel);
        const CollectionItemConfig* inProgress = pair.inProgress;
        const CollectionItemConfig* next = pair.next;
        if (inProgress) {
            ItemCollectionDataUser* record =
                FindItem(CollectionItemType::CharacterItem, inProgress->ItemId);
            if (!record) {
                ItemCollectionDataUser created(*inProgress);
                created.Status = CollectionItemStatus::Unlocking;
                ItemCollections.push_back(created);
                // Adding a record may move the whole vector, so the pointer is taken from it
                // afterwards.
                record = &ItemCollections.back();
            }
            // The unlock call must stay before the test of next, because it is what adds the
            // progress: the other way round, the last item would never collect any.
            if (TryUnlockItemCollection(*record, pair.Step()) && next) {
                if (auto* nextRecord = FindItem(CollectionItemType::CharacterItem, next->ItemId))
                    nextRecord->Status = CollectionItemStatus::Unlocking;
            }
        }
    }
    // Past the last level any player could reach the count stops instead of wrapping round.
    CurrentLevel = std::min(CurrentLevel, UserDataCheck::kMaxLevel - 1) + 1;
    if (CurrentLevel > MaxLevel) MaxLevel = CurrentLevel;
    Save(true);
}

void UserData::EquipItemCollection(CollectionItemType itemType, int32_t itemId) {
    ItemCollectionDataUser* target = FindItem(itemType, itemId);
    // Unequipping the current item for a record that does not exist would leave the type
    // with nothing equipped, which the level and the save file both need.
    if (!target) return;
    // The old item is released before the target is equipped. In the opposite order this loop
    // could meet the target first and turn it back to owned; as it stands, equipping the item
    // already in use leaves it equipped.
    for (auto& item : ItemCollections) {
        if (item.ItemType == itemType && item.Status == CollectionItemStatus::Equipped) {
            item.Status = CollectionItemStatus::Owned;
            break;
        }
    }
    target->Status = CollectionItemStatus::Equipped;
    OnCollectionItemChange.Raise();
    Save(false);
}

void UserData::EquipItemCollection(const ItemCollectionDataUser& itemDataUser) {
    EquipItemCollection(itemDataUser.ItemType, itemDataUser.ItemId);
}

void UserData::SetItemCollectionStatusStatus(CollectionItemType iType, int32_t iId,
                                             CollectionItemStatus stt) {
    if (ItemCollectionDataUser* record = FindItem(iType, iId)) record->Status = stt;
    OnCollectionItemChange.Raise();
    Save(false);
}

void UserData::OwnItemCollection(CollectionItemType iType, int32_t iId) {
    SetItemCollectionStatusStatus(iType, iId, CollectionItemStatus::Owned);
}

// The argument only names the item by type and id, and the profile's own record is the one
// changed, so a copy may be passed. Without such a record the result is false.
bool UserData::TryUnlockItemCollection(const ItemCollectionDataUser& _itemDataUser, float append) {
    ItemCollectionDataUser* record = FindItem(_itemDataUser.ItemType, _itemDataUser.ItemId);
    bool unlocked = record && record->TryUnlock(append);
    Save(false);
    return unlocked;
}

}  // namespace ropemaze
