// What the level does when the hand touches coins and traps and brings items back, and how
// the level ends, in the real game scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/ObjectCoin.h"
#include "src/game/ObjectTrap.h"
#include "src/game/model/AnimationHash.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/rope/Box.h"
#include "src/ui/PopupEndGame.h"
#include "src/ui/UIPopupUnlock.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using game_test::GameSceneTest;

namespace {

class GameEventsTest : public GameSceneTest {
protected:
    ObjectCoin& FirstCoin(GameManager& gm) {
        return *gm.go_coins.at(0)->GetComponent<ObjectCoin>();
    }
    ObjectTrap& FirstTrap(GameManager& gm) {
        return *gm.go_traps.at(0)->GetComponent<ObjectTrap>();
    }

    // The hand has taken `item` and carries it (as it does from the touch until it is back).
    void Carry(HandDrag& hand, engine::SceneObject& item) {
        hand.go_grabbedItem = &item;
        hand.hander = item.GetComponent<Box>();
    }
};

TEST_F(GameEventsTest, AnEmptyHandPassesCoinsAndTrapsThatLaterCountWhileCarrying) {
    GameManager& gm = Load(4);  // a find-item level with a trap and coins
    UntilPlaying(gm);
    HandDrag& hand = Hand(gm);
    ObjectCoin& coin = FirstCoin(gm);
    ObjectTrap& trap = FirstTrap(gm);
    const int gold = Profile().currentGold;

    coin.OntriggerHand(&hand);
    trap.OntriggerHand(&hand);
    coin.OntriggerHand(nullptr);
    EXPECT_FALSE(coin.triggered);
    EXPECT_FALSE(trap.triggered);
    EXPECT_EQ(Profile().currentGold, gold);
    EXPECT_FALSE(gm.IsEnding());

    Carry(hand, *gm.go_ItemToFind.at(0));
    coin.OntriggerHand(&hand);
    EXPECT_TRUE(coin.triggered);
    EXPECT_EQ(Profile().currentGold, gold + coin.CoinReward);
    trap.OntriggerHand(&hand);
    EXPECT_TRUE(trap.triggered);
    EXPECT_TRUE(gm.IsEnding());
    EXPECT_FALSE(gm.isWin);
    EXPECT_TRUE(hand.disabled) << "the hand never moves again after a trap";
    // The caught head stays the dog's head, with its sad look; no glove shows in its place.
    ASSERT_TRUE(gm.mouth);
    EXPECT_TRUE(gm.mouth->Owner().ActiveInHierarchy());
    EXPECT_TRUE(gm.mouth->anim->IsInState(AnimationHash::StateLose));
    EXPECT_FALSE(hand.srHand->Enabled());

    Frames(110);  // the result comes two seconds after the outcome
    EXPECT_EQ(gm.State, GameState::Playing);
    Frames(15);
    EXPECT_EQ(gm.State, GameState::End);
    ASSERT_TRUE(gm.popupEndGame);
    EXPECT_TRUE(gm.popupEndGame->IsShown());
    EXPECT_FALSE(gm.popupEndGame->gameWin);
    EXPECT_EQ(Profile().CurrentLevel, 4) << "a loss does not advance";
    EXPECT_TRUE(Sent("lose_level", 4));
}

TEST_F(GameEventsTest, ACoinWorthFiveOnOneHundredTwentyCountsUpAndIsSaved) {
    GameManager& gm = Load(0);
    Profile().IncreaseGold(120 - Profile().currentGold);
    UntilPlaying(gm);
    gm.txt_currentGold->SetText("120");
    HandDrag& hand = Hand(gm);
    ObjectCoin& coin = FirstCoin(gm);
    coin.CoinReward = 5;
    Carry(hand, *gm.go_ItemToFind.at(0));

    coin.OntriggerHand(&hand);
    coin.OntriggerHand(&hand);  // the same coin touched again in the same frame
    EXPECT_EQ(Profile().currentGold, 125) << "the profile has the coins at once";
    EXPECT_EQ(gm.currentSavedUserData()->collectedMap, std::vector<int32_t>{1});
    ASSERT_TRUE(gm.coins.has_value());
    EXPECT_FALSE((*gm.coins)[0]);
    // The label waits for the flying coin, then counts up over one second.
    Frames(20);
    EXPECT_EQ(gm.txt_currentGold->GetText(), "120");
    std::vector<std::string> shown;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string& t = gm.txt_currentGold->GetText();
            if (shown.empty() || shown.back() != t) shown.push_back(t);
            return t == "125";
        },
        5.0f));
    EXPECT_EQ(shown, (std::vector<std::string>{"120", "121", "122", "123", "124", "125"}));
    Frame();
    EXPECT_TRUE(gm.go_coins.at(0).Get() == nullptr) << "the coin object is gone";

    // The saved profile has the coin map too.
    UserData::Instance().SaveToFile();
    UserData reloaded = UserData::Load();
    const auto it = std::find_if(reloaded.LevelUserData.begin(), reloaded.LevelUserData.end(),
                                 [](const LevelSavedUserData& r) { return r.LevelIndex == 0; });
    ASSERT_NE(it, reloaded.LevelUserData.end());
    EXPECT_EQ(it->collectedMap, std::vector<int32_t>{1});
}

TEST_F(GameEventsTest, ACoinAtTheTopOfTheBalanceCountsUpToTheLimitNotPastIt) {
    GameManager& gm = Load(0);
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    Profile().IncreaseGold(kTop - 2 - Profile().currentGold);
    UntilPlaying(gm);
    HandDrag& hand = Hand(gm);
    ObjectCoin& coin = FirstCoin(gm);
    coin.CoinReward = 5;
    Carry(hand, *gm.go_ItemToFind.at(0));

    coin.OntriggerHand(&hand);
    EXPECT_EQ(Profile().currentGold, kTop) << "the balance stops at its limit";
    std::string last;
    ASSERT_TRUE(RunUntil(
        [&] {
            last = gm.txt_currentGold->GetText();
            return last.find("647") != std::string::npos;
        },
        5.0f))
        << "the counter ends on the balance, shown as: " << last;
    Frames(60);
    EXPECT_EQ(gm.txt_currentGold->GetText().find('-'), std::string::npos)
        << "the counter must not wrap round to a negative number";
}

// The item taken rides in the dog's mouth, drawn over the head, without the glow it has in
// the maze.
TEST_F(GameEventsTest, TheTakenItemRidesInTheMouthOverTheHead) {
    GameManager& gm = Load(0);
    UntilPlaying(gm);
    HandDrag& hand = Hand(gm);
    engine::SceneObject& item = *gm.go_ItemToFind.at(0);
    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    Grab(gm);
    DragThrough({layout.StartPos});  // a rope long enough for the way home to take a while
    DragThrough(Route(gm, layout.StartPos, item.GetTransform().Position()), 4.0f, 0);
    ASSERT_TRUE(hand.IsMoveBack()) << "the head took the item";
    Frames(20);
    ASSERT_TRUE(hand.IsMoveBack()) << "still on the way home";
    ASSERT_TRUE(gm.mouth && gm.mouth->tr_MouthHand);
    const engine::Vector3 mouth = gm.mouth->tr_MouthHand->GetTransform().Position();
    // It glides after the moving mouth, so it trails it a little.
    const engine::Vector3 at = item.GetTransform().Position();
    EXPECT_LT(engine::Vector3::Distance(at, mouth), 0.25f);
    EXPECT_LT(engine::Vector3::Distance(at, mouth),
              engine::Vector3::Distance(at, hand.GetTransform().Position()))
        << "in the mouth, not at the neck";
    auto* look = item.GetComponentInChildren<engine::Figure>();
    EXPECT_GT(look->sortingOrder, gm.mouth->Skeleton->sortingOrder);
    EXPECT_TRUE(item.GetComponentInChildren<engine::Animator>()->IsInState(AnimationHash::StateRun))
        << "its carried look, without the glow";
}

// A trap only counts while the dog carries something, and shows it: it pulses red then.
TEST_F(GameEventsTest, TrapsWarnWhileTheDogCarriesAnItem) {
    GameManager& gm = Load(4);
    UntilPlaying(gm);
    HandDrag& hand = Hand(gm);
    ObjectTrap& trap = FirstTrap(gm);
    engine::Figure* look = trap.anim_Trap->figure.Get();
    ASSERT_NE(look, nullptr);
    Frames(2);
    EXPECT_FALSE(trap.Armed());
    EXPECT_EQ(look->color.g, 1.0f) << "an empty head passes safely: no warning";

    Carry(hand, *gm.go_ItemToFind.at(0));
    Frames(1);
    EXPECT_TRUE(trap.Armed());
    EXPECT_LT(look->color.g, 0.5f) << "the warning starts at full red";
    float palest = 0;
    for (int i = 0; i < 30; ++i) {
        Frame();
        palest = std::max(palest, look->color.g);
    }
    EXPECT_GT(palest, 0.9f) << "and pulses";

    hand.go_grabbedItem = nullptr;
    hand.hander = nullptr;
    Frames(1);
    EXPECT_EQ(look->color.g, 1.0f) << "delivered: the warning stops";
}

// The counter keeps one form, with separators, from the level's start through every count.
TEST_F(GameEventsTest, TheCoinCounterShowsSeparatorsAtRestAndWhileCounting) {
    Profile().IncreaseGold(1600 - Profile().currentGold);
    GameManager& gm = Load(0);
    EXPECT_EQ(gm.txt_currentGold->GetText(), "1,600");
    UntilPlaying(gm);
    HandDrag& hand = Hand(gm);
    ObjectCoin& coin = FirstCoin(gm);
    coin.CoinReward = 30;
    Carry(hand, *gm.go_ItemToFind.at(0));
    coin.OntriggerHand(&hand);
    std::vector<std::string> shown;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string& t = gm.txt_currentGold->GetText();
            if (shown.empty() || shown.back() != t) shown.push_back(t);
            return t == "1,630";
        },
        5.0f));
    EXPECT_GT(shown.size(), 3u) << "it counts up rather than jumping";
    for (const std::string& t : shown) EXPECT_EQ(t.substr(0, 2), "1,") << t;
}

TEST_F(GameEventsTest, TwoItemsToFindEndTheLevelOnlyWhenBothAreBack) {
    GameManager& gm = Load(20);  // two items to find
    ASSERT_EQ(gm.go_ItemToFind.size(), 2u);
    Profile().settings_vibrate = true;
    UntilPlaying(gm);
    const int gold = Profile().currentGold;
    engine::SceneObject* first = gm.go_ItemToFind[0].Get();
    engine::SceneObject* second = gm.go_ItemToFind[1].Get();
    const engine::Ref<engine::SceneObject> firstRef(first);  // reads as empty once destroyed

    gm.OnHandMoveBack(nullptr);  // came back empty-handed: nothing happens
    EXPECT_EQ(gm.go_ItemToFind.size(), 2u);

    sdk::haptics::Haptics::ClearRecord();
    gm.OnHandMoveBack(first);
    EXPECT_EQ(gm.go_ItemToFind.size(), 1u);
    EXPECT_FALSE(gm.IsEnding());
    EXPECT_TRUE(Vibrated(sdk::haptics::Preset::Success));
    Frame();
    EXPECT_FALSE(gm.go_ItemToFind.empty());
    EXPECT_EQ(firstRef.Get(), nullptr) << "destroyed";

    gm.OnHandMoveBack(second);
    EXPECT_TRUE(gm.go_ItemToFind.empty());
    EXPECT_TRUE(gm.IsEnding());
    EXPECT_FALSE(Hand(gm).Owner().ActiveSelf()) << "the hand leaves with the last item";
    EXPECT_FALSE(gm.mouth->Owner().ActiveInHierarchy());

    Frames(125);
    EXPECT_EQ(gm.State, GameState::End);
    EXPECT_TRUE(gm.popupEndGame->IsShown());
    EXPECT_TRUE(gm.popupEndGame->gameWin);
    EXPECT_EQ(gm.coinReward, 10);
    EXPECT_EQ(Profile().currentGold, gold + 10) << "a win pays the level's reward";
    EXPECT_EQ(Profile().CurrentLevel, 21) << "and moves on";
    EXPECT_TRUE(Sent("win_level", 20));
}

TEST_F(GameEventsTest, ATrapAfterTheLastDeliveryLeavesTheWin) {
    GameManager& gm = Load(4);
    UntilPlaying(gm);
    HandDrag& hand = Hand(gm);
    engine::SceneObject* coinObject = gm.go_coins.at(0).Get();
    gm.OnHandMoveBack(gm.go_ItemToFind.at(0).Get());
    ASSERT_TRUE(gm.IsEnding());
    Frames(30);

    // Before the result the hand, carrying a coin, meets the trap: the trap still springs.
    hand.go_grabbedItem = coinObject;
    ObjectTrap& trap = FirstTrap(gm);
    trap.OntriggerHand(&hand);
    EXPECT_TRUE(trap.triggered);
    EXPECT_FALSE(gm.isWin);

    Frames(200);
    EXPECT_EQ(gm.State, GameState::End);
    EXPECT_TRUE(gm.popupEndGame->gameWin) << "the first outcome counts";
    EXPECT_EQ(Profile().CurrentLevel, 5);
    EXPECT_TRUE(Sent("win_level", 4));
    EXPECT_FALSE(Sent("lose_level", 4));
}

TEST_F(GameEventsTest, TheLevelsUnlockOfferIsMadeOnALossToo) {
    // Find the first level at which a dog becomes due, and lose it.
    const auto& dogs = GameResouces::Instance().GetItemCollectionConfigs(CollectionItemType::Dog);
    const CollectionItemConfig* due = nullptr;
    for (const auto* c : dogs)
        if (!c->IsDefaultItem) {
            due = c;
            break;
        }
    ASSERT_NE(due, nullptr);
    GameManager& gm = Load(due->UnlockRequireLevelIndex);
    ASSERT_EQ(Profile().FindItem(CollectionItemType::Dog, due->ItemId)->Status,
              CollectionItemStatus::Locked);
    UntilPlaying(gm);
    gm.go_hand->DisableControl();
    gm.OnTriggerTrap(nullptr);
    Frames(130);
    EXPECT_EQ(gm.State, GameState::End);
    EXPECT_EQ(Profile().FindItem(CollectionItemType::Dog, due->ItemId)->Status,
              CollectionItemStatus::Unlocked);
    ASSERT_TRUE(gm.popupUnlock->IsOpen()) << "the new dog is offered first";
    EXPECT_EQ(gm.popupUnlock->Config(), due);
    EXPECT_FALSE(gm.popupEndGame->IsShown());
}

}  // namespace
