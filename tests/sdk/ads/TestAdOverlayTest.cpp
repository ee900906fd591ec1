// The desktop mode's adverts as a player meets them: the full-screen overlay that takes every
// press, its countdown and close button, the reward earned by watching to the end, and the
// banner bar.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/TestBannerBar.h"
#include "tests/sdk/ads/AdMediationFixture.h"

namespace {

using engine::Input;
using engine::Vector2;
using Events = std::vector<std::string>;

// Plays the desktop mode's own adverts through the real UI and input: fingers tap screen points,
// frames and seconds pass, and the mediation events that result are compared in order. The
// settings built here remove chance and delay, so a load is finished one frame after it is asked
// for and only the countdowns take time. Take() hands over the events gathered since the last
// call, so each test empties it after the setup and then checks only what its own steps caused.
// Full-screen adverts must be loaded before each show.
sdk::ads::AdMediationSettings Desktop() {
    sdk::ads::AdMediationSettings s;
    s.initDelay = 0;
    // A fill rate of 1 with zero latency makes loads succeed at once; a lower rate or a longer
    // wait would make the one-frame loads in these tests unreliable.
    for (sdk::ads::AdUnitBehaviour* b : {&s.interstitial, &s.rewarded, &s.banner}) {
        b->fillRate = 1;
        b->latencyMin = b->latencyMax = 0;
    }
    // The tests' waits are built around these two lengths: 4.8 s and 5.1 s around the first, 9.9 s
    // and 10.1 s around the second. Change them together.
    s.interstitial.countdownSeconds = 5;
    s.rewarded.countdownSeconds = 10;
    return s;
}

class OverlayTest : public ads_test::AdMediationTest {
protected:
    OverlayTest() : AdMediationTest(Desktop()) {}

    // Leaves one interstitial and one rewarded advert ready, and discards the events of getting
    // there.
    void Loaded() {
        Start();
        ads->LoadInterstitial("i");
        ads->LoadRewarded("r");
        Frame();
        Take();
    }

    // Presses and releases the finger at a screen point, as a tap.
    void Tap(Vector2 at) {
        Input::PressFinger(at);
        Frame();
        Input::ReleaseFinger(at);
        Frame();
    }

    // Averages two opposite corners: (10, 20) and (50, 40) give (30, 30). It holds for any
    // rectangle, rotated or not.
    static Vector2 CentreOf(const engine::RectTransform& rect) {
        engine::Vector3 c[4];
        rect.WorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
};

TEST_F(OverlayTest, TakesEveryPressUntilItsCloseButtonIsPressed) {
    // A button of the game that covers the whole screen under the advert.
    engine::SceneObject& ui = engine::SceneObject::Create("GameUI");
    ui.AddComponent<engine::Canvas>();
    engine::SceneObject& under = engine::SceneObject::Create("under", &ui);
    auto& rect = under.AddComponent<engine::RectTransform>();
    // Anchors at both screen corners with no extra size stretch the button over the whole canvas,
    // so any press the overlay lets through would raise gameClicks.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    under.AddComponent<engine::Image>();
    int gameClicks = 0;
    under.AddComponent<engine::Button>().onClick.AddListener([&] { ++gameClicks; });

    Loaded();
    ads->ShowInterstitial("i");
    Frame();
    EXPECT_EQ(Take(), (Events{"inter.displayed i", "inter.revenue i"}));
    const Vector2 screen = engine::Canvas::ScreenSize();
    // The middle and two opposite corners, 2 units in from the edges, to catch an overlay that
    // doesn't reach the whole screen.
    const Vector2 points[] = {{screen.x / 2, screen.y / 2}, {2, 2}, {screen.x - 2, screen.y - 2}};
    for (Vector2 p : points) Tap(p);
    EXPECT_EQ(gameClicks, 0);

    EXPECT_EQ(ads->FullscreenCloseButton(), nullptr) << "no close button during the countdown";
    // Stays short of the 5 s countdown, with some room for the frames the taps have already run.
    // The 0.3 s below brings the waits to 5.1 s, past its end.
    Seconds(4.8f);
    EXPECT_EQ(ads->FullscreenCloseButton(), nullptr);
    Seconds(0.3f);
    engine::RectTransform* close = ads->FullscreenCloseButton();
    ASSERT_NE(close, nullptr);
    Tap(CentreOf(*close));
    EXPECT_EQ(Take(), Events{"inter.hidden i"});
    EXPECT_FALSE(ads->IsShowingFullscreen());
    Frame();
    Tap({screen.x / 2, screen.y / 2});
    EXPECT_EQ(gameClicks, 1) << "the game takes presses again once the advert is gone";
}

TEST_F(OverlayTest, ARewardedAdvertRewardsOnlyAWatchToTheEnd) {
    Loaded();
    ads->ShowRewarded("r");
    // Just short of the 10 s countdown, so the events below must hold no reward.
    Seconds(9.9f);
    ads->CloseFullscreen();  // the player leaves early
    Frame();
    EXPECT_EQ(Take(), (Events{"rewarded.displayed r", "rewarded.revenue r", "rewarded.hidden r"}));

    // The first advert is spent, so a second show needs a new load; Take() drops its loaded event.
    ads->LoadRewarded("r");
    Frame();
    Take();
    ads->ShowRewarded("r");
    Seconds(10.1f);
    EXPECT_EQ(Take(),
              (Events{"rewarded.displayed r", "rewarded.revenue r", "rewarded.reward r coins x1"}))
        << "the reward comes at the countdown's end, before the close";
    ASSERT_NE(ads->FullscreenCloseButton(), nullptr);
    Tap(CentreOf(*ads->FullscreenCloseButton()));
    EXPECT_EQ(Take(), Events{"rewarded.hidden r"});
}

// The lines of every label the advert on screen shows, one entry per label.
std::vector<std::vector<std::string>> OverlayLines(engine::Engine& engine) {
    std::vector<std::vector<std::string>> out;
    std::vector<engine::Text*> texts;
    // Looks in the kept scene as well as the active one, since the overlay outlives a scene
    // change.
    for (const engine::Scene* scene :
         {&engine.Scenes().ActiveScene(), &engine.Scenes().KeptScene()})
        for (size_t i = 0; i < scene->RootCount(); ++i)
            if (scene->Root(i).Name() == "TestAdOverlay")
                scene->Root(i).GetComponentsInChildren(texts, true);
    // Labels without text have no lines to judge and are left out.
    for (engine::Text* t : texts)
        if (!t->text.empty()) out.push_back(t->LaidOutLines());
    return out;
}

TEST_F(OverlayTest, NoLabelOfTheAdvertLeavesAWordAloneOnItsLastLine) {
    Loaded();
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        rewarded ? ads->ShowRewarded("r") : ads->ShowInterstitial("i");
        Frame();
        const auto labels = OverlayLines(engine);
        ASSERT_FALSE(labels.empty());
        for (const std::vector<std::string>& lines : labels) {
            ASSERT_FALSE(lines.empty());
            if (lines.size() > 1) {
                // A space means at least two words: a last line of "play now" passes, "now" alone
                // fails.
                EXPECT_NE(lines.back().find(' '), std::string::npos)
                    << lines[lines.size() - 2] << " / " << lines.back();
            }
        }
        // Takes the advert down before the next pass shows the other kind; only one of them should
        // be on screen when the labels are gathered.
        ads->CloseFullscreen();
        Frame();
    }
}

TEST_F(OverlayTest, StaysUpThroughASceneChange) {
    Loaded();
    ads->ShowInterstitial("i");
    Frame();
    engine.Scenes().CreateScene("Next");
    // The countdown must run on in the new scene, so the close button appears after the same 5 s.
    Seconds(5.1f);
    ASSERT_NE(ads->FullscreenCloseButton(), nullptr);
    Tap(CentreOf(*ads->FullscreenCloseButton()));
    EXPECT_FALSE(ads->IsShowingFullscreen());
}

TEST_F(OverlayTest, TheBannerIsABarAtTheBottomThatReportsClicks) {
    Start();
    ads->CreateBanner("b", sdk::ads::BannerPosition::BottomCenter);
    ads->SetBannerBackgroundColor("b", {0, 0, 0, 1});
    Frame();
    EXPECT_EQ(Take(), Events{"banner.loaded b"});
    const sdk::ads::BannerLayout layout = ads->GetBannerLayout("b");
    // Points are measured from the bottom of the screen. For a bar of 320 by 50, inBar is (160,
    // 25) and above is (160, 60), 10 past its top edge.
    const Vector2 inBar{layout.width / 2, layout.height / 2};
    const Vector2 above{layout.width / 2, layout.height + 10};
    EXPECT_FALSE(Input::IsOverUi(inBar)) << "hidden until shown";

    ads->ShowBanner("b");
    Frame();
    EXPECT_TRUE(Input::IsOverUi(inBar));
    EXPECT_FALSE(Input::IsOverUi(above));
    Tap(inBar);
    // The revenue comes from the banner being shown and the click from the tap; the loaded event
    // was already taken above.
    EXPECT_EQ(Take(), (Events{"banner.revenue b", "banner.clicked b"}));

    ads->HideBanner("b");
    Frame();
    EXPECT_FALSE(Input::IsOverUi(inBar));
}

}  // namespace
