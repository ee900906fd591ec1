// The stand-in's start-up, loads and shows in scripted mode: what it answers, when, and in
// which order.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "tests/sdk/ads/AdMediationFixture.h"

namespace {

using ads_test::AdMediationTest;
using sdk::ads::AdErrorCode;
using sdk::ads::RewardTiming;
using sdk::ads::ScriptedLoad;
using sdk::ads::ScriptedShow;
using Events = std::vector<std::string>;

class StartTest : public AdMediationTest {
protected:
    // WithDelay is static because it is called before the base class, and so this object, has been
    // constructed.
    StartTest() : AdMediationTest(WithDelay()) {}
    static sdk::ads::AdMediationSettings WithDelay() {
        auto s = sdk::ads::AdMediationSettings::Scripted();
        s.initDelay = 1.5f;
        return s;
    }
};

// At 60 frames a second the delay of 1.5 s is 90 frames. The first wait stops at 84 and the second
// ends at 96, so the two checks stand on either side of it. The counter would show 2 if the
// repeated Initialize raised a second event.
TEST_F(StartTest, ReportsReadyOnceAfterItsDelay) {
    int ready = 0;
    ads->sdkInitialized.Subscribe([&](const auto&) { ++ready; });
    ads->SetSdkKey(ads_test::kKey);
    ads->Initialize();
    ads->Initialize();  // a second start changes nothing
    Seconds(1.4f);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(ads->IsInitialized());
    Seconds(0.2f);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(ads->IsInitialized());
}

TEST_F(StartTest, RefusesToStartWithoutAWellFormedKey) {
    // The keys are empty, one character short, one too long, and of the right length with a
    // character that is not accepted.
    const std::string keys[] = {"", std::string(85, 'k'), std::string(87, 'k'),
                                std::string(85, 'k') + "!"};
    for (const std::string& key : keys) {
        // A fresh capture per key, so a message logged for an earlier key cannot satisfy this
        // one's check.
        engine::LogCapture log;
        ads->SetSdkKey(key);
        ads->Initialize();
        // Longer than this fixture's delay of 1.5 s, so a key accepted by mistake would have shown
        // up as ready.
        Seconds(2);
        EXPECT_FALSE(ads->IsInitialized()) << key.size() << " characters";
        EXPECT_TRUE(log.Contains("SDK key")) << key.size() << " characters";
    }
}

// Start is deliberately not called. The load names the missing start as its cause, while the show
// reports that no advert is ready.
TEST_F(AdMediationTest, CallsBeforeStartFailAsNotInitialized) {
    ads->LoadInterstitial("i");
    ads->ShowRewarded("r");
    Frame();
    EXPECT_EQ(Take(),
              (Events{"inter.loadFailed i NotInitialized", "rewarded.displayFailed r AdNotReady"}));
}

TEST_F(AdMediationTest, LoadsAnswerAsScriptedAfterTheirLatency) {
    Start();
    // Scripts for one unit are used up in order: the first load fails after half a second, the
    // second succeeds without waiting. The error code in the second has no effect on the expected
    // event.
    ads->ScriptLoad("i", ScriptedLoad{false, AdErrorCode::NetworkTimeout, 0.5f});
    ads->ScriptLoad("i", ScriptedLoad{true, AdErrorCode::NoFill, 0});
    ads->LoadInterstitial("i");
    // 27 frames, short of the 30 that the latency takes; the 6 frames of the next wait go past it.
    Seconds(0.45f);
    EXPECT_TRUE(Take().empty());
    Seconds(0.1f);
    EXPECT_EQ(Take(), Events{"inter.loadFailed i NetworkTimeout"});
    EXPECT_FALSE(ads->IsInterstitialReady("i"));
    ads->LoadInterstitial("i");
    Frame();
    EXPECT_EQ(Take(), Events{"inter.loaded i"});
    EXPECT_TRUE(ads->IsInterstitialReady("i"));
    ads->LoadInterstitial("i");  // already loaded: nothing new
    Frame();
    EXPECT_TRUE(Take().empty());
    // The load that raised no event is still counted, which makes three requests for two answers.
    EXPECT_EQ(ads->LoadRequests("i"), 3);
}

TEST_F(AdMediationTest, AnUnscriptedLoadWaitsForItsScript) {
    Start();
    ads->LoadRewarded("r");
    // Silence for 300 frames shows that a load without a script neither fails nor succeeds by
    // itself. The script given afterwards answers the load already waiting, with no second
    // request.
    Seconds(5);
    EXPECT_TRUE(Take().empty());
    ads->ScriptLoad("r", ScriptedLoad{});
    Frame();
    EXPECT_EQ(Take(), Events{"rewarded.loaded r"});
}

// One shown advert per case, from the show call to its end.
TEST_F(AdMediationTest, ShownAdvertsReportInTheSdksOrder) {
    struct Case {
        const char* what;
        bool rewarded;
        ScriptedShow show;
        Events expected;
    };
    // Each of these changes one field of a default show. The cases with `{}` use the default,
    // which closes within the frame and gives its reward before the hidden event.
    ScriptedShow fails;
    fails.displayFails = true;
    ScriptedShow clicked;
    clicked.clicked = true;
    ScriptedShow after;
    after.reward = RewardTiming::AfterHidden;
    ScriptedShow none;
    none.reward = RewardTiming::None;
    const Case cases[] = {
        {"interstitial", false, {}, {"inter.displayed i", "inter.revenue i", "inter.hidden i"}},
        {"interstitial clicked",
         false,
         clicked,
         {"inter.displayed i", "inter.revenue i", "inter.clicked i", "inter.hidden i"}},
        {"interstitial display failure", false, fails, {"inter.displayFailed i DisplayFailed"}},
        {"rewarded, reward before hidden",
         true,
         {},
         {"rewarded.displayed r", "rewarded.revenue r", "rewarded.reward r coins x1",
          "rewarded.hidden r"}},
        {"rewarded, reward after hidden",
         true,
         after,
         {"rewarded.displayed r", "rewarded.revenue r", "rewarded.hidden r",
          "rewarded.reward r coins x1"}},
        {"rewarded without reward",
         true,
         none,
         {"rewarded.displayed r", "rewarded.revenue r", "rewarded.hidden r"}},
    };
    // One engine serves all the cases, so each must leave no advert showing and no event behind
    // for the next.
    Start();
    for (const Case& c : cases) {
        const std::string unit = c.rewarded ? "r" : "i";
        ads->ScriptLoad(unit, ScriptedLoad{});
        ads->Load(c.rewarded ? sdk::ads::AdFormat::Rewarded : sdk::ads::AdFormat::Interstitial,
                  unit);
        Frame();
        // Drops the loaded event, so the expected lists begin at the show call.
        Take();
        ads->ScriptShow(unit, c.show);
        if (c.rewarded)
            ads->ShowRewarded(unit);
        else
            ads->ShowInterstitial(unit);
        // A single frame is enough for the whole sequence from displayed to hidden, since none of
        // these scripts keeps the advert open.
        Frame();
        EXPECT_EQ(Take(), c.expected) << c.what;
        EXPECT_FALSE(ads->IsShowingFullscreen()) << c.what;
        EXPECT_FALSE(ads->IsReady(unit)) << c.what << ": a shown advert must be loaded again";
    }
}

TEST_F(AdMediationTest, ShowFailsWhenNothingIsLoadedOrAnotherAdvertIsUp) {
    Start();
    ads->ShowInterstitial("i");
    Frame();
    EXPECT_EQ(Take(), Events{"inter.displayFailed i AdNotReady"});

    ads->ScriptLoad("i", ScriptedLoad{});
    ads->ScriptLoad("r", ScriptedLoad{});
    ads->LoadInterstitial("i");
    ads->LoadRewarded("r");
    Frame();
    Take();
    ScriptedShow stays;
    // A negative time keeps the advert up until CloseFullscreen is called, which the refusal below
    // depends on.
    stays.closeAfter = -1;
    ads->ScriptShow("i", stays);
    ads->ShowInterstitial("i");
    // Both shows are called before a frame runs, so the second must be refused on account of the
    // first. The rewarded advert was loaded, which rules out AdNotReady as the cause.
    ads->ShowRewarded("r");
    Frame();
    EXPECT_EQ(Take(), (Events{"inter.displayed i", "inter.revenue i",
                              "rewarded.displayFailed r FullscreenAdShowing"}));
    EXPECT_TRUE(ads->IsRewardedReady("r")) << "a refused show keeps its advert";
    ads->CloseFullscreen();
    Frame();
    EXPECT_EQ(Take(), Events{"inter.hidden i"});
}

TEST_F(AdMediationTest, AScriptedAdvertClosesAfterItsGameTime) {
    Start();
    ads->ScriptLoad("i", ScriptedLoad{});
    ads->LoadInterstitial("i");
    Frame();
    ScriptedShow show;
    // Three seconds are 180 frames. The frame after the show and the 174 of the first wait make
    // 175, so the advert is still up; 9 more make 184 and it has closed.
    show.closeAfter = 3;
    ads->ScriptShow("i", show);
    ads->ShowInterstitial("i");
    Frame();
    Take();
    Seconds(2.9f);
    EXPECT_TRUE(ads->IsShowingFullscreen());
    Seconds(0.15f);
    EXPECT_FALSE(ads->IsShowingFullscreen());
    EXPECT_EQ(Take(), Events{"inter.hidden i"});
}

TEST_F(AdMediationTest, ABannerLoadsHiddenAndPaysAtEveryRefreshWhileVisible) {
    Start();
    ads->ScriptLoad("b", ScriptedLoad{true, AdErrorCode::NoFill, 0.5f});
    ads->CreateBanner("b", sdk::ads::BannerPosition::BottomCenter);
    // The single loaded event expected below shows that the repeated call does not produce a
    // second banner event.
    ads->CreateBanner("b", sdk::ads::BannerPosition::BottomCenter);  // one banner per unit
    Seconds(0.6f);
    EXPECT_EQ(Take(), Events{"banner.loaded b"});
    EXPECT_FALSE(ads->IsBannerVisible("b"));
    // Loading alone earns nothing: the first revenue comes once the banner is shown, and the next
    // after a full refresh interval.
    ads->ShowBanner("b");
    Frame();
    EXPECT_EQ(Take(), Events{"banner.revenue b"});
    const float refresh = ads->Settings().banner.bannerRefreshSeconds;
    Seconds(refresh + 0.1f);
    EXPECT_EQ(Take(), Events{"banner.revenue b"});
    ads->HideBanner("b");
    // Two whole intervals pass while hidden, so a refresh that still paid would be seen here.
    Seconds(refresh * 2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(ads->LoadRequests("b"), 2);

    const sdk::ads::BannerLayout layout = ads->GetBannerLayout("b");
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    EXPECT_FLOAT_EQ(layout.y, 0);
    EXPECT_FLOAT_EQ(layout.width, screen.x);
    // The height grows with the screen's width: a width of 1080 gives 150, and 540 gives 75.
    EXPECT_FLOAT_EQ(layout.height, 150 * screen.x / 1080);
}

TEST_F(AdMediationTest, ABannerThatDoesNotFillReportsItsCode) {
    Start();
    ads->ScriptLoad("b", ScriptedLoad{false, AdErrorCode::NoFill, 0});
    ads->CreateBanner("b", sdk::ads::BannerPosition::BottomCenter);
    // The show is requested before the load has answered, so the banner must stay invisible after
    // the failure even though it was asked for.
    ads->ShowBanner("b");
    Frame();
    EXPECT_EQ(Take(), Events{"banner.loadFailed b NoFill"});
    EXPECT_FALSE(ads->IsBannerVisible("b"));
}

}  // namespace
