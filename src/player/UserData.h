#pragma once
// The player profile: level progress, coins, the sound and haptics switches, the state of
// every collectible, the coins already picked up per level and the tutorials seen. One live
// profile per process, reached through Instance(); it is loaded or created at start-up and
// written to "user_data.zorvo" in the persistent data folder. Everything runs on the main
// thread; saves are serialised here and written by a background worker.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/Event.h"
#include "src/game/model/GameEnums.h"
#include "src/game/model/LevelSavedUserData.h"
#include "src/player/DateTime.h"
#include "src/player/ItemCollectionDataUser.h"

namespace ropemaze {

class CollectionItemConfig;
class UserDataAutoSave;

class UserData {
public:
    // Persisted fields, in the order the save file writes them. The initial values are the
    // "empty" ones a file without the member gives; CreateFresh() sets a new player's values.
    std::optional<std::string> UserId;
    int32_t MaxLevel = 0;      // furthest level index the player may choose
    int32_t CurrentLevel = 0;  // level index played next
    DateTime date_playFrom;    // when the profile was created (UTC)
    DateTime date_lastTimeIdleReward;
    int32_t currentIdleReward = 0;
    int32_t activatedTrapCount = 0;
    bool settings_Music = false;
    bool settings_SFX = false;
    bool settings_vibrate = false;
    int32_t currentGold = 0;  // change through IncreaseGold and TrySpend only
    int32_t currentAdTicket = 0;
    int32_t totalKilled = 0;
    bool noAd = false;
    std::vector<ItemCollectionDataUser> ItemCollections;
    std::vector<LevelSavedUserData> LevelUserData;
    std::vector<int32_t> TutorialLevelIndexPlayed;

    // Raised with the balance before and after each change.
    static Event<int32_t, int32_t> OnGoldChange;
    // Raised after a collectible's status was set or an item equipped.
    static Event<> OnCollectionItemChange;

    // The live profile, created (loaded or fresh) on first use.
    static UserData& Instance() { return *GetInstance(); }
    static bool HasInstance();
    // Creates the live profile if needed: loads it, starts the per-frame auto-save and saves.
    static UserData* GetInstance();
    // Reads the save file, or builds a new player's profile and saves it. A file that cannot
    // be read is moved aside (kept, never overwritten) and a new profile is started.
    static UserData Load();
    // A new player's profile from the collectible catalogue (not saved).
    static UserData CreateFresh();
    // "<persistent data folder>/user_data.zorvo", fixed when first asked for.
    static const std::filesystem::path& SavePath();
    // Ends the live profile after its saves are on disk. For tests and tools only.
    static void DestroyInstance();
    // Blocks until every save requested so far is on disk (also run at process exit).
    static void WaitForSaves();

    // true: the profile's text is taken now and written in the background; false: one save
    // at the next frame, however many are requested before it.
    void Save(bool instantly);
    // Writes the file now (after any saves already queued) and returns when it is on disk.
    void SaveToFile();

    // The equipped dog and character records, or null when none is equipped.
    const ItemCollectionDataUser* currentDog() const;
    const ItemCollectionDataUser* currentCharacter() const;

    // Adds delta (negative spends) and returns the new balance.
    int32_t IncreaseGold(int32_t delta);
    bool TrySpend(int32_t gold);
    // Whole days since the profile was created.
    int32_t GetPlayedDay() const;
    // The character item that collects progress when `level` is completed on the furthest
    // level (the last non-default one reached, or else the first one ahead) and the item after
    // it; both null without a non-default character item. Step() is the progress one
    // completion adds: 1 over Gap(), the levels between the two, or 5 after the last item.
    struct ItemProgressPair {
        const CollectionItemConfig* inProgress = nullptr;
        const CollectionItemConfig* next = nullptr;
        int32_t Gap() const;
        float Step() const;
    };
    static ItemProgressPair CharacterItemInProgress(int32_t level);
    // Completes the current level: advances character-item progress when it is the furthest
    // level, moves to the next level and saves at once.
    void FinishCurrentLevel();
    void EquipItemCollection(CollectionItemType itemType, int32_t itemId);
    void EquipItemCollection(const ItemCollectionDataUser& itemDataUser);
    void SetItemCollectionStatusStatus(CollectionItemType iType, int32_t iId,
                                       CollectionItemStatus stt);
    void OwnItemCollection(CollectionItemType iType, int32_t iId);
    bool TryUnlockItemCollection(const ItemCollectionDataUser& _itemDataUser, float append);

    ItemCollectionDataUser* FindItem(CollectionItemType type, int32_t id);
    const ItemCollectionDataUser* FindEquipped(CollectionItemType type) const;

private:
    static void EnsureAutoSave();
};

}  // namespace ropemaze
