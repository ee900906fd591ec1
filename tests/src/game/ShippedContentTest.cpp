// The configuration the game ships with, read from the real resource catalogue.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"
#include "src/game/GameConfig.h"
#include "src/game/GameResouces.h"
#include "src/game/GameTypes.h"
#include "src/player/UserData.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze;

namespace {

class ShippedContentTest : public testing_support::EngineTest {
protected:
    ShippedContentTest() {
        RegisterGameTypes();
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        GameResouces::Reset();
    }
    ~ShippedContentTest() override { GameResouces::Reset(); }
};

TEST_F(ShippedContentTest, GameConfigLoadsWithEnoughLevels) {
    engine::LogCapture log;
    GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_GE(config->TotalLevelCount, 21) << "the substitute levels are the last 21";
    EXPECT_TRUE(config->OnValidateSFXList(&config->SFXList)) << config->ValidateSFXStrings;
    EXPECT_FALSE(log.Contains("error")) << "every path in the asset must name a file";
}

TEST_F(ShippedContentTest, CollectiblesAreNumberedInCatalogueOrderWithOneDefaultEach) {
    const struct {
        CollectionItemType type;
        size_t atLeast;
    } kinds[] = {{CollectionItemType::Character, 3},
                 {CollectionItemType::CharacterItem, 8},
                 {CollectionItemType::Dog, 4}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(std::string(EnumName(kind.type)));
        engine::LogCapture log;
        const auto& configs = GameResouces::Instance().GetItemCollectionConfigs(kind.type);
        EXPECT_FALSE(log.Contains("error"));
        ASSERT_GE(configs.size(), kind.atLeast);
        // Ids from 0 upwards in catalogue (file) order, whatever the sort by unlock level did.
        auto byPath = configs;
        std::sort(byPath.begin(), byPath.end(),
                  [](auto* a, auto* b) { return a->Path() < b->Path(); });
        int defaults = 0;
        for (size_t i = 0; i < byPath.size(); ++i) {
            const CollectionItemConfig* c = byPath[i];
            EXPECT_EQ(c->ItemId, static_cast<int>(i)) << c->Path();
            EXPECT_EQ(c->ItemType, kind.type) << c->Path();
            EXPECT_NE(c->spr_item.Get(), nullptr) << c->Path();
            if (kind.type == CollectionItemType::Dog) {
                EXPECT_NE(c->tex_DogTile.Get(), nullptr) << c->Path();
            }
            EXPECT_GE(c->UnlockAtLevel, 0);
            EXPECT_LT(c->UnlockAtLevel, 40) << "progress should be felt early";
            EXPECT_LT(c->UnlockRequireLevelIndex, 40);
            defaults += c->IsDefaultItem;
        }
        EXPECT_EQ(defaults, 1);
        EXPECT_EQ(configs.front()->UnlockAtLevel, 0) << "something is reached at level 0";
    }
}

// Forty furthest-level wins on a new profile: the first character item collects from the
// start, and every non-default character item is unlocked by the end.
TEST_F(ShippedContentTest, ProgressReachesEveryCharacterItemWithinFortyLevels) {
    UserData::DestroyInstance();
    UserData d = UserData::CreateFresh();
    ASSERT_NE(d.currentDog(), nullptr);
    ASSERT_NE(d.currentCharacter(), nullptr);
    const ItemCollectionDataUser* first = nullptr;
    for (const auto& item : d.ItemCollections)
        if (item.ItemType == CollectionItemType::CharacterItem && !first) first = &item;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Status, CollectionItemStatus::Unlocking);
    EXPECT_FALSE(GameResouces::Instance().GetCharacterItemConfig(first->ItemId)->IsDefaultItem)
        << "a default item first in the list would take the Unlocking mark and stall progress";

    for (int level = 0; level < 40; ++level) d.FinishCurrentLevel();
    UserData::WaitForSaves();
    for (const auto* c : GameResouces::Instance().GetItemCollectionConfigs(CollectionItemType::CharacterItem)) {
        if (c->IsDefaultItem) continue;
        EXPECT_EQ(d.FindItem(CollectionItemType::CharacterItem, c->ItemId)->Status,
                  CollectionItemStatus::Unlocked)
            << c->ItemName;
    }
    UserData::DestroyInstance();
}

}  // namespace
