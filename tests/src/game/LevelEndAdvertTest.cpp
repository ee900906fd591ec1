// The interstitial at the end of a level in the real game scene: it is asked for when the
// end-of-level popup opens, the win is kept at once, the coin reward waits for the advert's
// close, and the level goes on however the advert ends.
#include <gtest/gtest.h>

#include "sdk/ads/AdMediation.h"
#include "src/ui/PopupEndGame.h"
#include "src/services/AdsManager.h"
#include "tests/src/game/GameSceneFixture.h"

namespace {

using ropemaze::GameManager;
using sdk::ads::ScriptedShow;

class LevelEndAdvertTest : public game_test::GameSceneTest {
protected:
    LevelEndAdvertTest() {
        ads = &sdk::ads::AdMediation::Install(engine, sdk::ads::AdMediationSettings::Scripted());
    }

    // Loads `level` with an interstitial ready, wins it, and runs to the result panel.
    GameManager& WinWithAdvert(int level, ScriptedShow show) {
        GameManager& gm = Load(level);
        ropemaze::AdsManager* manager = ropemaze::AdsManager::Instance();
        EXPECT_NE(manager, nullptr) << "the game scene brings the ads manager";
        ads->ScriptLoad(manager->InterstitialAdUnitId, {});
        ads->ScriptShow(manager->InterstitialAdUnitId, show);
        UntilPlaying(gm);
        gm.OnHandMoveBack(gm.go_ItemToFind.at(0).Get());
        EXPECT_TRUE(RunUntil([&] { return gm.popupEndGame->IsShown(); }, 3.0f));
        return gm;
    }

    sdk::ads::AdMediation* ads = nullptr;
};

TEST_F(LevelEndAdvertTest, TheWinIsKeptAtOnceAndItsCoinsArePaidWhenTheInterstitialCloses) {
    ScriptedShow show;
    show.closeAfter = 4;
    const int gold = Profile().currentGold;
    WinWithAdvert(4, show);
    EXPECT_TRUE(ads->IsShowingFullscreen());
    Frames(60 * 3);
    EXPECT_EQ(Profile().CurrentLevel, 5) << "the win is saved before the advert shows";
    EXPECT_EQ(Profile().currentGold, gold) << "the coins wait for the advert";
    Frames(60 * 2);
    EXPECT_FALSE(ads->IsShowingFullscreen());
    EXPECT_EQ(Profile().CurrentLevel, 5);
    EXPECT_EQ(Profile().currentGold, gold + 10);
}

TEST_F(LevelEndAdvertTest, AnInterstitialThatFailsToDisplayStillLetsTheLevelEnd) {
    ScriptedShow show;
    show.displayFails = true;
    WinWithAdvert(4, show);
    Frames(5);
    EXPECT_FALSE(ads->IsShowingFullscreen());
    EXPECT_EQ(Profile().CurrentLevel, 5) << "the win is paid without the advert";
}

TEST_F(LevelEndAdvertTest, WithAdvertsOffThereIsNoInterstitialAndNoBanner) {
    Profile().noAd = true;
    WinWithAdvert(4, {});
    Frames(2);
    EXPECT_FALSE(ads->IsShowingFullscreen());
    EXPECT_EQ(ads->LoadRequests(ropemaze::AdsManager::Instance()->InterstitialAdUnitId), 1);
    EXPECT_TRUE(ads->IsInterstitialReady(ropemaze::AdsManager::Instance()->InterstitialAdUnitId))
        << "loaded but never shown";
    EXPECT_FALSE(ads->IsBannerCreated(ropemaze::AdsManager::Instance()->BannerAdUnitId));
    EXPECT_EQ(Profile().CurrentLevel, 5);
}

}  // namespace
