#pragma once
// The game's catalogue of loaded content: level layouts, traps, the coin, the maze-runner
// goal and the collectible configurations. Traps, the coin, the goal and the collectibles are
// shared by every level: they are loaded once and held here for the life of the process, so
// screens may keep pointers to the collectibles. A level's layout is not held: the resource
// catalogue keeps it while its scene runs and frees it after the scene changes.

#include <map>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Template.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameEnums.h"

namespace ropemaze {

class GameResouces {
public:
    static GameResouces& Instance();
    // Forgets every cached entry. Only for tests and tools that switch the resource root
    // (which empties the resource catalogue the entries point into).
    static void Reset();

    // The layout of a level: "LevelPrefabs/level <levelIndex>", or, past the authored levels,
    // one of the last 21 layouts drawn at random on every call (never cached under the
    // missing index). `realIndex` receives the index of the layout returned. Null only when
    // the catalogue has no layouts to substitute.
    engine::Template* GetLevelPrefab(int levelIndex, int& realIndex);
    engine::Template* GetTrapObject(int trapId);  // "TrapPrefabs/trap <trapId>"
    engine::Template* GetCoinPrefab();            // "CoinPrefab"
    engine::Template* GetMazeRunBossPrefab();     // "MazeRunBoss", the maze-runner goal

    // Every config under "ItemCollectionConfigs/<type name>", stably sorted by UnlockAtLevel;
    // cached per type. The list itself is shared: callers must not change it.
    const std::vector<CollectionItemConfig*>& GetItemCollectionConfigs(CollectionItemType itemType);
    // First config of that type with that id, or null.
    CollectionItemConfig* GetItemCollectionConfig(CollectionItemType iType, int id);
    CollectionItemConfig* GetCharacterConfig(int itemId);
    CollectionItemConfig* GetCharacterItemConfig(int itemId);
    CollectionItemConfig* GetDogConfig(int itemId);
    // The config of that type with the highest UnlockAtLevel that `level` has reached (the
    // last such in catalogue order), or null: the character a level shows follows progress.
    CollectionItemConfig* GetLastReachedConfig(CollectionItemType iType, int level);

    // Serves `configs` (sorted here like loaded ones) for `itemType` instead of the catalogue;
    // for tools and tests that build a catalogue in code. The caller keeps them alive.
    void SetItemCollectionConfigs(CollectionItemType itemType,
                                  std::vector<CollectionItemConfig*> configs);

private:
    struct ConfigList {
        std::vector<CollectionItemConfig*> configs;
        std::vector<engine::AssetRef<CollectionItemConfig>> held;
    };
    const std::vector<CollectionItemConfig*>& Keep(CollectionItemType itemType,
                                                   std::vector<CollectionItemConfig*> configs);

    std::map<CollectionItemType, ConfigList> loadedItemCollectionConfigs;
    std::map<int, engine::AssetRef<engine::Template>> loadedTrapPrefab;
    engine::AssetRef<engine::Template> loadedCoinPrefab;
    engine::AssetRef<engine::Template> loadedMazeRunBoss;
};

}  // namespace ropemaze
