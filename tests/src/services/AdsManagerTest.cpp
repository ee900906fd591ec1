// The ads manager against the scripted ad-mediation stand-in: start-up, the interval between
// interstitials, load retries, requesters, the banner controls.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/src/services/AdsManagerFixture.h"

namespace {

using ropemaze::AdsManager;
using sdk::ads::AdErrorCode;
using sdk::ads::ScriptedLoad;
using sdk::ads::ScriptedShow;
using services_test::AdsManagerTest;
using services_test::kBanner;
using services_test::kInter;
using services_test::kRewarded;
using services_test::RecordingRequester;
using Calls = std::vector<std::string>;

// The SDK starts in the manager's first frame, not when the component is added, so the count is
// still 0 before Frame. That one frame covers initialization and the first request of each format.
TEST_F(AdsManagerTest, StartsTheSdkAndLoadsEveryFormatOnceItIsReady) {
    CreateManager();
    EXPECT_EQ(sdk->LoadRequests(kInter), 0);
    Frame();
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(sdk->LoadRequests(kInter), 1);
    EXPECT_EQ(sdk->LoadRequests(kRewarded), 1);
    EXPECT_TRUE(sdk->IsBannerCreated(kBanner));
}

// The flag is set before the manager's first frame, which is when the banner would be created. It
// holds back only the banner: interstitial and rewarded adverts are still requested.
TEST_F(AdsManagerTest, WithAdvertsOffNoBannerIsEverCreated) {
    ropemaze::UserData::Instance().noAd = true;
    CreateManager();
    Frame();
    ASSERT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(sdk->LoadRequests(kInter), 1);
    EXPECT_EQ(sdk->LoadRequests(kRewarded), 1);
    EXPECT_FALSE(sdk->IsBannerCreated(kBanner));
    ropemaze::UserData::Instance().noAd = false;  // later changes do not create it either
    AdsManager::Instance()->SetBannerShowing(true);
    Frame();
    EXPECT_FALSE(sdk->IsBannerCreated(kBanner));
}

TEST_F(AdsManagerTest, ASecondManagerDestroysItself) {
    AdsManager& first = CreateManager();
    AdsManager& second = CreateManager("second");
    // The frame destroys the second manager and leaves the plain reference dangling, so only this
    // Ref, which turns false on destruction, may be tested afterwards.
    engine::Ref<AdsManager> secondRef(&second);
    Frame();
    EXPECT_EQ(AdsManager::Instance(), &first);
    EXPECT_FALSE(secondRef) << "the later manager's object is gone";
    // The surviving manager moves to the kept scene. Comparing the addresses of the names tells
    // that it is the very same scene and not one that merely has the same name.
    EXPECT_EQ(&first.Owner().GetScene()->Name(), &engine.Scenes().KeptScene().Name());
}

// The limit is inclusive: 29 s after a close the request is skipped, at 30 s it is shown. Closing
// a rewarded advert starts the same wait. Only Advance moves the manager's UTC clock, so the
// frames run in between add nothing to these times.
TEST_F(AdsManagerTest, AnInterstitialWaitsInterstitialCapSecondsAfterAnyClose) {
    struct Case {
        const char* closed;
        double after;
        bool shown;
    };
    const Case cases[] = {
        {"an interstitial", 29, false},
        {"an interstitial", 30, true},
        {"a rewarded advert", 29, false},
        {"a rewarded advert", 30, true},
    };
    for (const Case& c : cases) {
        AdsManager& ads = StartedWithAdverts();
        RecordingRequester first;
        const bool rewarded = std::string(c.closed) == "a rewarded advert";
        if (rewarded)
            ads.ShowRewardedAd(first);
        else
            ads.ShowInterstitial(first);
        Frame();
        ASSERT_EQ(first.calls.back(), "dismissed " + (rewarded ? kRewarded : kInter)) << c.closed;

        // The interstitial just shown is used up, so its reload needs an answer. Otherwise the
        // request at 29 s would be skipped for want of an advert and would prove nothing about the
        // interval.
        sdk->ScriptLoad(kInter, {});
        Frame();
        Advance(c.after);
        events->Clear();
        RecordingRequester next;
        ads.ShowInterstitial(next);
        // An attempt is logged only when the interval has passed, so a skipped request leaves the
        // count at 0.
        EXPECT_EQ(events->Count("inters_attempt"), c.shown ? 1u : 0u)
            << c.after << " s after " << c.closed;
        if (c.shown) {
            EXPECT_TRUE(next.calls.empty()) << c.after << " s after " << c.closed;
            EXPECT_TRUE(sdk->IsShowingFullscreen());
            Frame();
            EXPECT_EQ(next.calls.back(), "dismissed " + kInter);
        } else {
            // A skip reports a dismissal with no unit id, which sets it apart from a real close,
            // where the id is kInter. It arrives before ShowInterstitial returns, so a requester
            // must be ready for the call by then.
            EXPECT_EQ(next.calls, Calls{"dismissed "})
                << c.after << " s after " << c.closed << ": skipped at once, inside the request";
            EXPECT_FALSE(sdk->IsShowingFullscreen());
        }
        // The next round needs a manager with no close behind it, since its first interstitial
        // must show even though the test clock has moved only 29 s since the last one closed.
        ads.Owner().Destroy();
        Frame();
    }
}

TEST_F(AdsManagerTest, TheFirstInterstitialIsNotHeldBackAndNothingReadyIsSkippedAtOnce) {
    AdsManager& ads = CreateManager();
    Frame();  // the loads wait for their scripts: nothing is ready
    RecordingRequester requester;
    ads.ShowInterstitial(requester);
    EXPECT_EQ(requester.calls, Calls{"dismissed "});

    // The clock has not moved since the skipped request, yet the next one is shown. A skip
    // therefore does not start the interval; only a real close does.
    sdk->ScriptLoad(kInter, {});
    Frame();
    requester.calls.clear();
    ads.ShowInterstitial(requester);
    EXPECT_TRUE(sdk->IsShowingFullscreen());
}

// Unlike a skipped interstitial, this failure names its unit. It carries no error object, so the
// recorded call ends after the id. The attempt is logged even though no advert could be shown.
TEST_F(AdsManagerTest, ARewardedRequestWithNothingReadyFailsAtOnceWithTheRewardedUnit) {
    AdsManager& ads = CreateManager();
    Frame();
    RecordingRequester requester;
    EXPECT_FALSE(ads.IsRewardedReady());
    ads.ShowRewardedAd(requester);
    EXPECT_EQ(requester.calls, Calls{"failedToDisplay " + kRewarded});
    EXPECT_EQ(events->Count("reward_attempt"), 1u);
}

TEST_F(AdsManagerTest, APaidImpressionIsOneAdImpressionInEachService) {
    AdsManager& ads = StartedWithAdverts();
    events->Clear();
    RecordingRequester requester;
    ads.ShowInterstitial(requester);
    Frame();
    using sdk::analytics::Service;
    ASSERT_EQ(events->Count("ad_impression", Service::Analytics), 1u);
    ASSERT_EQ(events->Count("ad_impression", Service::Attribution), 1u);
    const double revenue = sdk->Settings().interstitial.revenue;
    // The parameters are compared by position, so their order counts as well as their names and
    // text. Revenue and network come from the SDK's settings, so a change there does not break the
    // test.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ad_platform", AdsManager::kAdPlatform},
        {"ad_source", sdk->Settings().interstitial.networkName},
        {"ad_unit_name", kInter},
        {"ad_format", "INTER"},
        {"value", sdk::analytics::Parameter{"value", revenue}.Text()},
        {"currency", "USD"},
    };
    for (Service service : {Service::Analytics, Service::Attribution}) {
        const sdk::analytics::Event* e = events->Last("ad_impression", service);
        ASSERT_EQ(e->parameters.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(e->parameters[i].name, expected[i].first);
            EXPECT_EQ(e->parameters[i].Text(), expected[i].second) << expected[i].first;
        }
        // Index 4 is "value". Its text is the same in both services, so the comparison above
        // cannot tell a number from a string and the stored type is checked separately.
        const auto& value = e->parameters[4].value;
        EXPECT_EQ(std::holds_alternative<double>(value), service == Service::Analytics)
            << "a number to analytics, text to attribution";
    }
    EXPECT_EQ(events->Count("af_inters", Service::Analytics), 1u);
    EXPECT_EQ(events->Count("af_inters", Service::Attribution), 1u);
}

// The delay is 2 to the power of the attempt, with the exponent held at 6: attempt 1 gives 2 s,
// attempt 6 gives 64 s, and attempts 7 and 40 still give 64 s.
TEST_F(AdsManagerTest, LoadFailuresBackOffAndASuccessResetsTheCount) {
    EXPECT_EQ(AdsManager::RetryDelay(1), 2);
    EXPECT_EQ(AdsManager::RetryDelay(6), 64);
    EXPECT_EQ(AdsManager::RetryDelay(7), 64);
    EXPECT_EQ(AdsManager::RetryDelay(40), 64);

    // Five failures and then a success: the start-up load and the first four retries fail, which
    // schedules waits of 2, 4, 8, 16 and 32 s, and the fifth retry loads.
    for (int i = 0; i < 5; ++i) sdk->ScriptLoad(kInter, {false, AdErrorCode::NoFill, 0});
    sdk->ScriptLoad(kInter, {});
    AdsManager& ads = CreateManager();
    Frame();
    // Each failure is answered in the frame its load was made, so the time from one load to
    // the next is the back-off.
    for (float delay : {2, 4, 8, 16, 32}) {
        ASSERT_EQ(ads.ScheduledCalls().DelayOf("LoadInterstitial"), delay);
        const int loads = sdk->LoadRequests(kInter);
        const double start = engine.Clock().unscaledTime;
        // The bound of 4200 frames is 70 s at 60 frames a second, well over the longest wait of 32
        // s. If a retry never came, the loop would end and the check below would fail instead of
        // the test hanging.
        for (int i = 0; i < 60 * 70 && sdk->LoadRequests(kInter) == loads; ++i) Frame();
        // A retry can only happen on a frame, so the measured time may be off by about one. The
        // tolerance is one and a half frames.
        EXPECT_NEAR(engine.Clock().unscaledTime - start, delay, 1.5 / 60)
            << "the retry after " << delay << " s";
    }
    EXPECT_TRUE(sdk->IsInterstitialReady(kInter));
    EXPECT_EQ(ads.interstitialRetryAttempt, 0);
    EXPECT_FALSE(ads.ScheduledCalls().IsScheduled("LoadInterstitial"));

    // After a reset the sequence starts again at 2 s.
    RecordingRequester requester;
    // Showing the advert uses it up and leads to a new load, which the script below makes fail.
    // That failure is attempt 1 and waits 2 s; had the count not been reset, it would be attempt 6
    // and wait 64 s.
    ads.ShowInterstitial(requester);
    sdk->ScriptLoad(kInter, {false, AdErrorCode::NetworkError, 0});
    Frame();
    EXPECT_EQ(ads.ScheduledCalls().DelayOf("LoadInterstitial"), 2);
}

// Each format keeps its own count and its own scheduled call. The interstitial load has no script
// here and stays pending, so it must not have a retry scheduled.
TEST_F(AdsManagerTest, RewardedFailuresRetryOnTheirOwnSchedule) {
    sdk->ScriptLoad(kRewarded, {false, AdErrorCode::NoFill, 0});
    sdk->ScriptLoad(kRewarded, {false, AdErrorCode::NoFill, 0});
    AdsManager& ads = CreateManager();
    Frame();
    EXPECT_EQ(ads.ScheduledCalls().DelayOf("LoadRewardedAd"), 2);
    EXPECT_FALSE(ads.ScheduledCalls().IsScheduled("LoadInterstitial"));
    // This runs 126 frames, just past the 120 of the first 2 s wait. The retry takes the second
    // scripted failure, which raises the count to 2 and the wait to 4 s.
    Seconds(2.1f);
    EXPECT_EQ(ads.ScheduledCalls().DelayOf("LoadRewardedAd"), 4);
    EXPECT_EQ(ads.rewardedRetryAttempt, 2);
}

// Calls go to the requester of the advert on screen, in the order displayed, revenue, clicked if
// it was clicked, dismissed. The first requester is still alive during the second advert, so its
// silence shows that it was replaced, not that it was gone.
TEST_F(AdsManagerTest, EachShownAdvertReachesOnlyItsOwnRequester) {
    AdsManager& ads = StartedWithAdverts();
    ScriptedShow clicked;
    clicked.clicked = true;
    RecordingRequester first, second;
    ads.ShowInterstitial(first);
    Frame();
    EXPECT_EQ(first.calls,
              (Calls{"displayed " + kInter, "revenue " + kInter, "dismissed " + kInter}));

    sdk->ScriptLoad(kInter, {});
    sdk->ScriptShow(kInter, clicked);
    Frame();
    // Exactly the interval since the first close; without it the second request would be skipped.
    Advance(30);
    first.calls.clear();
    ads.ShowInterstitial(second);
    Frame();
    EXPECT_TRUE(first.calls.empty()) << "the first requester hears nothing of the second advert";
    EXPECT_EQ(second.calls, (Calls{"displayed " + kInter, "revenue " + kInter, "clicked " + kInter,
                                   "dismissed " + kInter}));
}

TEST_F(AdsManagerTest, ADestroyedRequesterIsNoLongerCalled) {
    AdsManager& ads = StartedWithAdverts();
    ScriptedShow stays;
    // A negative closeAfter keeps the advert up until CloseFullscreen, which leaves time to
    // destroy the requester while the advert is still showing.
    stays.closeAfter = -1;
    sdk->ScriptShow(kInter, stays);
    auto requester = std::make_unique<RecordingRequester>();
    ads.ShowInterstitial(*requester);
    Frame();
    requester.reset();
    sdk->CloseFullscreen();
    Frame();  // the hidden event finds the slot's requester gone
    EXPECT_FALSE(ads.slots._onInterstitialAdHiddenEventV2.Filled());
}

// A failed display is followed by a new load in the same frame, without the back-off used for
// failed loads. Two load requests for each unit are the one at start-up and this one.
TEST_F(AdsManagerTest, DisplayFailuresReachTheRequesterAndReloadAtOnce) {
    AdsManager& ads = StartedWithAdverts();
    ScriptedShow fails;
    fails.displayFails = true;
    sdk->ScriptShow(kInter, fails);
    sdk->ScriptShow(kRewarded, fails);
    RecordingRequester inter, rewarded;
    ads.ShowInterstitial(inter);
    ads.ShowRewardedAd(rewarded);
    Frame();
    EXPECT_EQ(inter.calls, Calls{"failedToDisplay " + kInter + " DisplayFailed"});
    EXPECT_EQ(rewarded.calls, Calls{"failedToDisplay " + kRewarded + " DisplayFailed"});
    EXPECT_EQ(sdk->LoadRequests(kInter), 2);
    EXPECT_EQ(sdk->LoadRequests(kRewarded), 2);
}

// The toggle flips isBannerShowing and then shows or hides the banner to match, without asking
// what is on screen. Loading shows the banner while the flag is still false, so the first toggle
// sets it to true and changes nothing visible; the second hides the banner.
TEST_F(AdsManagerTest, TheBannerShowsWhenLoadedAndTheToggleFollowsItsFlag) {
    AdsManager& ads = StartedWithAdverts();
    EXPECT_TRUE(sdk->IsBannerVisible(kBanner));
    EXPECT_FALSE(ads.isBannerShowing) << "loading shows the banner without the flag";
    EXPECT_GT(ads.BannerLayout().height, 0);

    ads.ToggleBannerVisibility();  // the first toggle shows the visible banner
    EXPECT_TRUE(sdk->IsBannerVisible(kBanner));
    EXPECT_TRUE(ads.isBannerShowing);
    ads.ToggleBannerVisibility();
    EXPECT_FALSE(sdk->IsBannerVisible(kBanner));
    ads.SetBannerShowing(true);
    EXPECT_TRUE(sdk->IsBannerVisible(kBanner));
    // The flag can differ from the screen again after this call, because HideBanner acts on the
    // banner alone.
    ads.HideBanner();
    EXPECT_FALSE(sdk->IsBannerVisible(kBanner));
    EXPECT_TRUE(ads.isBannerShowing) << "HideBanner leaves the flag";
}

}  // namespace
