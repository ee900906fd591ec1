#include "src/game/model/GameResouces.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "src/game/model/GameConfig.h"

namespace ropemaze {

namespace {

std::unique_ptr<GameResouces>& Slot() {
    static std::unique_ptr<GameResouces> instance;
    return instance;
}

void SortByUnlockLevel(std::vector<CollectionItemConfig*>& configs) {
    std::stable_sort(configs.begin(), configs.end(),
                     [](const CollectionItemConfig* a, const CollectionItemConfig* b) {
                         return a->UnlockAtLevel < b->UnlockAtLevel;
                     });
}

// Not held here: the catalogue keeps the layout while the scene that asked for it runs.
engine::Template* LoadLevel(int levelIndex) {
    return engine::Resources::Load<engine::Template>("LevelPrefabs/level " +
                                                     std::to_string(levelIndex));
}

}  // namespace

GameResouces& GameResouces::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<GameResouces>();
    return *slot;
}

void GameResouces::Reset() {
    Slot().reset();
}

engine::Template* GameResouces::GetLevelPrefab(int levelIndex, int& realIndex) {
    realIndex = levelIndex;
    if (engine::Template* layout = LoadLevel(levelIndex)) return layout;
    // Past the authored levels: one of the last 21, drawn again on every request.
    const GameConfig* config = GameConfig::Instance();
    int total = config ? config->TotalLevelCount : 0;
    if (total <= 0) return nullptr;
    // An authored level that is missing or refused is a content fault: another layout under
    // its number would be a different level that looks like the right one.
    if (levelIndex >= 0 && levelIndex < total) return nullptr;
    int first = std::max(0, total - 21);
    realIndex = engine::Random::Range(first, total);
    // The substitute must be an authored layout; a gap in the content must not send this
    // into endless recursion, so a missing substitute ends the search.
    return LoadLevel(realIndex);
}

engine::Template* GameResouces::GetTrapObject(int trapId) {
    if (auto it = loadedTrapPrefab.find(trapId); it != loadedTrapPrefab.end())
        return it->second.Get();
    engine::Template* trap =
        engine::Resources::Load<engine::Template>("TrapPrefabs/trap " + std::to_string(trapId));
    if (trap) loadedTrapPrefab.emplace(trapId, trap);
    return trap;
}

engine::Template* GameResouces::GetCoinPrefab() {
    if (!loadedCoinPrefab)
        loadedCoinPrefab = engine::Resources::Load<engine::Template>("CoinPrefab");
    return loadedCoinPrefab.Get();
}

engine::Template* GameResouces::GetMazeRunBossPrefab() {
    if (!loadedMazeRunBoss)
        loadedMazeRunBoss = engine::Resources::Load<engine::Template>("MazeRunBoss");
    return loadedMazeRunBoss.Get();
}

const std::vector<CollectionItemConfig*>& GameResouces::Keep(
    CollectionItemType itemType, std::vector<CollectionItemConfig*> configs) {
    SortByUnlockLevel(configs);
    ConfigList& list = loadedItemCollectionConfigs[itemType];
    list.held.assign(configs.begin(), configs.end());
    list.configs = std::move(configs);
    return list.configs;
}

const std::vector<CollectionItemConfig*>& GameResouces::GetItemCollectionConfigs(
    CollectionItemType itemType) {
    auto it = loadedItemCollectionConfigs.find(itemType);
    if (it != loadedItemCollectionConfigs.end()) return it->second.configs;
    std::string folder = "ItemCollectionConfigs/" + std::string(EnumName(itemType));
    return Keep(itemType, engine::Resources::LoadAll<CollectionItemConfig>(folder));
}

CollectionItemConfig* GameResouces::GetItemCollectionConfig(CollectionItemType iType, int id) {
    for (CollectionItemConfig* config : GetItemCollectionConfigs(iType))
        if (config->ItemId == id) return config;
    return nullptr;
}

CollectionItemConfig* GameResouces::GetLastReachedConfig(CollectionItemType iType, int level) {
    CollectionItemConfig* found = nullptr;
    for (CollectionItemConfig* config : GetItemCollectionConfigs(iType))
        if (config && config->UnlockAtLevel <= level) found = config;
    return found;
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
    Keep(itemType, std::move(configs));
}

}  // namespace ropemaze
