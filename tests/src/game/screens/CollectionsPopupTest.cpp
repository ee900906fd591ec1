// The collections popup opened from the home screen: its pages, the look of each state of a
// cell, and what a tap on a cell does, with claims through the scripted advert stand-in.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdMediation.h"
#include "src/player/UserData.h"
#include "src/services/AdsManager.h"
#include "src/ui/UIButtonItemCollection.h"
#include "src/ui/UIButtonItemCollectionTab.h"
#include "src/ui/UIPopupCollections.h"
#include "src/ui/UIPopupMessage.h"
#include "tests/src/game/screens/ScreenFixture.h"

using namespace ropemaze;

namespace {

using Status = CollectionItemStatus;

// A null mark counts as hidden, and so does one that is switched on below an inactive parent.
bool Visible(const engine::SceneObject* mark) {
    return mark && mark->ActiveInHierarchy();
}
// For references to components: the state is that of the object the component sits on.
template <class T>
bool Visible(const engine::Ref<T>& widget) {
    return widget && widget->Owner().ActiveInHierarchy();
}
// Overload resolution prefers this non-template version for scene objects, which are checked
// themselves and not through an owner.
bool Visible(const engine::Ref<engine::SceneObject>& mark) {
    return Visible(mark.Get());
}

class CollectionsPopupTest : public ui_test::ScreenTest {
protected:
    CollectionsPopupTest() {
        // Installed before a test opens the home screen, so no scene loaded by the test runs ahead
        // of the scripted adverts.
        ads = &sdk::ads::AdMediation::Install(engine, sdk::ads::AdMediationSettings::Scripted());
    }

    // The home screen's collections popup, opened by its button.
    UIPopupCollections& Open() {
        HomeScene& home = OpenHome();
        Tap(home.btn_itemCollection);
        Settle();
        UIPopupCollections* popup = home.popupItemCollection.Get();
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // reference. The helpers here therefore record a failure with EXPECT and carry on.
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(popup && popup->IsOpen());
        return *popup;
    }

    static UIButtonItemCollectionTab& TabOf(UIPopupCollections& popup, CollectionItemType type) {
        for (const auto& tab : popup.tabs)
            if (tab && tab->ItemType == type) return *tab.Get();
        // The failure is recorded and the first tab returned, only because the function must
        // return some reference.
        ADD_FAILURE() << "no tab for kind " << static_cast<int>(type);
        return *popup.tabs.at(0).Get();
    }

    // The cell that shows the skin of identifier `id` on the page shown.
    static UIButtonItemCollection& CellOf(UIPopupCollections& popup, int id) {
        // Turns an identifier into a slot of the current page: 19 on page 2 with nine cells per
        // page gives 19 - 18 = 1. This holds only while identifiers match list positions and the
        // item is on the page shown, which the check of ItemId below confirms.
        UIButtonItemCollection* cell = popup.Cell(id - popup.CurrentPage * popup.countPerPage);
        EXPECT_NE(cell, nullptr);
        EXPECT_TRUE(cell && cell->Config() && cell->Config()->ItemId == id);
        return *cell;
    }

    static int FilledCells(const UIPopupCollections& popup) {
        int filled = 0;
        // Every slot must have a cell, since it is dereferenced before its visibility is known.
        // Slots without an item are recognised by their hidden object.
        for (int i = 0; i < popup.countPerPage; ++i)
            if (const UIButtonItemCollection* cell = popup.Cell(i); Visible(&cell->Owner()))
                ++filled;
        return filled;
    }

    // Scripts the load and the next show, then waits up to two seconds for the advert to be ready.
    // With `watched` false the advert still appears and closes after half a second, but gives no
    // reward. A failed ASSERT leaves only this helper, not the calling test.
    void RewardedReady(bool watched) {
        AdsManager* manager = AdsManager::Instance();
        ASSERT_NE(manager, nullptr);
        ads->ScriptLoad(manager->RewardedAdUnitId, {});
        sdk::ads::ScriptedShow show;
        show.closeAfter = 0.5f;
        show.reward = watched ? sdk::ads::RewardTiming::BeforeHidden : sdk::ads::RewardTiming::None;
        ads->ScriptShow(manager->RewardedAdUnitId, show);
        ASSERT_TRUE(RunUntil([&] { return manager->IsRewardedReady(); }, 2.0f));
    }

    // Returns the profile's own record, so a value written through the reference changes the
    // profile itself.
    ItemCollectionDataUser& Record(CollectionItemType type, int id) {
        ItemCollectionDataUser* record = Profile().FindItem(type, id);
        EXPECT_NE(record, nullptr);
        return *record;
    }

    sdk::ads::AdMediation* ads = nullptr;
};

TEST_F(CollectionsPopupTest, TwentyItemsOverNineCellsOpenOnTheThirdPageWithTwoFilled) {
    UIPopupCollections& popup = Open();
    EXPECT_EQ(popup.CurrentTab, CollectionItemType::CharacterItem);
    ASSERT_EQ(popup.countPerPage, 9);
    ASSERT_EQ(popup.ItemConfigs().size(), 20u);
    // Twenty items fill pages of 9, 9 and 2. Pages count from 0, so the last is page 2 and holds
    // identifiers 18 and 19.
    EXPECT_EQ(popup.MaximumPageCount(), 3);
    EXPECT_EQ(popup.CurrentPage, 2) << "the page of the highest identifier, 19 / 9";
    EXPECT_EQ(FilledCells(popup), 2);
    EXPECT_FALSE(Visible(popup.btn_nextPage));
    EXPECT_TRUE(Visible(popup.btn_prevPage));
    // Three of the page markers show, the third highlighted.
    engine::SceneObject& markers = popup.rct_pageNodeParent->Owner();
    for (size_t i = 0; i < markers.ChildCount(); ++i) {
        // The row has a fixed set of markers, and those beyond the page count are switched off.
        // The first child of a marker is its highlight.
        EXPECT_EQ(markers.Child(i).ActiveSelf(), i < 3) << i;
        if (i < 3) {
            EXPECT_EQ(markers.Child(i).Child(0).ActiveSelf(), i == 2) << i;
        }
    }

    Tap(popup.btn_prevPage);
    EXPECT_EQ(popup.CurrentPage, 1);
    EXPECT_EQ(FilledCells(popup), 9);
    EXPECT_TRUE(Visible(popup.btn_nextPage));
    EXPECT_TRUE(markers.Child(1).Child(0).ActiveSelf());
    EXPECT_FALSE(markers.Child(2).Child(0).ActiveSelf());
}

// The page dots that show sit centred under the grid at even steps, whatever the number of
// pages of a tab: three for the items, a lone dot for the characters and for the dogs.
TEST_F(CollectionsPopupTest, TheShownPageDotsAreCentredOnTheirRow) {
    UIPopupCollections& popup = Open();
    engine::RectTransform& row = *popup.rct_pageNodeParent.Get();
    // Measured once, before any tab change, as the fixed point against which each set of dots is
    // compared.
    const float middle = CentreOf(row).x;
    // The items tab comes twice, so that the row is also checked when it grows from one dot back
    // to three.
    const struct {
        CollectionItemType tab;
        size_t dots;
    } cases[] = {{CollectionItemType::CharacterItem, 3},
                 {CollectionItemType::Character, 1},
                 {CollectionItemType::Dog, 1},
                 {CollectionItemType::CharacterItem, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << static_cast<int>(c.tab));
        popup.ShowTab(c.tab);
        Settle();
        std::vector<float> shown;
        for (size_t i = 0; i < row.Owner().ChildCount(); ++i)
            if (const engine::SceneObject& dot = row.Owner().Child(i); dot.ActiveSelf())
                shown.push_back(CentreOf(*engine::RectTransform::Of(dot)).x);
        ASSERT_EQ(shown.size(), c.dots);
        // The midpoint of the first and last dot. For a lone dot both are the same, so the dot
        // itself must sit in the middle.
        EXPECT_NEAR((shown.front() + shown.back()) / 2, middle, 0.5f);
        // Compares later gaps with the first one, so it has work to do only from three dots on.
        for (size_t i = 2; i < shown.size(); ++i)
            EXPECT_NEAR(shown[i] - shown[i - 1], shown[1] - shown[0], 0.5f);
        if (shown.size() > 1) {
            EXPECT_GT(shown[1] - shown[0], 10.0f) << "the dots stand apart";
        }
    }
}

TEST_F(CollectionsPopupTest, EachStateHasItsOwnLook) {
    UIPopupCollections& popup = Open();
    // The lock belongs to Locked alone and the progress display to Unlocking alone. An Unlocked
    // item shows both the dot and the advert mark, and the veil stays until the item is owned.
    const struct {
        Status status;
        float progress;
        bool lock, progressShown, claimable, veiled, equipped;
    } cases[] = {
        {Status::Locked, 0, true, false, false, true, false},
        {Status::Unlocking, 0.666f, false, true, false, true, false},
        {Status::Unlocked, 1, false, false, true, true, false},
        {Status::Owned, 1, false, false, false, false, false},
        {Status::Equipped, 1, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // The progress is written before the status, because the cell is checked right after the
        // status call with no frame in between. By then it must already show the new progress.
        Record(CollectionItemType::CharacterItem, 19).UnlockProgress = c.progress;
        Profile().SetItemCollectionStatusStatus(CollectionItemType::CharacterItem, 19, c.status);
        UIButtonItemCollection& cell = CellOf(popup, 19);
        EXPECT_EQ(cell.status, c.status);
        EXPECT_EQ(Visible(cell.go_lock), c.lock);
        EXPECT_EQ(Visible(cell.go_unlock_prog), c.progressShown);
        EXPECT_EQ(Visible(cell.txt_unlockProg), c.progressShown);
        EXPECT_EQ(Visible(cell.go_noti), c.claimable);
        EXPECT_EQ(Visible(cell.go_watchAd), c.claimable);
        EXPECT_EQ(Visible(cell.go_inactive), c.veiled);
        EXPECT_EQ(Visible(cell.go_active), c.equipped);
        if (c.status == Status::Unlocking) {
            // The text rounds to the nearest percent, 66.6 to 67, where cutting off would give 66.
            // The bar keeps the unrounded fraction.
            EXPECT_EQ(cell.txt_unlockProg->GetText(), "67%");
            EXPECT_NEAR(cell.img_unlockProgress->FillAmount(), 0.666f, 1e-5f);
        }
    }
}

TEST_F(CollectionsPopupTest, AnUnlockingCellIgnoresATapAndALockedOneNamesItsLevel) {
    UIPopupCollections& popup = Open();
    Record(CollectionItemType::CharacterItem, 19).UnlockProgress = 0.5f;
    Profile().SetItemCollectionStatusStatus(CollectionItemType::CharacterItem, 19,
                                            Status::Unlocking);
    Settle();
    HomeScene& home = *HomeScene::Instance();
    // Cleared just before the tap, so that the sounds checked below can only come from the tap or
    // what follows it.
    Audio().ClearEvents();
    Tap(CellOf(popup, 19));
    Settle();
    EXPECT_EQ(Record(CollectionItemType::CharacterItem, 19).Status, Status::Unlocking);
    EXPECT_FALSE(home.popupMessage->IsOpen());
    // Only the start of a clip is ruled out; other kinds of audio event may occur.
    for (const engine::AudioEvent& e : Audio().Events())
        EXPECT_NE(e.kind, engine::AudioEvent::Kind::Start) << "silent, but " << e.clip << " played";

    // The other item on the same page, whose status the test has not touched.
    UIButtonItemCollection& locked = CellOf(popup, 18);
    ASSERT_EQ(locked.status, Status::Locked);
    Tap(locked);
    Settle();
    EXPECT_TRUE(Played("Audio/SFX/ButtonGenericClick"));
    ASSERT_TRUE(home.popupMessage->IsOpen());
    // The level index counts from 0 and the message from 1, so an index of 4 would read "Unlock At
    // Level 5".
    EXPECT_EQ(home.popupMessage->txt_message->GetText(),
              "Unlock At Level " + std::to_string(locked.Config()->UnlockRequireLevelIndex + 1));
    EXPECT_EQ(home.popupMessage->txt_Title->GetText(), "LOCKED");
    EXPECT_TRUE(home.popupMessage->txt_Title->Owner().ActiveInHierarchy());
}

TEST_F(CollectionsPopupTest, ClaimingAnUnlockedDogByAdvertEquipsItAndKeepsTheOldOneOwned) {
    UIPopupCollections& popup = Open();
    // Remembered now, because the claim changes the current dog and the old one is checked
    // afterwards.
    const int worn = Profile().currentDog()->ItemId;
    Profile().SetItemCollectionStatusStatus(CollectionItemType::Dog, 1, Status::Unlocked);
    UIButtonItemCollectionTab& dogs = TabOf(popup, CollectionItemType::Dog);
    Tap(dogs);
    Settle();
    EXPECT_EQ(popup.CurrentTab, CollectionItemType::Dog);
    EXPECT_TRUE(Visible(dogs.go_noti)) << "a dog waits to be claimed";

    // An advert closed before its reward leaves the dog to claim.
    RewardedReady(false);
    Tap(CellOf(popup, 1));
    // Checked first, since the wait on the next line would pass at once if no advert had opened.
    ASSERT_TRUE(ads->IsShowingFullscreen());
    ASSERT_TRUE(RunUntil([&] { return !ads->IsShowingFullscreen(); }, 2.0f));
    Settle();
    EXPECT_EQ(Record(CollectionItemType::Dog, 1).Status, Status::Unlocked);

    RewardedReady(true);
    Tap(CellOf(popup, 1));
    ASSERT_TRUE(RunUntil([&] { return !ads->IsShowingFullscreen(); }, 2.0f));
    Settle();
    // A claim goes straight from Unlocked to Equipped, and the dog worn before drops to Owned, so
    // the two are not both equipped.
    EXPECT_EQ(Record(CollectionItemType::Dog, 1).Status, Status::Equipped);
    EXPECT_EQ(Record(CollectionItemType::Dog, worn).Status, Status::Owned);
    EXPECT_EQ(Profile().currentDog()->ItemId, 1);
    EXPECT_TRUE(Visible(CellOf(popup, 1).go_active));
    EXPECT_FALSE(Visible(dogs.go_noti)) << "no other dog is waiting";
}

TEST_F(CollectionsPopupTest, TheRandomButtonTriesOnAnotherSkinThePlayerOwns) {
    UIPopupCollections& popup = Open();
    Tap(TabOf(popup, CollectionItemType::Dog));
    Settle();
    // With only the dog worn, there is nothing else to try on.
    const int first = Profile().currentDog()->ItemId;
    // With no other owned dog to change to, the press must leave the current one on.
    Tap(popup.btn_random);
    EXPECT_EQ(Profile().currentDog()->ItemId, first);

    Profile().SetItemCollectionStatusStatus(CollectionItemType::Dog, 2, Status::Owned);
    Profile().SetItemCollectionStatusStatus(CollectionItemType::Dog, 5, Status::Owned);
    // Dog 3 can be claimed but is not owned yet. It is there to show that the button passes over
    // it.
    Profile().SetItemCollectionStatusStatus(CollectionItemType::Dog, 3, Status::Unlocked);
    Settle();
    // A fixed seed makes the sequence of choices the same in each run, so the test cannot fail by
    // chance now and then.
    engine::Random::Seed(7);
    std::set<int> worn{first};
    for (int i = 0; i < 40; ++i) {
        // Read again on each press, as the rule is that a press never repeats the dog worn just
        // before it, while earlier dogs may return.
        const int before = Profile().currentDog()->ItemId;
        Tap(popup.btn_random);
        const int now = Profile().currentDog()->ItemId;
        ASSERT_TRUE(now == first || now == 2 || now == 5) << "put on dog " << now;
        ASSERT_NE(now, before) << "press " << i << " left the same dog on";
        worn.insert(now);
    }
    // Each press chooses between the two dogs not worn. With even choices, missing one of them
    // through 40 presses is practically impossible.
    EXPECT_EQ(worn.size(), 3u) << "some owned dog was never chosen";
    EXPECT_EQ(Record(CollectionItemType::Dog, 3).Status, Status::Unlocked);
    EXPECT_TRUE(Visible(CellOf(popup, Profile().currentDog()->ItemId).go_active));
}

}  // namespace
