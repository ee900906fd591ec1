// The end-of-level popup in the real game scene: what a win and a loss pay, the bonus meter,
// the item progress of the unlock panel with its timings, and where the buttons lead.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Figure.h"
#include "engine/render/Bounds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "sdk/ads/AdMediation.h"
#include "src/game/GameManager.h"
#include "src/game/ObjectTrap.h"
#include "src/player/UserData.h"
#include "src/services/AdsManager.h"
#include "src/services/ButtonVideoReward.h"
#include "src/ui/PopupEndGame.h"
#include "src/ui/UIPopupUnlock.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using game_test::GameSceneTest;

namespace {

// A widget's rectangle on the canvas, from its world corners.
engine::UIRect Bounds(const engine::Component& widget) {
    // Corner 0 serves as the minimum and corner 2 as the opposite maximum, which holds for a
    // widget that is neither turned nor mirrored. Corners (10, 20) and (110, 60) give x 10, y 20,
    // width 100 and height 40.
    engine::Vector3 c[4];
    engine::RectTransform::Of(widget.Owner())->WorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Being active is not enough, because a panel can be active while it is still scaling open: its
// own x scale must have passed 0.99. A null widget counts as not shown.
bool Shown(const engine::Component* widget) {
    return widget && widget->Owner().ActiveInHierarchy() &&
           widget->GetTransform().LocalScale().x > 0.99f;
}

// Scripted adverts take the place of real ones, so a test decides when an advert is ready, how
// long it stays up and whether it pays. A test sets up the profile first, then calls PlayTo, and
// prepares any advert after that, since the ads manager comes with the game scene.
class PopupEndGameTest : public GameSceneTest {
protected:
    PopupEndGameTest() {
        ads = &sdk::ads::AdMediation::Install(engine, sdk::ads::AdMediationSettings::Scripted());
    }

    // Makes a rewarded advert ready, which the player watches for half a second to its
    // reward (`watched`) or closes before it.
    void RewardedReady(bool watched = true) {
        // Needs a loaded game scene, so the tests call this after PlayTo.
        AdsManager* manager = AdsManager::Instance();
        ASSERT_NE(manager, nullptr);
        ads->ScriptLoad(manager->RewardedAdUnitId, {});
        sdk::ads::ScriptedShow show;
        show.closeAfter = 0.5f;
        // With BeforeHidden the reward is granted before the advert goes, so a test may check the
        // profile as soon as the advert is no longer showing. With None the advert closes after
        // the same half second and grants nothing.
        show.reward = watched ? sdk::ads::RewardTiming::BeforeHidden : sdk::ads::RewardTiming::None;
        ads->ScriptShow(manager->RewardedAdUnitId, show);
        ASSERT_TRUE(RunUntil([&] { return manager->IsRewardedReady(); }, 2.0f));
    }

    // Taps a rewarded-advert button and runs until its advert has closed.
    void WatchThrough(ButtonVideoReward& button) {
        Frame();  // the button has seen the advert ready
        button.Click();
        EXPECT_TRUE(ads->IsShowingFullscreen());
        // The scripted advert closes after 0.5 s, so the 2 s limit is reached only when something
        // is stuck.
        EXPECT_TRUE(RunUntil([&] { return !ads->IsShowingFullscreen(); }, 2.0f));
        Frame();
    }

    // Borrowed: Install hands out a reference, and the fixture does not delete it.
    sdk::ads::AdMediation* ads = nullptr;

    // Plays `level` to its end (won by bringing its item back, or lost on its first trap)
    // and runs until the end-of-level popup has been shown, closing any unlock popup first.
    PopupEndGame& PlayTo(int level, bool win) {
        GameManager& gm = Load(level);
        UntilPlaying(gm);
        if (win) {
            // Reports the first item as brought back without dragging the hand through the maze,
            // so the result does not depend on the route or the physics.
            gm.OnHandMoveBack(gm.go_ItemToFind.at(0).Get());
        } else {
            HandDrag& hand = Hand(gm);
            // The hand is given the item and the trap's handler is called directly, so the loss
            // needs no real contact between the two.
            hand.go_grabbedItem = gm.go_ItemToFind.at(0);
            gm.go_traps.at(0)->GetComponent<ObjectTrap>()->OntriggerHand(&hand);
        }
        EXPECT_TRUE(RunUntil([&] { return gm.State == GameState::End; }, 3.0f));
        // An unlock popup may stand in front of the result. The 12 frames, 0.2 s, after the tap
        // give it time to close before the loop asks again, and the loop also covers another one
        // opening after it.
        while (gm.popupUnlock->IsOpen()) {
            gm.popupUnlock->OnClickGotIt();
            Frames(12);
        }
        EXPECT_TRUE(gm.popupEndGame->IsShown());
        // The popup belongs to the scene loaded now, so the reference must not be used once
        // another scene has replaced it.
        return *gm.popupEndGame;
    }

    // Puts the character item in progress at `level` at `progress`.
    ItemCollectionDataUser& ItemInProgress(int level, float progress) {
        // The item depends on the level, so the level passed here has to be the one whose progress
        // the result will show. Call this before PlayTo, because the win adds to the progress it
        // finds. The returned record lives in the profile, not in the scene, so a test can still
        // read it after the level has ended.
        const auto pair = UserData::CharacterItemInProgress(level);
        EXPECT_NE(pair.inProgress, nullptr);
        ItemCollectionDataUser* record =
            Profile().FindItem(CollectionItemType::CharacterItem, pair.inProgress->ItemId);
        // The status matters as much as the number: an item that is Locked, Unlocked or Owned gets
        // no unlock panel, as AnItemNotBeingCollectedShowsNoUnlockPanel checks.
        record->Status = CollectionItemStatus::Unlocking;
        record->UnlockProgress = progress;
        return *record;
    }

    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole
    // number does not lose one: 2.9 s is 174 frames even if the division yields 173.9999.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    // Take `old` before the tap that leaves the scene. It is only compared, never read through, so
    // it may point to a manager that is already gone. The result is null both when the old manager
    // is still there after 6 s and when no new one has appeared.
    GameManager* NextScene(const GameManager* old) {
        RunUntil([&] { return GameManager::Instance() && GameManager::Instance() != old; }, 6.0f);
        GameManager* gm = GameManager::Instance();
        return gm != old ? gm : nullptr;
    }
};

TEST(PopupEndGameMeter, TheMultiplierFollowsTheFifthsOfTheSlider) {
    // The lower edge of a fifth belongs to that fifth: 0.19 still gives 2, while 0.2 gives 3, and
    // 0.6 and 0.8 start the next ones in the same way. The ends are covered too: 1.0 stays in the
    // last fifth, and -0.1, below the range, gives 2.
    const struct {
        float value;
        int multiplier;
    } cases[] = {{0.0f, 2}, {0.19f, 2}, {0.2f, 3}, {0.45f, 5}, {0.5f, 5},
                 {0.6f, 3}, {0.79f, 3}, {0.8f, 2}, {1.0f, 2},  {-0.1f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(PopupEndGame::MultiplierAt(c.value), c.multiplier) << c.value;
}

TEST_F(PopupEndGameTest, AWinPaysTheBaseRewardAndMovesOnAtOnce) {
    // Coins held beforehand make the two balances differ: the profile goes to 100 + 10 = 110 at
    // once, while the popup still starts its count at 100.
    Profile().IncreaseGold(100);
    PopupEndGame& popup = PlayTo(4, true);
    EXPECT_EQ(Profile().currentGold, 110) << "the base reward is in the profile";
    EXPECT_EQ(Profile().CurrentLevel, 5);
    EXPECT_EQ(Profile().MaxLevel, 5);
    EXPECT_EQ(popup.coinCountFrom, 100);
    EXPECT_EQ(popup.txt_currentCoin->GetText(), "100") << "the coins fly there later";
    // A third of a second, enough for the result panel to scale past the 0.99 that Shown asks for.
    Frames(20);
    EXPECT_EQ(popup.txt_resultReward->GetText(), "+10");
    EXPECT_TRUE(Shown(popup.rct_panelResultWin.Get()));
    EXPECT_FALSE(popup.rct_panelResultLose->Owner().ActiveInHierarchy());
    // The meter swings; its label follows the multiplier under it.
    popup.MetterAnim.Pause();
    // The label is the base reward of 10 times the multiplier under the slider: 0.5 gives 5 and
    // "+50", 0.25 gives 3 and "+30", 1.0 gives 2 and "+20".
    for (const auto& [value, label] :
         std::vector<std::pair<float, std::string>>{{0.5f, "+50"}, {0.25f, "+30"}, {1.0f, "+20"}}) {
        // This holds only because the animation is paused above; a running meter would move the
        // slider again. The label follows in the next frame.
        popup.sld_bonusMetter->SetValue(value);
        Frame();
        EXPECT_EQ(popup.txt_resultRewardAds->GetText(), label) << value;
    }
}

TEST_F(PopupEndGameTest, TheNoThanksButtonComesAfterThreeSecondsAndLeadsToTheNextLevel) {
    PopupEndGame& popup = PlayTo(4, true);
    const int gold = Profile().currentGold;
    // The two waits bracket the button's arrival: it must be absent after 2.9 s and there after
    // 3.4 s.
    Seconds(2.9f);
    EXPECT_FALSE(popup.btn_NoThanks->Owner().ActiveInHierarchy());
    Seconds(0.5f);
    ASSERT_TRUE(popup.btn_NoThanks->Owner().ActiveInHierarchy());
    const GameManager* old = GameManager::Instance();
    popup.btn_NoThanks->Click();
    // Checked with no frame in between, so the click itself has to hide the meter.
    EXPECT_FALSE(popup.go_metter->ActiveInHierarchy());
    Seconds(3.0f);  // the coins have landed
    // The counter catches up with a balance that already held the base reward, so the flying coins
    // are display only and the profile stays as it was.
    EXPECT_EQ(popup.txt_currentCoin->GetText(), std::to_string(gold));
    EXPECT_EQ(Profile().currentGold, gold) << "no-thanks pays nothing more";
    GameManager* next = NextScene(old);
    ASSERT_NE(next, nullptr);
    // The new manager gets one frame to load its level before CurrentLevel is read, as Load does.
    Frame();
    EXPECT_EQ(next->CurrentLevel, 5);
}

// The way on that blinks stands on its own panel, never loose over the maze behind the
// popup, and clear of the panel's other button.
TEST_F(PopupEndGameTest, TheBlinkingWaysOnStandOnTheirPanels) {
    // The win raises MaxLevel to 5 and Load never lowers it, so the loss that follows plays level
    // 4 as a replay.
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        PopupEndGame& popup = PlayTo(4, win);
        // The ways on appear about three seconds after the result, so nothing could be measured
        // earlier.
        Seconds(3.5f);
        engine::Component& panel = win ? static_cast<engine::Component&>(*popup.rct_panelResultWin)
                                       : *popup.rct_panelResultLose;
        engine::Component& way =
            win ? static_cast<engine::Component&>(*popup.btn_NoThanks) : *popup.btn_tryAgain;
        engine::Component& other =
            win ? static_cast<engine::Component&>(*popup.btn_RewardMetter) : *popup.btn_skipLevel;
        ASSERT_TRUE(way.Owner().ActiveInHierarchy());
        const engine::UIRect p = Bounds(panel), w = Bounds(way), o = Bounds(other);
        // For upright rectangles, having both the minimum and the maximum corner inside means the
        // whole button is inside.
        EXPECT_TRUE(p.Contains(w.Min()) && p.Contains(w.Max()))
            << "the button at " << w.x << "," << w.y << " size " << w.width << "," << w.height
            << " leaves its panel at " << p.x << "," << p.y << " size " << p.width << ","
            << p.height;
        // A gap on one axis is enough, and touching edges count as apart.
        const bool apart = w.Max().y <= o.Min().y || o.Max().y <= w.Min().y ||
                           w.Max().x <= o.Min().x || o.Max().x <= w.Min().x;
        EXPECT_TRUE(apart) << "the two buttons overlap";
    }
}

TEST_F(PopupEndGameTest, ABonusWatchedAtTheMiddlePaysFiveTimesTheRewardAndCountsItDown) {
    PopupEndGame& popup = PlayTo(4, true);
    const int gold = Profile().currentGold;  // the base 10 is in
    RewardedReady();
    Frames(20);  // the win panel is open and its meter swings
    popup.MetterAnim.Pause();
    // The middle of the slider lies in the third fifth, which multiplies by 5.
    popup.sld_bonusMetter->SetValue(0.5f);
    Frame();
    popup.btn_RewardMetter->Click();
    EXPECT_FALSE(popup.MetterAnim.IsPlaying()) << "the meter stops under the tap";
    EXPECT_EQ(popup.rewardBonusMultiplier, 5);
    ASSERT_TRUE(ads->IsShowingFullscreen());
    EXPECT_EQ(Profile().currentGold, gold) << "nothing more until the advert has paid";
    ASSERT_TRUE(RunUntil([&] { return !ads->IsShowingFullscreen(); }, 2.0f));
    // The base 10 was paid with the win, so the advert adds only the rest: 10 x 5 - 10 = 40.
    EXPECT_EQ(Profile().currentGold, gold + 40) << "40 more, 50 in all";
    EXPECT_EQ(popup.coinRewardTotal, 50);
    // The reward label counts from 50 down to 0 while the coins fly.
    auto number = [&] {
        // The plus sign is dropped before parsing. The label must hold a number throughout,
        // because stoi throws on anything else.
        std::string text = popup.txt_resultReward->GetText();
        if (!text.empty() && text[0] == '+') text.erase(0, 1);
        return std::stoi(text);
    };
    // The first sample is taken before another frame runs, so that the starting 50 is among the
    // values; the 90 frames after it cover 1.5 s of the count.
    std::vector<int> shown{number()};
    for (int i = 0; i < 90; ++i) {
        Frame();
        shown.push_back(number());
    }
    EXPECT_EQ(shown.front(), 50);
    EXPECT_EQ(shown.back(), 0);
    // Read from the back, the values must never fall, which means they never rise from the front.
    // Repeats are allowed: 50, 50, 30, 0 passes, while 50, 30, 40 does not.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "it only counts down";
}

TEST_F(PopupEndGameTest, ALossPaysNothingAndTryAgainReloadsTheSameLevel) {
    Profile().IncreaseGold(30);
    PopupEndGame& popup = PlayTo(4, false);
    EXPECT_FALSE(popup.gameWin);
    EXPECT_EQ(Profile().currentGold, 30);
    EXPECT_EQ(Profile().CurrentLevel, 4);
    Frames(20);
    EXPECT_TRUE(Shown(popup.rct_panelResultLose.Get()));
    EXPECT_FALSE(popup.rct_panelUnlockItems->Owner().ActiveInHierarchy());
    // The button is still hidden 20 frames in and has to be there 3 s later, about 3.3 s after the
    // result.
    EXPECT_FALSE(popup.btn_tryAgain->Owner().ActiveInHierarchy());
    Seconds(3.0f);
    ASSERT_TRUE(popup.btn_tryAgain->Owner().ActiveInHierarchy());
    const GameManager* old = GameManager::Instance();
    popup.btn_tryAgain->Click();
    GameManager* next = NextScene(old);
    ASSERT_NE(next, nullptr);
    Frame();
    EXPECT_EQ(next->CurrentLevel, 4);
    EXPECT_EQ(Profile().currentGold, 30);
}

TEST_F(PopupEndGameTest, ABonusAdvertClosedEarlyPaysNothingAndLeavesNoThanksTheWayOn) {
    PopupEndGame& popup = PlayTo(4, true);
    const int gold = Profile().currentGold;
    // The advert is shown and closes, but its script grants no reward.
    RewardedReady(false);
    Frames(20);
    WatchThrough(*popup.btn_RewardMetter);
    EXPECT_EQ(Profile().currentGold, gold);
    EXPECT_FALSE(popup.MetterAnim.IsPlaying()) << "the meter stays where the tap stopped it";
    // Together with the 20 frames and the advert's own time this passes the three seconds after
    // which the button is due, so the failed bonus must not have cancelled it.
    Seconds(3.0f);
    EXPECT_TRUE(popup.btn_NoThanks->Owner().ActiveInHierarchy());
}

TEST_F(PopupEndGameTest, SkippingTheFurthestLevelAdvancesWithTheItemProgressOfAWin) {
    // Level 4 lies in a gap of four levels, so one level is worth a quarter: 0.25 becomes 0.5.
    ItemCollectionDataUser& item = ItemInProgress(4, 0.25f);
    PopupEndGame& popup = PlayTo(4, false);
    RewardedReady();
    // Taken before the advert, since the skip may already have begun to leave the scene when
    // WatchThrough returns.
    const GameManager* old = GameManager::Instance();
    WatchThrough(*popup.btn_skipLevel);
    EXPECT_EQ(Profile().CurrentLevel, 5);
    EXPECT_FLOAT_EQ(item.UnlockProgress, 0.5f) << "a quarter more, as a win adds";
    GameManager* next = NextScene(old);
    ASSERT_NE(next, nullptr);
    Frame();
    EXPECT_EQ(next->CurrentLevel, 5);
}

TEST_F(PopupEndGameTest, AReplayedLevelShowsNoUnlockPanelAndLeavesProgressAlone) {
    // With level 9 already reached, level 4 is a replay, because Load raises MaxLevel but does not
    // lower it. The item is therefore looked up for level 9, the furthest one, and not for the
    // level played.
    Profile().MaxLevel = 9;
    ItemCollectionDataUser& item = ItemInProgress(9, 0.5f);
    PopupEndGame& popup = PlayTo(4, true);
    Frames(20);
    EXPECT_FALSE(popup.rct_panelUnlockItems->Owner().ActiveInHierarchy());
    EXPECT_FALSE(popup.img_itemOutlineResult->Owner().ActiveInHierarchy());
    EXPECT_TRUE(Shown(popup.btn_home.Get())) << "home opens at once";
    EXPECT_FLOAT_EQ(item.UnlockProgress, 0.5f);
    // The current level still moves on to the one after the level played; only the furthest level
    // stays where it was.
    EXPECT_EQ(Profile().CurrentLevel, 5);
    EXPECT_EQ(Profile().MaxLevel, 9);
}

TEST_F(PopupEndGameTest, HalfwayWithAGapOfFourTheCountersRunTo75AndThePanelCloses) {
    // The numbers below rest on this gap: one win adds 1/4, so 0.5 becomes 0.75 and the counters
    // run from 50 to 75. A different gap in the item setup stops the test here instead of failing
    // further down.
    ASSERT_EQ(UserData::CharacterItemInProgress(4).Gap(), 4);
    ItemInProgress(4, 0.5f);
    PopupEndGame& popup = PlayTo(4, true);
    EXPECT_EQ(popup.countFrom, 50);
    EXPECT_EQ(popup.countTo, 75);
    EXPECT_FLOAT_EQ(popup.progressNext, 0.75f);
    EXPECT_EQ(popup.txt_unlockProgress->GetText(), "50");
    // Panel open at 0.15 s (with the reward panel), counters from 1.3 s to 3.3 s.
    Seconds(1.2f);
    EXPECT_EQ(popup.txt_unlockProgress->GetText(), "50");
    EXPECT_FALSE(Shown(popup.btn_home.Get())) << "home waits for the unlock panel";
    // Now 3.4 s in, just after the counters end at 3.3 s; the check before it came at 1.2 s, just
    // before they start.
    Seconds(2.2f);
    EXPECT_EQ(popup.txt_unlockProgress->GetText(), "75");
    EXPECT_EQ(popup.txt_unlockProgressResult->GetText(), "75");
    EXPECT_NEAR(popup.img_itemProgressUnlock->FillAmount(), 0.75f, 1e-4f);
    EXPECT_TRUE(Shown(popup.rct_panelUnlockItems.Get()));
    // At 4.7 s the panel is past its close, which comes a second after the counters.
    Seconds(1.3f);
    EXPECT_FALSE(popup.btn_UnlockFree->Owner().ActiveInHierarchy()) << "nothing to claim";
    // A panel counts as closed either when it is inactive or when it has shrunk to almost nothing.
    EXPECT_FALSE(popup.rct_panelUnlockItems->Owner().ActiveInHierarchy() &&
                 popup.rct_panelUnlockItems->GetTransform().LocalScale().x > 0.01f)
        << "closed a second after the counters";
    EXPECT_TRUE(Shown(popup.btn_home.Get()));
}

TEST_F(PopupEndGameTest, AWinThatCompletesTheItemOffersItsClaimAndThenNoThanks) {
    // A last quarter completes the item: 0.75 + 0.25 = 1. The win moves it from Unlocking to
    // Unlocked, and it becomes Owned only through the claim.
    ItemCollectionDataUser& item = ItemInProgress(4, 0.75f);
    PopupEndGame& popup = PlayTo(4, true);
    EXPECT_EQ(popup.countTo, 100);
    EXPECT_EQ(item.Status, CollectionItemStatus::Unlocked) << "the win completed it";
    Seconds(3.4f);  // the counters have ended
    EXPECT_EQ(popup.txt_unlockProgress->GetText(), "100");
    EXPECT_FALSE(popup.btn_UnlockFree->Owner().ActiveInHierarchy());
    // The waits add up to 4.4 s here and 5.4 s after the next one, each just past its button's due
    // time of 4.3 s and 5.3 s.
    Seconds(1.0f);
    EXPECT_TRUE(popup.btn_UnlockFree->Owner().ActiveInHierarchy()) << "claim 1 s after";
    EXPECT_FALSE(popup.btn_UnlockNoThanks->Owner().ActiveInHierarchy());
    Seconds(1.0f);
    EXPECT_TRUE(popup.btn_UnlockNoThanks->Owner().ActiveInHierarchy()) << "no-thanks 2 s after";
    EXPECT_FALSE(Shown(popup.btn_home.Get()));

    // Claiming owns it (not equipped) and closes the panel; home opens after.
    int changes = 0;
    // The event is static and outlives the test, while the callback writes to a local variable, so
    // it has to be unsubscribed before that variable goes away.
    const auto token = UserData::OnCollectionItemChange.Subscribe([&] { ++changes; });
    // Kept for comparison only; the object may be gone once the figures are rebuilt.
    const engine::SceneObject* figureBefore = popup.go_char.Get();
    RewardedReady();
    WatchThrough(*popup.btn_UnlockFree);
    UserData::OnCollectionItemChange.Unsubscribe(token);
    EXPECT_EQ(item.Status, CollectionItemStatus::Owned);
    // The claim must announce itself exactly once.
    EXPECT_EQ(changes, 1);
    EXPECT_NE(popup.go_char.Get(), figureBefore) << "the figures are rebuilt";
    Frames(20);
    EXPECT_TRUE(Shown(popup.btn_home.Get()));
}

// Two upright rectangles are apart when a gap separates them on either axis. Touching counts as
// apart: one from y 0 to 40 and another from y 40 to 80 do not overlap.
bool Apart(const engine::UIRect& a, const engine::UIRect& b) {
    return a.Max().y <= b.Min().y || b.Max().y <= a.Min().y || a.Max().x <= b.Min().x ||
           b.Max().x <= a.Min().x;
}

// A missing object is reported as a failure and yields an empty rectangle, so the test goes on to
// its other checks instead of reading through null.
engine::UIRect BoundsOf(const engine::SceneObject* object) {
    EXPECT_NE(object, nullptr);
    return object ? Bounds(*engine::RectTransform::Of(*object)) : engine::UIRect{};
}

// A win on the furthest level whose item is not being collected (the last item, complete,
// on the levels past it; an item the profile has not started) changes no progress, so the
// result counts nothing and offers no claim.
TEST_F(PopupEndGameTest, AnItemNotBeingCollectedShowsNoUnlockPanel) {
    const struct {
        int level;
        CollectionItemStatus status;
        float progress;
    } cases[] = {{62, CollectionItemStatus::Owned, 1.0f},
                 {62, CollectionItemStatus::Unlocked, 1.0f},
                 {4, CollectionItemStatus::Locked, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const auto pair = UserData::CharacterItemInProgress(c.level);
        ASSERT_NE(pair.inProgress, nullptr);
        ItemCollectionDataUser* record =
            Profile().FindItem(CollectionItemType::CharacterItem, pair.inProgress->ItemId);
        ASSERT_NE(record, nullptr);
        // Status and progress are set before PlayTo, because the win decides from them whether
        // there is anything to add or to offer.
        record->Status = c.status;
        record->UnlockProgress = c.progress;
        PopupEndGame& popup = PlayTo(c.level, true);
        Frames(2);
        EXPECT_FALSE(popup.rct_panelUnlockItems->Owner().ActiveInHierarchy());
        EXPECT_FALSE(popup.img_itemOutlineResult->Owner().ActiveInHierarchy());
        // Longer than the 5.3 s after which both the claim and its no-thanks would be up, so a
        // panel that came late would be caught.
        Seconds(6.0f);
        EXPECT_FALSE(popup.btn_UnlockFree->Owner().ActiveInHierarchy()) << "a claim offered";
        EXPECT_TRUE(Shown(popup.btn_home.Get()));
        EXPECT_EQ(record->Status, c.status);
        EXPECT_FLOAT_EQ(record->UnlockProgress, c.progress);
    }
}

// While the unlock panel offers its claim, the player still sees both figures whole, and the
// panel and its title stay clear of the result above it and of the collections button.
TEST_F(PopupEndGameTest, TheUnlockPanelLeavesTheFiguresAndTheButtonsInSight) {
    // A win on top of 0.75 completes the item, which is what brings up the claim and its
    // no-thanks.
    ItemInProgress(4, 0.75f);
    PopupEndGame& popup = PlayTo(4, true);
    Seconds(5.6f);  // the claim and its no-thanks are both up
    ASSERT_TRUE(Shown(popup.btn_UnlockNoThanks.Get()));
    const engine::UIRect panel = Bounds(*popup.rct_panelUnlockItems);
    // The title is measured separately, because a child can reach beyond its panel's rectangle.
    const engine::UIRect title = BoundsOf(popup.rct_panelUnlockItems->Owner().Find("Header"));
    for (const engine::SceneObject* figure : {popup.go_char.Get(), popup.go_dog.Get()}) {
        ASSERT_NE(figure, nullptr);
        const engine::Figure* drawn = figure->GetComponentInChildren<engine::Figure>();
        ASSERT_NE(drawn, nullptr);
        // A figure's size comes from what it draws, not from a widget rectangle. Its world bounds
        // are turned into a UIRect so that Apart can compare them with the panel, whose corners
        // are in world coordinates too.
        const engine::Bounds b = drawn->WorldBounds();
        const engine::UIRect shape{b.Min().x, b.Min().y, b.Size().x, b.Size().y};
        EXPECT_TRUE(Apart(panel, shape))
            << figure->Name() << " from " << shape.y << " to " << shape.Max().y
            << " under the panel from " << panel.y << " to " << panel.Max().y;
    }
    const engine::UIRect result = Bounds(*popup.rct_panelResultWin);
    EXPECT_TRUE(Apart(panel, result));
    EXPECT_TRUE(Apart(title, result)) << "the title reaches " << title.Max().y << ", the result "
                                      << "starts at " << result.y;
    EXPECT_TRUE(Apart(panel, Bounds(*popup.btn_ItemCollections)));
    // The casts give both buttons one pointer type, which a braced list needs to be looped over.
    for (const engine::Component* inside :
         {static_cast<const engine::Component*>(popup.btn_UnlockFree.Get()),
          static_cast<const engine::Component*>(popup.btn_UnlockNoThanks.Get())}) {
        const engine::UIRect r = Bounds(*inside);
        EXPECT_TRUE(panel.Contains(r.Min()) && panel.Contains(r.Max()))
            << inside->Owner().Name() << " leaves the panel";
        EXPECT_TRUE(Apart(r, title)) << inside->Owner().Name() << " under the title";
    }
}

// The result's ribbon hangs below the top bar, so the balance the coins fly to and its
// more-coins button stay whole.
TEST_F(PopupEndGameTest, TheResultRibbonLeavesTheBalanceInSight) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        PopupEndGame& popup = PlayTo(4, win);
        // Half a second lets the panel finish opening; measured while it scales, the ribbon would
        // look smaller than it ends up.
        Seconds(0.5f);
        const engine::RectTransform* panel =
            win ? popup.rct_panelResultWin.Get() : popup.rct_panelResultLose.Get();
        const engine::UIRect ribbon = BoundsOf(panel->Owner().Find("Ribbon"));
        // The parent of the coin text is measured, so the whole counter has to stay in sight and
        // not just its digits.
        const engine::UIRect balance = BoundsOf(popup.txt_currentCoin->Owner().Parent());
        EXPECT_TRUE(Apart(ribbon, balance))
            << "the ribbon reaches " << ribbon.Max().y << ", the balance starts at " << balance.y;
        EXPECT_TRUE(Apart(ribbon, Bounds(*popup.btn_moreCoins)));
    }
}

// Every button the result shows answers a tap; a button wired to nothing is not shown.
TEST_F(PopupEndGameTest, EveryButtonShownDoesSomething) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        PopupEndGame& popup = PlayTo(4, win);
        Seconds(3.5f);  // the ways on are up
        std::vector<engine::Button*> buttons;
        popup.Owner().GetComponentsInChildren(buttons);
        // Guards the loop below, which would pass without checking anything if no buttons were
        // found.
        EXPECT_GE(buttons.size(), 4u);
        // A button can be wired in two ways, by a listener added to onClick or by an entry in
        // onClickCalls, and either one is enough.
        for (const engine::Button* b : buttons)
            EXPECT_TRUE(b->onClick.ListenerCount() > 0 || !b->onClickCalls.empty())
                << b->Owner().Name() << " does nothing";
    }
}

TEST_F(PopupEndGameTest, NoThanksOnTheUnlockPanelLeavesTheItemToClaimLater) {
    ItemCollectionDataUser& item = ItemInProgress(4, 0.75f);
    PopupEndGame& popup = PlayTo(4, true);
    Seconds(5.6f);
    ASSERT_TRUE(popup.btn_UnlockNoThanks->Owner().ActiveInHierarchy());
    popup.btn_UnlockNoThanks->Click();
    Frames(20);
    // Declining leaves the item complete but unclaimed: it neither becomes Owned nor drops back to
    // Unlocking.
    EXPECT_EQ(item.Status, CollectionItemStatus::Unlocked);
    EXPECT_FALSE(popup.btn_UnlockFree->Owner().ActiveInHierarchy());
    EXPECT_TRUE(Shown(popup.btn_home.Get()));
}

TEST_F(PopupEndGameTest, HomeLoadsTheHomeScreen) {
    PopupEndGame& popup = PlayTo(4, false);
    // After a loss there is no unlock panel for the home button to wait for, so it is up within
    // these 20 frames.
    Frames(20);
    ASSERT_TRUE(Shown(popup.btn_home.Get()));
    popup.btn_home->Click();
    // The scene changes some time after the click, so the active scene's name is polled for up to
    // 3 s.
    EXPECT_TRUE(RunUntil([&] { return engine.Scenes().ActiveScene().Name() == "HomeScene"; }, 3));
}

}  // namespace
