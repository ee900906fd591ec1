/*
 * Serves collectible configs by type and id from one lazily created object that caches a list per
 * item type. The first request for a type loads its folder, sorts the result and stores it; later
 * requests get the stored list. The id lookups go through the same path, so any of them can
 * trigger the load. SetItemCollectionConfigs fills the same cache with a given list instead.
 */
#include "src/game/GameResouces.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Resources.h"

namespace ropemaze {

namespace {

std::unique_ptr<GameResouces>& Slot() {
    static std::unique_ptr<GameResouces> instance;
    return instance;
}

void SortByUnlockLevel(std::vector<CollectionItemConfig*>& configs) {
    // Stable, so configs with equal UnlockAtLevel keep the order they came in.
    std::stable_sort(configs.begin(), configs.end(),
                     [](const CollectionItemConfig* a, const CollectionItemConfig* b) {
                         return a->UnlockAtLevel < b->UnlockAtLevel;
                     });
}

}  // namespace

GameResouces& GameResouces::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<GameResouces>();
    return *slot;
}

void GameResouces::Reset() { Slot().reset(); }

const std::vector<CollectionItemConfig*>& GameResouces::GetItemCollectionConfigs(
    CollectionItemType itemType) {
    auto it = loadedItemCollectionConfigs.find(itemType);
    // An empty list counts as loaded too, so a folder that gave nothing is not read again.
    if (it != loadedItemCollectionConfigs.end()) return it->second;
    std::string folder = "ItemCollectionConfigs/" + std::string(EnumName(itemType));
    std::vector<CollectionItemConfig*> configs =
        engine::Resources::LoadAll<CollectionItemConfig>(folder);
    SortByUnlockLevel(configs);
    return loadedItemCollectionConfigs.emplace(itemType, std::move(configs)).first->second;
}

CollectionItemConfig* GameResouces::GetItemCollectionConfig(CollectionItemType iType, int id) {
    // The list is sorted, so on a duplicate ItemId the one with the lowest unlock level wins.
    for (CollectionItemConfig* config : GetItemCollectionConfigs(iType))
        if (config->ItemId == id) return config;
    return nullptr;
}

CollectionItemConfig* GameResouces::GetCharacterConfig(int itemId) {
    return GetItemCollectionConfig(CollectionItemType::Character, itemId);
}

CollectionItemConfig* GameResouces::GetCharacterItemConfig(int itemId) {
    return GetItemCollectionConfig(CollectionItemType::CharacterItem, itemId);
}

CollectionItemConfig* GameResouces::GetDogConfig(int itemId) {
    return GetItemCollectionConfig(CollectionItemType::Dog, itemId);
}

void GameResouces::SetItemCollectionConfigs(CollectionItemType itemType,
                                            std::vector<CollectionItemConfig*> configs) {
    SortByUnlockLevel(configs);
    // Assignment replaces a list already cached; emplace would keep the old one.
    loadedItemCollectionConfigs[itemType] = std::move(configs);
}

}  // namespace ropemaze
