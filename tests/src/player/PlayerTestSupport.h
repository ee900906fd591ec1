#pragma once
// A fresh engine with its own data folder, no live profile, and a collectible catalogue
// built in code, so each test decides exactly which items exist.

#include <memory>
#include <vector>

#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/player/UserData.h"
#include "tests/support/TestEngine.h"

namespace player_test {

class PlayerTest : public testing_support::EngineTest {
protected:
    PlayerTest() {
        ropemaze::UserData::DestroyInstance();
        ropemaze::GameResouces::Reset();
    }
    ~PlayerTest() override {
        ropemaze::UserData::DestroyInstance();
        ropemaze::GameResouces::Reset();
    }

    ropemaze::CollectionItemConfig& AddConfig(ropemaze::CollectionItemType type, int id,
                                              int unlockAtLevel, bool isDefault = false) {
        auto config = std::make_unique<ropemaze::CollectionItemConfig>();
        config->ItemType = type;
        config->ItemId = id;
        config->UnlockAtLevel = unlockAtLevel;
        config->IsDefaultItem = isDefault;
        configs_.push_back(std::move(config));
        return *configs_.back();
    }

    // Serves the configs added so far, per type, in the order they were added.
    void InstallCatalogue() {
        using ropemaze::CollectionItemType;
        for (auto type : {CollectionItemType::Character, CollectionItemType::CharacterItem,
                          CollectionItemType::Dog, CollectionItemType::Special}) {
            std::vector<ropemaze::CollectionItemConfig*> list;
            for (auto& c : configs_)
                if (c->ItemType == type) list.push_back(c.get());
            ropemaze::GameResouces::Instance().SetItemCollectionConfigs(type, std::move(list));
        }
    }

    // A small catalogue like the shipped one: a default character and dog, a second of each,
    // and character items at levels 2, 5 and 9.
    void InstallStandardCatalogue() {
        using ropemaze::CollectionItemType;
        AddConfig(CollectionItemType::Character, 0, 0, true);
        AddConfig(CollectionItemType::Character, 1, 3);
        AddConfig(CollectionItemType::CharacterItem, 0, 2);
        AddConfig(CollectionItemType::CharacterItem, 1, 5);
        AddConfig(CollectionItemType::CharacterItem, 2, 9);
        AddConfig(CollectionItemType::Dog, 0, 0, true);
        AddConfig(CollectionItemType::Dog, 1, 4);
        InstallCatalogue();
    }

private:
    std::vector<std::unique_ptr<ropemaze::CollectionItemConfig>> configs_;
};

}  // namespace player_test
