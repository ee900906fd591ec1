// The home screen reached from the splash scene, as a player finds it: the level caption,
// the coin balance counting up, the notification dot and the figures, the home music, the
// buttons opening their popups, and the level list's buttons starting (or not) a level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/audio/AudioManager.h"
#include "src/game/GameManager.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/ui/UIBackgroundPrefab.h"
#include "src/ui/UIButtonLevel.h"
#include "src/ui/UIPopup.h"
#include "src/ui/UIPopupCollections.h"
#include "src/ui/UIPopupComingSoon.h"
#include "src/ui/UIPopupListLevel.h"
#include "src/ui/UIPopupMoreCoins.h"
#include "src/ui/UIPopupSettings.h"
#include "tests/src/game/screens/ScreenFixture.h"

namespace {

using ropemaze::CollectionItemStatus;
using ropemaze::CollectionItemType;
using ropemaze::HomeScene;

class HomeSceneTest : public ui_test::ScreenTest {
protected:
    // The figures standing at an anchor, not counting those on their way out.
    static int FiguresAt(const engine::Ref<engine::RectTransform>& anchor) {
        // Looks at direct children only and counts those that carry the figure component, so
        // decoration at the anchor does not matter. A replaced figure can still be in the child
        // list while it is being destroyed, hence the check for that.
        int n = 0;
        engine::SceneObject& at = anchor->Owner();
        for (size_t i = 0; i < at.ChildCount(); ++i)
            if (!at.Child(i).IsDestroying() &&
                at.Child(i).GetComponent<ropemaze::MazeRunnerDogPrefab>())
                ++n;
        return n;
    }

    // The slot is the child's position in the grid, counted from 0, and the tests use it as the
    // level index. The popup's grid must already hold its buttons, since neither the child nor its
    // component is checked.
    ropemaze::UIButtonLevel& LevelButton(HomeScene& home, int slot) {
        engine::SceneObject& grid = home.popupListLevel->rct_listLevel->Owner();
        return *grid.Child(static_cast<size_t>(slot)).GetComponent<ropemaze::UIButtonLevel>();
    }
};

TEST_F(HomeSceneTest, TheCaptionShowsTheLevelCountedFromOne) {
    // The caption is a static function and can be checked before any scene is loaded. It adds one
    // to the index, so 41 reads as level 42.
    EXPECT_EQ(HomeScene::LevelCaption(0), "LEVEL 1");
    EXPECT_EQ(HomeScene::LevelCaption(41), "LEVEL 42");
    HomeScene& home = OpenHome();
    ASSERT_EQ(Profile().CurrentLevel, 0);
    EXPECT_EQ(home.txt_CurrentLevel->GetText(), "LEVEL 1");
}

TEST_F(HomeSceneTest, TheBalanceShowsPlainDigitsThenCountsToANewValueWithSeparators) {
    // Paid in before the screen opens, so the amount is the starting balance and is shown at once,
    // without counting or a separator.
    Profile().IncreaseGold(1500);
    HomeScene& home = OpenHome();
    EXPECT_EQ(home.txt_currentCoin->GetText(), "1500");

    Audio().ClearEvents();
    // Paid in while the screen is open, which starts the count from 1500 up to 2500.
    Profile().IncreaseGold(1000);
    Frames(60);  // half-way through the 2 s count
    const std::string midway = home.txt_currentCoin->GetText();
    EXPECT_NE(midway, "1,500");
    EXPECT_NE(midway, "2,500");
    // A comma at position 1 means the form "d,ddd", so the separator is already used while the
    // number is running and not only at its end.
    EXPECT_EQ(midway.find(','), 1u) << midway;
    // Together with the first 60 this makes 121 frames, one more than the two seconds need, so the
    // count has reached its end.
    Frames(61);
    EXPECT_EQ(home.txt_currentCoin->GetText(), "2,500");
    EXPECT_TRUE(Played("Audio/SFX/SFXCoinIncrease"));
}

TEST_F(HomeSceneTest, TheHomeMusicFadesInAndOneCharacterAndOneDogStandInThePicture) {
    HomeScene& home = OpenHome();
    ropemaze::AudioManager* audio = ropemaze::AudioManager::Instance();
    // Ends the test here if there is no audio manager, as the following lines dereference it.
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->currentSourceMusic.Get(), nullptr);
    EXPECT_EQ(audio->currentSourceMusic->Clip()->Path(), "Audio/Music/music_home");

    ropemaze::UIBackgroundPrefab& bg = *home.currentBgPrefab.Get();
    EXPECT_EQ(FiguresAt(bg.rct_CharacterPosition), 1);
    EXPECT_EQ(FiguresAt(bg.rct_DogPosition), 1);
}

TEST_F(HomeSceneTest, TheDotShowsWhileACollectibleWaitsToBeClaimedAndEachChangeRebuildsTheFigures) {
    HomeScene& home = OpenHome();
    ropemaze::UIBackgroundPrefab& bg = *home.currentBgPrefab.Get();
    EXPECT_FALSE(home.go_notiCollection->ActiveSelf());

    // Any locked item will do, and the loop ends up with the last one in the list.
    const ropemaze::ItemCollectionDataUser* locked = nullptr;
    for (const auto& item : Profile().ItemCollections)
        if (item.Status == CollectionItemStatus::Locked) locked = &item;
    ASSERT_NE(locked, nullptr);
    // Type and identifier are copied out because `locked` points into the profile's list, which
    // the status calls below change.
    const CollectionItemType type = locked->ItemType;
    const int32_t id = locked->ItemId;

    struct Step {
        CollectionItemStatus status;
        bool dot;
    };
    // The order matters: Unlocked must switch the dot on before Owned can be seen to switch it off
    // again.
    for (const Step& step :
         {Step{CollectionItemStatus::Unlocked, true}, Step{CollectionItemStatus::Owned, false}}) {
        // Kept only to compare addresses. The object may be destroyed by the change, so it is not
        // read through this pointer.
        engine::SceneObject* oldDog = bg.dog.Get();
        Profile().SetItemCollectionStatusStatus(type, id, step.status);
        // The dot must follow within the status call itself, while the figures are given one frame
        // to be rebuilt.
        EXPECT_EQ(home.go_notiCollection->ActiveSelf(), step.dot);
        Frame();
        EXPECT_NE(bg.dog.Get(), nullptr);
        EXPECT_NE(bg.dog.Get(), oldDog) << "the figures are made afresh";
        // Still one dog at the anchor: the new figure takes the place of the old one and does not
        // stand beside it.
        EXPECT_EQ(FiguresAt(bg.rct_DogPosition), 1);
    }
}

TEST_F(HomeSceneTest, EachButtonOpensItsPopupWithItsSound) {
    HomeScene& home = OpenHome();
    struct Case {
        const char* name;
        engine::Ref<engine::Button> button;
        ropemaze::UIPopup* popup;
        const char* sound;
    };
    // Shop and new game lead to the same popup, so it has to open properly a second time after
    // being closed.
    const std::vector<Case> cases = {
        {"level list", home.btn_ListLevel, home.popupListLevel.Get(), "ButtonGenericClick"},
        {"shop", home.btn_shop, home.popupComingSoon.Get(), "ButtonGenericClick"},
        {"new game", home.btn_newGame, home.popupComingSoon.Get(), "ButtonGenericClick"},
        {"collections", home.btn_itemCollection, home.popupItemCollection.Get(),
         "ButtonGenericClick"},
        {"more coins", home.btn_moreCoins, home.popupMoreCoins.Get(), "ButtonGenericClick"},
        {"settings", home.btn_settings, home.popupSettings.Get(), "ButtonSettings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.popup, nullptr);
        // Several buttons share one sound, so without clearing, the sound of an earlier button
        // would satisfy the check for this one.
        Audio().ClearEvents();
        Tap(c.button);
        Settle();
        EXPECT_TRUE(c.popup->IsOpen());
        EXPECT_TRUE(Played(std::string("Audio/SFX/") + c.sound));
        EXPECT_FALSE(Reachable(*c.button.Get())) << "the open popup covers the home screen";
        // Closed by switching its object off, without using its own controls. Left open, it would
        // cover the button of the next case.
        c.popup->Owner().SetActive(false);
        Frame();
    }
}

TEST_F(HomeSceneTest, ALockedLevelOnlyClicksAndAReachedOneBecomesCurrentAndStarts) {
    HomeScene& home = OpenHome();
    // Set before the list opens, so that its buttons see it. With 3 as the highest level reached,
    // slot 5 is locked and slot 2 can be played.
    Profile().MaxLevel = 3;
    Tap(home.btn_ListLevel);
    Settle();

    Audio().ClearEvents();
    Tap(LevelButton(home, 5));
    EXPECT_TRUE(Played("Audio/SFX/ButtonGenericClick"));
    EXPECT_EQ(Profile().CurrentLevel, 0);
    // The click sound alone is not enough to tell the cases apart; an unchanged level and no
    // loading screen show that nothing was started.
    EXPECT_FALSE(ropemaze::Loader::Existing()->IsShowing());

    Tap(LevelButton(home, 2));
    EXPECT_EQ(Profile().CurrentLevel, 2);
    // The caption on the home screen changes at once, before the scene does: index 2 reads as
    // level 3.
    EXPECT_EQ(home.txt_CurrentLevel->GetText(), "LEVEL 3");
    EXPECT_TRUE(ropemaze::Loader::Existing()->IsShowing());
    ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "GameScene"; }, 5));
    Frame();
    ASSERT_NE(ropemaze::GameManager::Instance(), nullptr);
    EXPECT_EQ(ropemaze::GameManager::Instance()->CurrentLevel, 2);
    // Going back to an earlier level changes the current one but does not lower the highest level
    // reached.
    EXPECT_EQ(Profile().MaxLevel, 3);
}

TEST_F(HomeSceneTest, PlayStartsTheCurrentLevelThroughTheLoadingScreen) {
    HomeScene& home = OpenHome();
    Tap(home.btn_Play);
    // Touches are blocked as soon as play is tapped, so a second tap cannot start the level again
    // during loading.
    EXPECT_TRUE(ropemaze::Loader::Existing()->BlocksTouches());
    ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "GameScene"; }, 5));
    EXPECT_TRUE(ropemaze::Loader::Existing()->IsShowing()) << "the level starts under the screen";
    // The loading screen has to clear by itself within a second and a half after the game scene
    // became active.
    EXPECT_TRUE(RunUntil([&] { return !ropemaze::Loader::Existing()->IsShowing(); }, 1.5f));
}

}  // namespace
