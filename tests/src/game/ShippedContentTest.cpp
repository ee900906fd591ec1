// The configuration the game ships with, read from the real resource catalogue.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTypes.h"
#include "src/game/CharacterPositionSetup.h"
#include "src/game/GameConfig.h"
#include "src/game/GameResouces.h"
#include "src/game/GameTypes.h"
#include "src/maze/LevelCheck.h"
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

// The level loader takes the first setup whose side matches the layout's, and the level
// check assumes the dog waits one cell outside the opening with the setup's room beside it:
// the shipped setups must agree with both.
TEST_F(ShippedContentTest, EveryEntrySideHasASetupThatTheLevelCheckAgreesWith) {
    GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    const float breadth = LevelCheckOptions{}.setupBreadth;
    const struct {
        CellWallOpen side;
        engine::Vector3 outward;
    } sides[] = {{CellWallOpen::Center, {0, 0, 0}},
                 {CellWallOpen::Left, {-1, 0, 0}},
                 {CellWallOpen::Right, {1, 0, 0}},
                 {CellWallOpen::Up, {0, 1, 0}},
                 {CellWallOpen::Down, {0, -1, 0}}};
    for (const auto& s : sides) {
        SCOPED_TRACE(std::string(EnumName(s.side)));
        CharacterPositionSetup* setup = nullptr;
        for (const auto& ref : config->PositionSetups) {
            ASSERT_NE(ref.Get(), nullptr) << "a setup path names no template";
            engine::SceneObject* copy = engine::Instantiate(*ref.Get());
            ASSERT_NE(copy, nullptr);
            auto* candidate = copy->GetComponent<CharacterPositionSetup>();
            ASSERT_NE(candidate, nullptr);
            if (candidate->EnterFrom == s.side) {
                setup = candidate;
                break;
            }
        }
        ASSERT_NE(setup, nullptr) << "no setup for this side";
        const engine::Vector3 start{3.5f, -2.5f, 0};
        setup->GetTransform().SetPosition(start);
        EXPECT_LT(engine::Vector3::Distance(setup->DogPosition(), start + s.outward), 1e-5f);
        EXPECT_NE(setup->tr_charPos.Get(), nullptr);
        const float along = s.outward.x != 0 ? setup->WidthAppend : setup->HeightAppend;
        const float across = s.outward.x != 0 ? setup->HeightAppend : setup->WidthAppend;
        if (s.side != CellWallOpen::Center) {
            EXPECT_GE(along, breadth);
        }
        EXPECT_EQ(across, 0.0f) << "room is taken only on the entry side";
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
