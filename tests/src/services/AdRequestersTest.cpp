// The requesters of general use: the interstitial request that always lets its waiter go on,
// and the reward button that greys itself while nothing can play and grants once per press.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/services/AdsInterstitialRequest.h"
#include "src/services/ButtonVideoReward.h"
#include "tests/src/services/AdsManagerFixture.h"

namespace {

using ropemaze::AdsInterstitialRequest;
using ropemaze::ButtonVideoReward;
using sdk::ads::RewardTiming;
using sdk::ads::ScriptedShow;
using services_test::AdsManagerTest;
using services_test::kInter;
using services_test::kRewarded;

// Every round runs a manager of its own through one request. The callback must run exactly once,
// whether the request is skipped, the advert closes or its display fails, because whatever waits
// on it goes on from there.
TEST_F(AdsManagerTest, AnInterstitialRequestGoesOnHoweverTheAdvertEnds) {
    struct Case {
        const char* what;
        bool loaded;
        bool fails;
    };
    const Case cases[] = {
        {"nothing ready", false, false},
        {"shown and closed", true, false},
        {"the SDK fails to display it", true, true},
    };
    for (const Case& c : cases) {
        // The load is scripted before the manager exists, so the load made in its first frame
        // finds an answer. Without a script that load stays unanswered and nothing is ready.
        if (c.loaded) sdk->ScriptLoad(kInter, {});
        ropemaze::AdsManager& ads = CreateManager();
        Frame();
        ScriptedShow show;
        show.displayFails = c.fails;
        sdk->ScriptShow(kInter, show);
        int runs = 0;
        AdsInterstitialRequest request([&runs] { ++runs; });
        ads.ShowInterstitial(request);
        Frames(3);
        EXPECT_EQ(runs, 1) << c.what;
        // A second manager destroys itself, so this one has to be gone before the next round
        // creates its own. The frame lets the destruction finish.
        ads.Owner().Destroy();
        Frame();
    }
}

class RewardButtonTest : public AdsManagerTest {
protected:
    // Builds a button under a new canvas. The flag is set before the button's first frame. The
    // listener adds to the fixture's one counter, so a test with two buttons counts both together.
    ButtonVideoReward& Button(bool hideWhenNotReady = false) {
        engine::SceneObject& ui = engine::SceneObject::Create("UI");
        ui.AddComponent<engine::Canvas>();
        engine::SceneObject& o = engine::SceneObject::Create("btn_watch", &ui);
        o.AddComponent<engine::RectTransform>().SetSizeDelta({300, 120});
        o.AddComponent<engine::Image>();
        auto& b = o.AddComponent<ButtonVideoReward>();
        b.hideWhenNotReady = hideWhenNotReady;
        b.OnSuccess.AddListener([this] { ++successes; });
        return b;
    }
    int successes = 0;
};

// The reward may arrive on either side of the hidden event, and either order must grant once. An
// advert closed without a reward grants nothing.
TEST_F(RewardButtonTest, GrantsOncePerWatchedAdvertWhicheverWayTheRewardComes) {
    struct Case {
        RewardTiming reward;
        int successes;
    };
    const Case cases[] = {
        {RewardTiming::BeforeHidden, 1},
        {RewardTiming::AfterHidden, 1},
        {RewardTiming::None, 0},
    };
    StartedWithAdverts();
    ButtonVideoReward& button = Button();
    for (const Case& c : cases) {
        successes = 0;
        ScriptedShow show;
        show.reward = c.reward;
        sdk->ScriptShow(kRewarded, show);
        // The advert loaded by StartedWithAdverts serves the first round. The loads scripted here
        // let the button be ready again in the later ones.
        sdk->ScriptLoad(kRewarded, {});
        Frame();
        ASSERT_TRUE(button.IsInteractable());
        button.Click();
        Frames(3);
        EXPECT_EQ(successes, c.successes) << static_cast<int>(c.reward);
        // A late duplicate of the close does not grant again.
        button.OnRewardedAdDismissedEvent(kRewarded, nullptr);
        EXPECT_EQ(successes, c.successes);
    }
}

TEST_F(RewardButtonTest, GreysOrHidesItselfWhileNothingCanPlayAndAPressThenDoesNothing) {
    ropemaze::AdsManager& ads = CreateManager();
    Frame();
    ButtonVideoReward& grey = Button();
    ButtonVideoReward& hidden = Button(true);
    Frame();
    EXPECT_FALSE(ads.IsRewardedReady());
    EXPECT_FALSE(grey.IsInteractable());
    EXPECT_TRUE(grey.Owner().ActiveSelf());
    // Button adds no CanvasGroup, so finding one here shows that the button added it. It hides
    // through this group's alpha and raycast flag.
    auto* group = hidden.Owner().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->blocksRaycasts);

    // Start-up has already logged events. They are cleared so that the empty check below speaks
    // only of the click.
    events->Clear();
    grey.Click();  // pressed anyway (a tool's click): no advert, no callback, no event
    Frame();
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(sdk->IsShowingFullscreen());
    EXPECT_TRUE(events->Events().empty());

    // The load requested at start-up is still waiting, and this script answers it. The frames then
    // let both buttons notice, with no call from the test.
    sdk->ScriptLoad(kRewarded, {});
    Frames(2);
    EXPECT_TRUE(grey.IsInteractable());
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->blocksRaycasts);
}

}  // namespace
