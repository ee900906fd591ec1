// The home screen's level list in the shipped layout (20 buttons a page, 5 pages): the page
// it opens on, the three looks of its buttons, and turning pages with the finger.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/debugpanel/OptionsModel.h"
#include "src/game/model/GameConfig.h"
#include "src/services/DebugOptions.h"
#include "src/ui/UIButtonLevel.h"
#include "src/ui/UIPopupListLevel.h"
#include "tests/src/game/screens/ScreenFixture.h"

namespace {

using ropemaze::UIButtonLevel;
using ropemaze::UIPopupListLevel;

class UIPopupListLevelTest : public ui_test::ScreenTest {
protected:
    // Opens the home screen on the first call and returns the same list afterwards. A test that
    // uses home_ directly must therefore call this first.
    UIPopupListLevel& List() {
        if (!home_) home_ = &OpenHome();
        return *home_->popupListLevel.Get();
    }
    // Takes a position on the page, 0 to 19, not a level number. The same buttons serve every
    // page, so slot 0 stands for level index 0 on the first page and 20 on the second.
    UIButtonLevel& Slot(int i) {
        engine::SceneObject& grid = List().rct_listLevel->Owner();
        return *grid.Child(static_cast<size_t>(i)).GetComponent<UIButtonLevel>();
    }
    // The page whose dot is marked.
    int MarkedPage() {
        // A dot counts as marked when its first child is active. The result is -1 if none is,
        // which matches no expected page.
        engine::SceneObject& dots = List().rct_pageNodeParent->Owner();
        int marked = -1;
        for (size_t i = 0; i < dots.ChildCount(); ++i)
            if (dots.Child(i).Child(0).ActiveSelf()) {
                EXPECT_EQ(marked, -1) << "one marked dot";
                marked = static_cast<int>(i);
            }
        return marked;
    }
    // Sprites are compared by pointer with those in the config, so a look is identified by the
    // very asset the button shows.
    engine::Sprite* Look(int slot) { return Slot(slot).img_btn->GetSprite(); }

    ropemaze::HomeScene* home_ = nullptr;
};

TEST_F(UIPopupListLevelTest, TheLayoutGivesTwentyLevelsAPageOverFivePages) {
    List().Show();
    EXPECT_EQ(List().countPerPage, 20);
    EXPECT_EQ(List().MaximumPageCount, 5);
}

TEST_F(UIPopupListLevelTest, ItOpensOnTheCurrentLevelsPageAndOnTheLastForALevelBeyondIt) {
    struct Case {
        int currentLevel;
        int page;
    };
    // With 20 levels a page, 19 / 20 gives page 0, 20 / 20 gives page 1 and 99 / 20 gives page 4.
    // Index 100 would give page 5, which does not exist, so it is held at 4, as is 1000.
    for (const Case& c :
         {Case{0, 0}, Case{19, 0}, Case{20, 1}, Case{99, 4}, Case{100, 4}, Case{1000, 4}}) {
        SCOPED_TRACE(c.currentLevel);
        // Both values are written before Show, which is where the page and the buttons are brought
        // up to date.
        Profile().CurrentLevel = c.currentLevel;
        Profile().MaxLevel = c.currentLevel;
        List().Show();
        EXPECT_EQ(List().CurrentPage, c.page);
        EXPECT_EQ(MarkedPage(), c.page);
        EXPECT_EQ(Slot(0).levelIndex, c.page * 20);
        // Indices count from 0 and labels from 1: on page 4 the first slot has index 80 and reads
        // "81".
        EXPECT_EQ(Slot(0).txt_level->GetText(), std::to_string(c.page * 20 + 1));
        EXPECT_EQ(Slot(19).levelIndex, c.page * 20 + 19);
        EXPECT_EQ(List().btn_prefPage->Owner().ActiveSelf(), c.page > 0);
        EXPECT_EQ(List().btn_nextPage->Owner().ActiveSelf(), c.page < 4);
    }
}

TEST_F(UIPopupListLevelTest, ButtonsAreLockedPastTheFurthestLevelAndTheCurrentOneIsMarked) {
    const ropemaze::GameConfig& config = *ropemaze::GameConfig::Instance();
    struct Case {
        int current, max;
        int currentSlot, reachedSlot, lockedSlot;
    };
    // The current level marked even when it is the furthest one, and when it is not.
    for (const Case& c : {Case{5, 5, 5, 0, 6}, Case{2, 5, 2, 5, 6}}) {
        // All of these levels lie on page 0, where slot and level index are the same. In the
        // second case slot 5 is the furthest level itself and must still look open, while slot 6
        // is the first locked one.
        Profile().CurrentLevel = c.current;
        Profile().MaxLevel = c.max;
        List().Show();
        EXPECT_EQ(Look(c.currentSlot), config.spr_btnCurrent.Get());
        EXPECT_EQ(Look(c.reachedSlot), config.spr_btnUnlocked.Get());
        EXPECT_EQ(Look(c.lockedSlot), config.spr_btnLocked.Get());
        EXPECT_EQ(Look(19), config.spr_btnLocked.Get());
    }
}

TEST_F(UIPopupListLevelTest, TheFingerTurnsPagesAndTheBackButtonCloses) {
    // Called only so that home_ is set before the next line uses it.
    List();
    Tap(home_->btn_ListLevel);
    Settle();
    // Reachable is asked directly, because Tap would fail the test on a hidden button.
    EXPECT_FALSE(Reachable(*List().btn_prefPage.Get())) << "no page before the first";

    Audio().ClearEvents();
    Tap(List().btn_nextPage);
    EXPECT_EQ(List().CurrentPage, 1);
    EXPECT_EQ(Slot(0).txt_level->GetText(), "21");
    EXPECT_TRUE(Played("Audio/SFX/ButtonGenericClick"));

    Audio().ClearEvents();
    Tap(List().btn_prefPage);
    EXPECT_EQ(List().CurrentPage, 0);
    EXPECT_TRUE(Played("Audio/SFX/ButtonGenericBack"));

    // Four taps lead from page 0 to page 4. Each needs the button to be reachable, so this also
    // shows that it is there on every page before the last.
    for (int page = 1; page < 5; ++page) Tap(List().btn_nextPage);
    EXPECT_EQ(List().CurrentPage, 4);
    EXPECT_FALSE(List().btn_nextPage->Owner().ActiveSelf()) << "no page after the last";

    Tap(List().btn_back);
    Settle();
    EXPECT_FALSE(List().IsOpen());
    // The play button can be reached only if nothing of the closed popup is left over it.
    EXPECT_TRUE(Reachable(*home_->btn_Play.Get()));
}

TEST_F(UIPopupListLevelTest, TheDebugPanelsLevelMaxOpensTheLevelsUpToTwentyOne) {
    const ropemaze::GameConfig& config = *ropemaze::GameConfig::Instance();
    List();  // the debug options register once the first scene has loaded
    ASSERT_NE(ropemaze::DebugOptions::Current(), nullptr);
    sdk::debugpanel::OptionsModel panel;
    panel.Refresh();
    // The option holds a level index, so 20 opens 21 levels, the last of them labelled "21".
    ASSERT_TRUE(panel.Write("LevelMax", sdk::debugpanel::OptionValue{int32_t{20}}));
    EXPECT_EQ(std::get<int32_t>(panel.Find("LevelMax")->shown), 20);

    Tap(home_->btn_ListLevel);
    Settle();
    // Slot 0 is left out because it is the current level and has its own look.
    for (int slot = 1; slot < 20; ++slot) EXPECT_EQ(Look(slot), config.spr_btnUnlocked.Get());
    Tap(List().btn_nextPage);
    ASSERT_EQ(Slot(0).txt_level->GetText(), "21");
    EXPECT_EQ(Look(0), config.spr_btnUnlocked.Get());
    EXPECT_EQ(Look(1), config.spr_btnLocked.Get()) << "level 22 is still out of reach";

    // The locked slot has to be tapped first: the current level is still 0 then, whereas the tap
    // on slot 0 changes it to 20.
    Tap(Slot(1));
    EXPECT_EQ(Profile().CurrentLevel, 0) << "a locked level does not start";
    Tap(Slot(0));
    EXPECT_EQ(Profile().CurrentLevel, 20);
}

}  // namespace
