// The result panel at the end of a level in the real game scene: what a win pays, and where
// its buttons lead.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/ObjectTrap.h"
#include "src/game/UIInterimResult.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using game_test::GameSceneTest;

namespace {

class UIInterimResultTest : public GameSceneTest {
protected:
    // Plays `level` to its end: won by bringing its item back, or lost on its first trap.
    UIInterimResult& PlayTo(int level, bool win) {
        GameManager& gm = Load(level);
        UntilPlaying(gm);
        if (win) {
            gm.OnHandMoveBack(gm.go_ItemToFind.at(0).Get());
        } else {
            HandDrag& hand = Hand(gm);
            hand.go_grabbedItem = gm.go_ItemToFind.at(0);
            gm.go_traps.at(0)->GetComponent<ObjectTrap>()->OntriggerHand(&hand);
        }
        EXPECT_TRUE(RunUntil([&] { return gm.popupEndGame->IsShown(); }, 3.0f));
        Frames(15);  // the panel has zoomed open
        return *gm.popupEndGame;
    }

    // Runs frames until a new game scene is up, and returns its controller.
    GameManager* NextScene(const GameManager* old) {
        RunUntil([&] { return GameManager::Instance() && GameManager::Instance() != old; }, 2.0f);
        GameManager* gm = GameManager::Instance();
        return gm != old ? gm : nullptr;
    }
};

TEST_F(UIInterimResultTest, AWinPaysTheRewardAndShowsTheNewTotal) {
    const int gold = Profile().currentGold;
    UIInterimResult& panel = PlayTo(4, true);
    GameManager& gm = *GameManager::Instance();
    EXPECT_TRUE(panel.ShownWin());
    EXPECT_EQ(panel.txt_result->GetText(), "Level 5 complete!");
    EXPECT_EQ(panel.txt_reward->GetText(), "+10 coins");
    EXPECT_TRUE(panel.btn_next->Owner().ActiveInHierarchy());
    EXPECT_EQ(Profile().currentGold, gold + 10);
    EXPECT_EQ(Profile().CurrentLevel, 5);
    EXPECT_EQ(gm.txt_currentGold->GetText(), std::to_string(gold + 10)) << "the counter shows it";
}

TEST_F(UIInterimResultTest, ALossPaysNothingAndOffersOnlyARetry) {
    const int gold = Profile().currentGold;
    UIInterimResult& panel = PlayTo(4, false);
    EXPECT_FALSE(panel.ShownWin());
    EXPECT_FALSE(panel.btn_next->Owner().ActiveInHierarchy());
    EXPECT_TRUE(panel.btn_retry->Owner().ActiveInHierarchy());
    const auto* retry = panel.btn_retry->Owner().GetComponent<engine::RectTransform>();
    ASSERT_NE(retry, nullptr);
    EXPECT_NEAR(retry->GetTransform().Position().x, panel.rct_panel->GetTransform().Position().x,
                1.0f)
        << "alone, the retry button sits in the middle of the panel";
    EXPECT_EQ(Profile().currentGold, gold);
    EXPECT_EQ(Profile().CurrentLevel, 4);
}

TEST_F(UIInterimResultTest, TheButtonsLoadTheNextLevelOrTheSameOneAgain) {
    const struct {
        bool win, next;
        int expectedLevel;
    } cases[] = {
        {true, true, 5},    // on to the level after
        {true, false, 4},   // the level just won, once more
        {false, false, 4},  // a lost level, again
    };
    for (const auto& c : cases) {
        UIInterimResult& panel = PlayTo(4, c.win);
        const GameManager* old = GameManager::Instance();
        (c.next ? panel.btn_next : panel.btn_retry)->Click();
        GameManager* gm = NextScene(old);
        ASSERT_NE(gm, nullptr) << "win " << c.win << " next " << c.next;
        Frame();
        EXPECT_EQ(gm->CurrentLevel, c.expectedLevel) << "win " << c.win << " next " << c.next;
        EXPECT_EQ(gm->State, GameState::Wait) << "a fresh level";
    }
}

}  // namespace
