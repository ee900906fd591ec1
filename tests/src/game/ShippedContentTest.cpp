// The configuration the game ships with, read from the real resource catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTypes.h"
#include "src/game/GameTypes.h"
#include "src/game/model/CharacterPositionSetup.h"
#include "src/game/model/GameConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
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
    } kinds[] = {{CollectionItemType::Character, 8},
                 {CollectionItemType::CharacterItem, 20},
                 {CollectionItemType::Dog, 8}};
    const GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    const int levels = config->TotalLevelCount;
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
            // Every skin is reached within the shipped levels.
            EXPECT_LT(c->UnlockAtLevel, levels) << c->Path();
            EXPECT_LT(c->UnlockRequireLevelIndex, levels) << c->Path();
            defaults += c->IsDefaultItem;
        }
        EXPECT_EQ(defaults, 1);
        EXPECT_EQ(configs.front()->UnlockAtLevel, 0) << "something is reached at level 0";
        // The configs come sorted by unlock level: the first one to earn comes early.
        EXPECT_LT(configs.at(1)->UnlockAtLevel, 10) << "progress should be felt early";
    }
}

// Where the dog's mouth (the hand's start) and collar (the rope's end) fall for one dog
// standing at a setup's place, in the setup's frame: `along` outward through the opening
// from the start cell's centre (the opening's line is at 0.5), `across` sideways from the
// cell's centre line.
struct MouthInFrame {
    float handAlong, handAcross;
    engine::Vector3 hand, anchor;
};

MouthInFrame PlaceDog(const engine::Template& dogTemplate, const CharacterPositionSetup& setup,
                      engine::Vector3 start, engine::Vector3 outward) {
    engine::SceneObject* dog = engine::Instantiate(dogTemplate);
    auto* figure = dog ? dog->GetComponent<MazeRunnerDogPrefab>() : nullptr;
    MouthInFrame m{};
    if (!figure || !figure->tr_MouthHand || !figure->tr_MouthAppend) return m;
    dog->GetTransform().SetPosition(setup.DogPosition());
    dog->GetTransform().SetLocalScale(setup.tr_dogPos.Get()->GetTransform().LocalScale());
    m.hand = figure->tr_MouthHand.Get()->GetTransform().Position();
    m.anchor = figure->tr_MouthAppend.Get()->GetTransform().Position();
    const engine::Vector3 d = m.hand - start;
    m.handAlong = d.x * outward.x + d.y * outward.y;
    m.handAcross = d.x * outward.y - d.y * outward.x;
    dog->Destroy();
    return m;
}

// The level loader takes the first setup whose side matches the layout's; the level check
// estimates where the dog stands and that the setup's room lies beside the maze; and the hand
// must start in the opening's corridor on the entrance cell's centre line, clear of the wall
// ends, with the head's last stretch home (mouth to collar) never crossing into the cells
// beside the opening, whichever dog is worn.
TEST_F(ShippedContentTest, EveryEntrySideHasASetupThatTheLevelCheckAgreesWith) {
    GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    const float breadth = LevelCheckOptions{}.setupBreadth;
    const float handRadius = 0.1f;  // the hand's collider
    const auto& dogs = GameResouces::Instance().GetItemCollectionConfigs(CollectionItemType::Dog);
    ASSERT_FALSE(dogs.empty());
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
        ASSERT_NE(setup->tr_dogPos.Get(), nullptr);
        EXPECT_NE(setup->tr_charPos.Get(), nullptr);
        const float along = s.outward.x != 0 ? setup->WidthAppend : setup->HeightAppend;
        const float across = s.outward.x != 0 ? setup->HeightAppend : setup->WidthAppend;
        EXPECT_EQ(across, 0.0f) << "room is taken only on the entry side";
        EXPECT_LT(
            engine::Vector3::Distance(setup->DogPosition(), start + ShippedHandPose(s.side).dog),
            1e-5f)
            << "the level check looks for the dog elsewhere";
        if (s.side == CellWallOpen::Center) continue;
        EXPECT_GE(along, breadth);

        for (const CollectionItemConfig* dogConfig : dogs) {
            SCOPED_TRACE(dogConfig->Path());
            ASSERT_NE(dogConfig->prefabMazeRunner.Get(), nullptr);
            const MouthInFrame m =
                PlaceDog(*dogConfig->prefabMazeRunner.Get(), *setup, start, s.outward);
            EXPECT_NEAR(m.handAcross, 0.0f, 1e-4f)
                << "the hand starts off the entrance's centre line";
            EXPECT_GT(m.handAlong, -0.5f + handRadius) << "the hand starts against the back wall";
            EXPECT_LE(m.handAlong, 1.5f + 1e-4f)
                << "the hand starts more than a cell out from the opening";
            // Every point of the head's last stretch home is beyond the outer wall's line or
            // inside the entrance cell's own corridor, never in a neighbouring cell.
            for (int i = 0; i <= 32; ++i) {
                const engine::Vector3 p =
                    m.hand + (m.anchor - m.hand) * (static_cast<float>(i) / 32) - start;
                const float a = p.x * s.outward.x + p.y * s.outward.y;
                const float c = p.x * s.outward.y - p.y * s.outward.x;
                EXPECT_TRUE(a > 0.5f || std::fabs(c) < 0.5f - handRadius)
                    << "mouth to collar passes beside the opening at " << a << ", " << c;
            }
        }
    }
}

// A win on each shipped level in turn on a new profile: the first character item collects
// from the start, and every non-default character item is unlocked by the end.
TEST_F(ShippedContentTest, ProgressReachesEveryCharacterItemWithinTheShippedLevels) {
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

    const GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    for (int level = 0; level < config->TotalLevelCount; ++level) d.FinishCurrentLevel();
    UserData::WaitForSaves();
    for (const auto* c :
         GameResouces::Instance().GetItemCollectionConfigs(CollectionItemType::CharacterItem)) {
        if (c->IsDefaultItem) continue;
        EXPECT_EQ(d.FindItem(CollectionItemType::CharacterItem, c->ItemId)->Status,
                  CollectionItemStatus::Unlocked)
            << c->ItemName;
    }
    UserData::DestroyInstance();
}

}  // namespace
