// The debug panel's advert controls over a started ads manager: adverts off and on, the
// banner's toggle and the mediation SDK's debugger.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "sdk/debugpanel/DebugPanel.h"
#include "sdk/debugpanel/OptionsModel.h"
#include "src/services/DebugOptions.h"
#include "tests/src/services/AdsManagerFixture.h"

using namespace ropemaze;
using sdk::debugpanel::OptionValue;
using services_test::kBanner;
using services_test::kInter;

namespace {

class DebugAdvertOptionsTest : public services_test::AdsManagerTest {
protected:
    // The base fixture has already set up the engine and a fresh profile. OnStartup registers the
    // options with the panel, and Refresh makes the panel read them.
    DebugAdvertOptionsTest() {
        DebugOptions::OnStartup();
        panel.Refresh();
    }
    // The registered containers and the current options are static and would otherwise carry over
    // into the next test.
    ~DebugAdvertOptionsTest() override {
        sdk::debugpanel::DebugPanel::ClearOptionContainers();
        DebugOptions::_current.reset();
    }
    // The save file's raw bytes, or an empty string if it cannot be opened, so two reads can be
    // compared whichever is the case.
    static std::string SaveFile() {
        std::ifstream in(UserData::SavePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool BannerUp() const { return sdk->IsBannerVisible(kBanner); }
    // The assertion returns from this helper only, so a failed write is reported while the calling
    // test runs on.
    void SetNoAd(bool value) { ASSERT_TRUE(panel.Write("ToggleNoAd", OptionValue{value})); }

    sdk::debugpanel::OptionsModel panel;
};

// The names are compared in the order the panel lists them, so a change of priority fails the test
// just as a missing control does.
TEST_F(DebugAdvertOptionsTest, TheAdvertControlsAreListedUnderUACreativeInPriorityOrder) {
    panel.Refresh();
    const sdk::debugpanel::OptionsModel::Category* creative = nullptr;
    for (const auto& c : panel.Categories())
        if (c.name == "UA Creative") creative = &c;
    ASSERT_NE(creative, nullptr);
    std::vector<std::string> names;
    for (const auto& e : creative->entries) names.push_back(e.definition.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ToggleNoAd", "ShowMediationDebugger", "ToggleBanner"}));
    EXPECT_FALSE(std::get<bool>(panel.Find("ToggleNoAd")->shown));
}

TEST_F(DebugAdvertOptionsTest, NoAdvertsHidesTheBannerAndTurningThemBackOnShowsIt) {
    AdsManager& ads = StartedWithAdverts();
    Frame();
    ASSERT_TRUE(BannerUp());

    // Saves still in progress could change the file between the two reads, so they are finished
    // before the first copy is taken.
    UserData::WaitForSaves();
    const std::string fileBefore = SaveFile();
    SetNoAd(true);
    EXPECT_FALSE(BannerUp());
    EXPECT_TRUE(UserData::Instance().noAd);
    EXPECT_FALSE(ads.isBannerShowing);
    EXPECT_TRUE(std::get<bool>(panel.Find("ToggleNoAd")->shown));
    // The option asks for no save of its own: the file stays as it was until the next one.
    Frames(2);
    UserData::WaitForSaves();
    EXPECT_EQ(SaveFile(), fileBefore);

    // Turning adverts back on sets the banner flag as well as showing the banner, so the flag and
    // the screen agree afterwards.
    SetNoAd(false);
    EXPECT_TRUE(BannerUp());
    EXPECT_FALSE(UserData::Instance().noAd);
    EXPECT_TRUE(ads.isBannerShowing);
}

// The manager starts with adverts off and so creates no banner, and turning them on later only
// shows one that exists. The banner's load is scripted, so its absence cannot be put down to a
// load without an answer.
TEST_F(DebugAdvertOptionsTest, ABannerNeverCreatedStaysAbsentWhenAdvertsComeBackOn) {
    UserData::Instance().noAd = true;  // adverts were off when the SDK started
    sdk->ScriptLoad(kBanner, {});
    CreateManager();
    Frames(2);
    ASSERT_FALSE(sdk->IsBannerCreated(kBanner));

    SetNoAd(false);
    Frame();
    EXPECT_FALSE(UserData::Instance().noAd);
    EXPECT_FALSE(sdk->IsBannerCreated(kBanner));
    EXPECT_FALSE(BannerUp());
}

// The flag starts false although the banner is visible. Three presses take it to true, false and
// true, so the banner stays, goes and comes back.
TEST_F(DebugAdvertOptionsTest, ToggleBannerRightAfterStartShowsTheVisibleBannerThenHidesIt) {
    AdsManager& ads = StartedWithAdverts();
    Frame();
    ASSERT_TRUE(BannerUp());
    ASSERT_TRUE(panel.Run("ToggleBanner"));
    EXPECT_TRUE(BannerUp());
    EXPECT_TRUE(ads.isBannerShowing);
    ASSERT_TRUE(panel.Run("ToggleBanner"));
    EXPECT_FALSE(BannerUp());
    ASSERT_TRUE(panel.Run("ToggleBanner"));
    EXPECT_TRUE(BannerUp());
}

TEST_F(DebugAdvertOptionsTest, ShowMediationDebuggerOpensTheSdksDebuggerOnTheGamesUnits) {
    StartedWithAdverts();
    Frame();
    ASSERT_TRUE(panel.Run("ShowMediationDebugger"));
    EXPECT_TRUE(sdk->IsMediationDebuggerShowing());
    std::vector<std::string> ready;
    for (const sdk::ads::UnitReport& u : sdk->DebuggerUnits())
        if (u.ready) ready.push_back(u.unitId);
    // Sorted so that the order of the SDK's report does not matter. The expected list is in text
    // order too: the banner id starts with 00, the interstitial with 01 and the rewarded with fe.
    std::sort(ready.begin(), ready.end());
    EXPECT_EQ(ready, (std::vector<std::string>{kBanner, kInter, services_test::kRewarded}));
}

// No manager is created here. The profile flag still changes, and the banner command still counts
// as run although it has nothing to act on.
TEST_F(DebugAdvertOptionsTest, WithoutAnAdsManagerTheControlsChangeOnlyTheProfile) {
    SetNoAd(true);
    EXPECT_TRUE(UserData::Instance().noAd);
    EXPECT_TRUE(panel.Run("ToggleBanner"));
    EXPECT_FALSE(sdk->IsBannerCreated(kBanner));
}

}  // namespace
