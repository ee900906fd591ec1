// The unlock popups at the end of a level in the real game scene: each skin the level unlocks
// is offered in turn, character first, then dog, and the end-of-level popup only after both;
// got-it leaves a skin to claim later, a claim by the scripted advert stand-in puts it on.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "sdk/ads/AdMediation.h"
#include "src/game/GameManager.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/player/UserData.h"
#include "src/rope/HandDrag.h"
#include "src/services/AdsManager.h"
#include "src/services/ButtonVideoReward.h"
#include "src/ui/PopupEndGame.h"
#include "src/ui/UIPopupUnlock.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;

namespace {

using Status = CollectionItemStatus;

// The level after which both a character and a dog become available.
constexpr int kDoubleUnlockLevel = 56;

class UnlockPopupTest : public game_test::GameSceneTest {
protected:
    UnlockPopupTest() {
        ads = &sdk::ads::AdMediation::Install(engine, sdk::ads::AdMediationSettings::Scripted());
    }

    // Loses `level` on a trap and runs until its first unlock popup (or its result) shows.
    GameManager& LoseLevel(int level) {
        GameManager& gm = Load(level);
        UntilPlaying(gm);
        gm.go_hand->DisableControl();
        gm.OnTriggerTrap(nullptr);
        EXPECT_TRUE(
            RunUntil([&] { return gm.popupUnlock->IsOpen() || gm.popupEndGame->IsShown(); }, 4.0f));
        return gm;
    }

    ItemCollectionDataUser& Record(CollectionItemType type, int id) {
        ItemCollectionDataUser* record = Profile().FindItem(type, id);
        EXPECT_NE(record, nullptr);
        return *record;
    }

    sdk::ads::AdMediation* ads = nullptr;
};

TEST_F(UnlockPopupTest, TwoSkinsOfOneLevelAreOfferedInTurnAndTheResultComesAfterBoth) {
    GameManager& gm = LoseLevel(kDoubleUnlockLevel);
    UIPopupUnlock& unlock = *gm.popupUnlock;
    ASSERT_TRUE(unlock.IsOpen());
    ASSERT_NE(unlock.Config(), nullptr);
    const CollectionItemConfig& character = *unlock.Config();
    EXPECT_EQ(character.ItemType, CollectionItemType::Character);
    EXPECT_EQ(character.UnlockRequireLevelIndex, kDoubleUnlockLevel);
    EXPECT_EQ(Record(CollectionItemType::Character, character.ItemId).Status, Status::Unlocked);
    EXPECT_FALSE(gm.popupEndGame->IsShown());

    // Got-it comes after 2 s.
    Frames(100);
    EXPECT_FALSE(unlock.btn_gotIt->Owner().ActiveInHierarchy());
    Frames(30);
    ASSERT_TRUE(unlock.btn_gotIt->Owner().ActiveInHierarchy());
    unlock.btn_gotIt->Click();
    unlock.btn_gotIt->Click();  // a second press while it closes changes nothing
    ASSERT_TRUE(RunUntil([&] { return unlock.IsOpen() && unlock.Config() != &character; }, 1));
    const CollectionItemConfig& dog = *unlock.Config();
    EXPECT_EQ(dog.ItemType, CollectionItemType::Dog);
    EXPECT_EQ(dog.UnlockRequireLevelIndex, kDoubleUnlockLevel);
    EXPECT_FALSE(gm.popupEndGame->IsShown()) << "the result waits for the dog's popup";

    Frames(130);
    unlock.btn_gotIt->Click();
    ASSERT_TRUE(RunUntil([&] { return gm.popupEndGame->IsShown(); }, 1));
    EXPECT_FALSE(unlock.IsOpen());
    // Got-it leaves both to be claimed in the collections.
    EXPECT_EQ(Record(CollectionItemType::Character, character.ItemId).Status, Status::Unlocked);
    EXPECT_EQ(Record(CollectionItemType::Dog, dog.ItemId).Status, Status::Unlocked);
}

TEST_F(UnlockPopupTest, ClaimingTheNewDogPutsItOnAndKeepsTheOldOneOwned) {
    const int worn = Profile().currentDog()->ItemId;
    GameManager& gm = LoseLevel(kDoubleUnlockLevel);
    UIPopupUnlock& unlock = *gm.popupUnlock;
    Frames(130);
    unlock.btn_gotIt->Click();  // past the character
    ASSERT_TRUE(RunUntil(
        [&] { return unlock.IsOpen() && unlock.Config()->ItemType == CollectionItemType::Dog; },
        1));
    const int dog = unlock.Config()->ItemId;

    AdsManager* manager = AdsManager::Instance();
    ads->ScriptLoad(manager->RewardedAdUnitId, {});
    sdk::ads::ScriptedShow show;
    show.closeAfter = 0.5f;
    ads->ScriptShow(manager->RewardedAdUnitId, show);
    ASSERT_TRUE(RunUntil([&] { return manager->IsRewardedReady(); }, 2.0f));
    Frame();
    unlock.btn_UnlockFree->Click();
    ASSERT_TRUE(ads->IsShowingFullscreen());
    ASSERT_TRUE(RunUntil([&] { return gm.popupEndGame->IsShown(); }, 3.0f));
    EXPECT_EQ(Record(CollectionItemType::Dog, dog).Status, Status::Equipped);
    EXPECT_EQ(Record(CollectionItemType::Dog, worn).Status, Status::Owned);
    EXPECT_EQ(Profile().currentDog()->ItemId, dog);
    EXPECT_FALSE(unlock.IsOpen());
}

// The dog is checked only once the character's popup has closed: a player who leaves while
// the character is offered meets the dog the next time.
TEST_F(UnlockPopupTest, AReplayedLevelOffersOnlyWhatItHasNotOfferedYet) {
    GameManager& first = LoseLevel(kDoubleUnlockLevel);
    ASSERT_TRUE(first.popupUnlock->IsOpen());
    EXPECT_EQ(first.popupUnlock->Config()->ItemType, CollectionItemType::Character);
    GameManager& again = LoseLevel(kDoubleUnlockLevel);
    ASSERT_TRUE(again.popupUnlock->IsOpen());
    EXPECT_EQ(again.popupUnlock->Config()->ItemType, CollectionItemType::Dog);
    Frames(130);
    again.popupUnlock->btn_gotIt->Click();
    ASSERT_TRUE(RunUntil([&] { return again.popupEndGame->IsShown(); }, 1));
    GameManager& third = LoseLevel(kDoubleUnlockLevel);
    EXPECT_FALSE(third.popupUnlock->IsOpen());
    EXPECT_TRUE(third.popupEndGame->IsShown()) << "straight to the result";
}

}  // namespace
