/*
 * Exercises a player's profile from its creation to its saving: the starting items, the gold
 * balance, level wins that fill and unlock items, and equipping. Item records are made from the
 * installed catalogue, so a test that depends on them installs it before it creates a profile.
 * Tests that follow an event subscribe a local counter or list to it and unsubscribe before
 * leaving, as the events are static and outlive those locals. Deferred saves show up as a request
 * flag on an object in the scene, while the replay test waits for the writer and loads the profile
 * again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "src/player/UserData.h"
#include "src/player/UserDataAutoSave.h"
#include "src/player/UserDataCheck.h"
#include "tests/src/player/PlayerTestSupport.h"

using namespace ropemaze;

namespace {

using Status = CollectionItemStatus;
using Type = CollectionItemType;

class UserDataTest : public player_test::PlayerTest {
protected:
    // Looks for an active auto-save object in the scenes and reads its flag. With no such object
    // the answer is false, so a false result means either that nothing was requested or that there
    // is nothing to request it from.
    bool SaveRequested() {
        auto* autoSave = engine.Scenes().FindActive<UserDataAutoSave>();
        return autoSave && autoSave->SavingDataThisFrame;
    }
};

TEST_F(UserDataTest, FreshProfileStartsWithDefaultsEquippedAndOneItemUnlocking) {
    InstallStandardCatalogue();
    // Taken before the profile is made, so it is a lower bound for the start date whatever the
    // clock says.
    DateTime before = DateTime::UtcNow();
    UserData d = UserData::CreateFresh();

    EXPECT_FALSE(d.UserId.has_value());
    EXPECT_EQ(d.MaxLevel, 0);
    EXPECT_EQ(d.CurrentLevel, 0);
    EXPECT_EQ(d.currentGold, 0);
    EXPECT_TRUE(d.settings_Music && d.settings_SFX && d.settings_vibrate);
    EXPECT_FALSE(d.noAd);
    EXPECT_TRUE(d.LevelUserData.empty());
    EXPECT_TRUE(d.TutorialLevelIndexPlayed.empty());
    EXPECT_EQ(d.date_playFrom.kind, DateTimeKind::Utc);
    EXPECT_GE(d.date_playFrom.ticks, before.ticks);
    EXPECT_EQ(d.date_lastTimeIdleReward, DateTime::MinValue());

    // Type by type, Character, CharacterItem, Dog, each in catalogue order.
    const std::vector<ItemCollectionDataUser> expected = {
        {0, Type::Character, 1.0f, Status::Equipped},
        {1, Type::Character, 0.0f, Status::Locked},
        {0, Type::CharacterItem, 0.0f, Status::Unlocking},
        {1, Type::CharacterItem, 0.0f, Status::Locked},
        {2, Type::CharacterItem, 0.0f, Status::Locked},
        {0, Type::Dog, 1.0f, Status::Equipped},
        {1, Type::Dog, 0.0f, Status::Locked},
    };
    // Compares the whole list, so a missing, extra or misplaced record fails as well as a wrong
    // one.
    EXPECT_EQ(d.ItemCollections, expected);
    ASSERT_NE(d.currentDog(), nullptr);
    ASSERT_NE(d.currentCharacter(), nullptr);
    EXPECT_EQ(d.currentDog()->ItemId, 0);
    EXPECT_EQ(d.currentCharacter()->ItemType, Type::Character);
}

// The configs are added out of order: item 5 unlocks at level 3, item 4 at level 0, so item 4 must
// come first. As a default it starts with progress 1, yet as the first character item it is
// Unlocking, where a default dog or character would be Equipped.
TEST_F(UserDataTest, FirstCharacterItemIsUnlockingEvenWhenItIsTheDefault) {
    AddConfig(Type::CharacterItem, 5, 3);
    AddConfig(Type::CharacterItem, 4, 0, true);  // sorted first by its unlock level
    InstallCatalogue();
    UserData d = UserData::CreateFresh();
    ASSERT_EQ(d.ItemCollections.size(), 2u);
    EXPECT_EQ(d.ItemCollections[0],
              (ItemCollectionDataUser{4, Type::CharacterItem, 1.0f, Status::Unlocking}));
    EXPECT_EQ(d.ItemCollections[1].Status, Status::Locked);
}

TEST_F(UserDataTest, IncreaseGoldRaisesTheChangeOnceAndRequestsASave) {
    InstallStandardCatalogue();
    UserData d = UserData::CreateFresh();
    d.currentGold = 40;
    // Holds each change as the old and the new balance. Comparing the whole list with a single
    // pair, 40 to 55, also proves that the event was raised just once.
    std::vector<std::pair<int, int>> changes;
    auto token =
        UserData::OnGoldChange.Subscribe([&](int a, int b) { changes.emplace_back(a, b); });

    EXPECT_EQ(d.IncreaseGold(15), 55);
    UserData::OnGoldChange.Unsubscribe(token);

    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{40, 55}}));
    EXPECT_EQ(d.currentGold, 55);
    EXPECT_TRUE(SaveRequested());
}

TEST_F(UserDataTest, TrySpendChangesTheBalanceOnlyWhenItIsEnough) {
    InstallStandardCatalogue();
    struct Case {
        int balance, spend;
        bool ok;
        int after;
    };
    // One case on each side of the limit and one on it: 60 from 55 is refused and leaves 55, 55
    // from 55 is allowed and leaves 0, and 20 from 55 leaves 35.
    for (const Case& c : {Case{55, 60, false, 55}, Case{55, 55, true, 0}, Case{55, 20, true, 35}}) {
        SCOPED_TRACE(testing::Message() << c.balance << " - " << c.spend);
        UserData::DestroyInstance();
        UserData d = UserData::CreateFresh();
        d.currentGold = c.balance;
        int raised = 0;
        auto token = UserData::OnGoldChange.Subscribe([&](int from, int to) {
            // The checks in this listener run only if the event is raised, so the count compared
            // after the call is what catches an event that never came.
            ++raised;
            EXPECT_EQ(from, c.balance);
            EXPECT_EQ(to, c.after);
        });
        EXPECT_EQ(d.TrySpend(c.spend), c.ok);
        UserData::OnGoldChange.Unsubscribe(token);
        EXPECT_EQ(d.currentGold, c.after);
        EXPECT_EQ(raised, c.ok ? 1 : 0);
        EXPECT_EQ(SaveRequested(), c.ok);
    }
}

// The starting balance is 647 below the largest 32-bit int, so adding 1,000,000 cannot fit and the
// result must stop at 2,147,483,647.
TEST_F(UserDataTest, BalanceSaturatesInsteadOfWrapping) {
    InstallStandardCatalogue();
    UserData d = UserData::CreateFresh();
    d.currentGold = 2'147'483'000;
    EXPECT_EQ(d.IncreaseGold(1'000'000), 2'147'483'647);
}

TEST_F(UserDataTest, WinningTheLastReachableLevelDoesNotWrapTheLevelCount) {
    InstallStandardCatalogue();
    UserData d = UserData::CreateFresh();
    // Both counters sit at the limit, which makes this a win of the furthest level, the kind that
    // would normally raise both. Each must stay where it is.
    d.MaxLevel = d.CurrentLevel = UserDataCheck::kMaxLevel;
    d.FinishCurrentLevel();
    EXPECT_EQ(d.CurrentLevel, UserDataCheck::kMaxLevel);
    EXPECT_EQ(d.MaxLevel, UserDataCheck::kMaxLevel);
}

// Wins from a fresh profile with character items at levels 2, 5 and 9: the progress and
// status of each item after every win.
TEST_F(UserDataTest, WinningFurthestLevelsFillsCharacterItemsInTurn) {
    InstallStandardCatalogue();
    UserData d = UserData::CreateFresh();
    struct Row {
        int wonLevel;
        float p2, p5, p9;
        Status s2, s5, s9;
    };
    const float third = 1.0f / 3.0f;
    // The first item gains a third per win and is full after level 2, which at once sets the
    // second to Unlocking. Wins of levels 3 and 4 add nothing to the second item; from level 5 on
    // it gains a quarter per win and is full after level 8. The third, last in the catalogue, then
    // gains a fifth per win.
    const Row rows[] = {
        {0, third, 0, 0, Status::Unlocking, Status::Locked, Status::Locked},
        {1, 2 * third, 0, 0, Status::Unlocking, Status::Locked, Status::Locked},
        {2, 1.0f, 0, 0, Status::Unlocked, Status::Unlocking, Status::Locked},
        {3, 1.0f, 0, 0, Status::Unlocked, Status::Unlocking, Status::Locked},
        {4, 1.0f, 0, 0, Status::Unlocked, Status::Unlocking, Status::Locked},
        {5, 1.0f, 0.25f, 0, Status::Unlocked, Status::Unlocking, Status::Locked},
        {6, 1.0f, 0.5f, 0, Status::Unlocked, Status::Unlocking, Status::Locked},
        {7, 1.0f, 0.75f, 0, Status::Unlocked, Status::Unlocking, Status::Locked},
        {8, 1.0f, 1.0f, 0, Status::Unlocked, Status::Unlocked, Status::Unlocking},
        {9, 1.0f, 1.0f, 0.2f, Status::Unlocked, Status::Unlocked, Status::Unlocking},
        {10, 1.0f, 1.0f, 0.4f, Status::Unlocked, Status::Unlocked, Status::Unlocking},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "after winning level " << r.wonLevel);
        // One profile is carried through all the rows, so a wrong level here would make every
        // later row meaningless; the test stops instead.
        ASSERT_EQ(d.CurrentLevel, r.wonLevel);
        d.FinishCurrentLevel();
        EXPECT_EQ(d.CurrentLevel, r.wonLevel + 1);
        EXPECT_EQ(d.MaxLevel, r.wonLevel + 1);
        // Looked up again after each win, because the records live in a vector and a pointer kept
        // from before would dangle if a win added one.
        const auto* i2 = d.FindItem(Type::CharacterItem, 0);
        const auto* i5 = d.FindItem(Type::CharacterItem, 1);
        const auto* i9 = d.FindItem(Type::CharacterItem, 2);
        EXPECT_NEAR(i2->UnlockProgress, r.p2, 1e-6);
        EXPECT_NEAR(i5->UnlockProgress, r.p5, 1e-6);
        EXPECT_NEAR(i9->UnlockProgress, r.p9, 1e-6);
        EXPECT_EQ(i2->Status, r.s2);
        EXPECT_EQ(i5->Status, r.s5);
        EXPECT_EQ(i9->Status, r.s9);
    }
}

TEST_F(UserDataTest, ReplayingAnEarlierLevelOnlyMovesOnAndSavesAtOnce) {
    InstallStandardCatalogue();
    UserData& d = UserData::Instance();
    // Lets any save already under way finish first, so that what is loaded at the end comes from
    // the win below.
    UserData::WaitForSaves();
    d.MaxLevel = 6;
    d.CurrentLevel = 3;
    // A copy, not a reference: the comparison after the win would otherwise set the list against
    // itself.
    auto items = d.ItemCollections;

    d.FinishCurrentLevel();
    EXPECT_EQ(d.CurrentLevel, 4);
    EXPECT_EQ(d.MaxLevel, 6);
    EXPECT_EQ(d.ItemCollections, items);
    EXPECT_FALSE(SaveRequested());  // not deferred: already handed to the writer

    // The writer may still be busy when the win returns, so loading without this wait could read
    // the older state. The reloaded MaxLevel of 6 was set by hand above and shows that the save
    // holds the whole profile, not just the level that moved.
    UserData::WaitForSaves();
    UserData reloaded = UserData::Load();
    EXPECT_EQ(reloaded.CurrentLevel, 4);
    EXPECT_EQ(reloaded.MaxLevel, 6);
}

TEST_F(UserDataTest, FinishingCreatesTheMissingRecordOfTheItemInProgress) {
    InstallStandardCatalogue();
    UserData d = UserData::CreateFresh();
    // Removes every character item record, so the win has to add the one in progress itself. The
    // new record then gets this win's share too: 0 plus a third.
    std::erase_if(d.ItemCollections,
                  [](const auto& i) { return i.ItemType == Type::CharacterItem; });
    d.FinishCurrentLevel();
    const auto* record = d.FindItem(Type::CharacterItem, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Status, Status::Unlocking);
    EXPECT_NEAR(record->UnlockProgress, 1.0f / 3.0f, 1e-6);
}

TEST_F(UserDataTest, LastCharacterItemTakesFiveWins) {
    AddConfig(Type::CharacterItem, 0, 0, true);
    AddConfig(Type::CharacterItem, 1, 0);  // after the default: first record is the default
    InstallCatalogue();
    UserData d = UserData::CreateFresh();
    // A fresh profile sets only its first character item to Unlocking, here the default with id 0.
    // Item 1 would be Locked and gain nothing, so it is put in progress by hand.
    d.FindItem(Type::CharacterItem, 1)->Status = Status::Unlocking;
    // A last item gains a fifth per win: four wins bring it to about 0.8, still Unlocking, and the
    // fifth fills it.
    for (int i = 0; i < 4; ++i) d.FinishCurrentLevel();
    EXPECT_EQ(d.FindItem(Type::CharacterItem, 1)->Status, Status::Unlocking);
    d.FinishCurrentLevel();
    EXPECT_EQ(d.FindItem(Type::CharacterItem, 1)->Status, Status::Unlocked);
    EXPECT_EQ(d.CurrentLevel, 5);
}

TEST_F(UserDataTest, EquippingADogLeavesExactlyOneEquipped) {
    InstallStandardCatalogue();
    UserData d = UserData::CreateFresh();
    // Dog 1 starts Locked, so it is made Owned before it is equipped. This comes before the
    // subscription, so that only changes raised by equipping are counted.
    d.SetItemCollectionStatusStatus(Type::Dog, 1, Status::Owned);
    int changes = 0;
    auto token = UserData::OnCollectionItemChange.Subscribe([&] { ++changes; });

    d.EquipItemCollection(Type::Dog, 1);
    UserData::OnCollectionItemChange.Unsubscribe(token);

    // The dog that was equipped goes back to Owned, not Locked, so it still belongs to the player.
    EXPECT_EQ(d.FindItem(Type::Dog, 0)->Status, Status::Owned);
    EXPECT_EQ(d.FindItem(Type::Dog, 1)->Status, Status::Equipped);
    EXPECT_EQ(d.currentDog()->ItemId, 1);
    // Two records change status, but listeners hear of it once.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(SaveRequested());
    EXPECT_EQ(d.currentCharacter()->ItemId, 0);  // other kinds untouched
}

// If the old dog were put aside before the new one was found, no dog would be equipped at all and
// currentDog would be null. The unknown id must therefore leave the old one in place.
TEST_F(UserDataTest, EquippingAnItemThePlayerHasNoRecordOfKeepsTheCurrentOne) {
    InstallStandardCatalogue();
    UserData d = UserData::CreateFresh();
    d.EquipItemCollection(Type::Dog, 42);
    ASSERT_NE(d.currentDog(), nullptr);
    EXPECT_EQ(d.currentDog()->ItemId, 0);
}

TEST_F(UserDataTest, TryUnlockAddsProgressOnlyWhileUnlocking) {
    struct Case {
        Status status;
        float start, add;
        bool result;
        float progress;
        Status after;
    };
    // Only the Unlocking rows gain progress. The Owned row adds 2, which would be more than enough
    // if it counted. Reaching exactly 1 is enough to unlock: 0.75 + 0.25 does, 0.2 + 0.5 does not.
    const Case cases[] = {
        {Status::Locked, 0.2f, 0.5f, false, 0.2f, Status::Locked},
        {Status::Unlocked, 1.0f, 0.5f, false, 1.0f, Status::Unlocked},
        {Status::Owned, 0.0f, 2.0f, false, 0.0f, Status::Owned},
        {Status::Unlocking, 0.2f, 0.5f, false, 0.7f, Status::Unlocking},
        {Status::Unlocking, 0.75f, 0.25f, true, 1.0f, Status::Unlocked},
        {Status::Unlocking, 0.9f, 0.25f, true, 1.15f, Status::Unlocked},  // not clamped
    };
    for (const Case& c : cases) {
        ItemCollectionDataUser item(3, Type::CharacterItem, c.start, c.status);
        EXPECT_EQ(item.TryUnlock(c.add), c.result);
        EXPECT_FLOAT_EQ(item.UnlockProgress, c.progress);
        EXPECT_EQ(item.Status, c.after);
    }
}

TEST_F(UserDataTest, TryUnlockOfAMissingRecordFailsButStillRequestsASave) {
    InstallStandardCatalogue();
    UserData d = UserData::CreateFresh();
    // This record is Unlocking and the added progress would fill it, but it is not in the profile.
    // The call must look the item up among the profile's own records and fail there.
    ItemCollectionDataUser stranger(77, Type::CharacterItem, 0, Status::Unlocking);
    EXPECT_FALSE(d.TryUnlockItemCollection(stranger, 1.0f));
    EXPECT_TRUE(SaveRequested());
}

}  // namespace
