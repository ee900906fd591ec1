// The game's analytics events: their names, parameters and which services receive them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/MemoryEventSink.h"
#include "src/services/AdImpressionReport.h"
#include "src/services/ZorvoAnalytics.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze;
using sdk::analytics::Service;

namespace {

// These tests call the game's analytics component and its ad report, then read back what arrived
// from a sink that keeps events in memory. The fixture installs the sink before a test body runs
// and takes it out afterwards, together with any changed settings, because both are static state
// that would reach the next test. Each event is filed by receiving service, so a test can ask the
// sink separately what analytics and attribution were given.
class ZorvoAnalyticsTest : public testing_support::EngineTest {
protected:
    ZorvoAnalyticsTest() { sdk::analytics::EventSink::Install(sink); }
    ~ZorvoAnalyticsTest() override {
        sdk::analytics::Analytics::ResetSettings();
        sdk::analytics::EventSink::Install(nullptr);
    }
    ZorvoAnalytics& Analytics() {
        return engine::SceneObject::Create("services").AddComponent<ZorvoAnalytics>();
    }
    std::shared_ptr<sdk::analytics::MemoryEventSink> sink =
        std::make_shared<sdk::analytics::MemoryEventSink>();
};

TEST_F(ZorvoAnalyticsTest, LevelEventsCarryTheZeroBasedLevelAsTextUnderLevel) {
    ZorvoAnalytics& a = Analytics();
    struct Case {
        std::function<void()> send;
        const char* event;
        const char* level;
    };
    for (const Case& c : {Case{[&] { a.LogPlayLevel(0); }, "play_level", "0"},
                          Case{[&] { a.LogWinLevel(12); }, "win_level", "12"},
                          Case{[&] { a.LogLoseLevel(7); }, "lose_level", "7"}}) {
        // Emptying the sink on each pass lets the size check count this case's event alone.
        sink->Clear();
        c.send();
        ASSERT_EQ(sink->Events().size(), 1u) << c.event;
        const auto& e = sink->Events().front();
        EXPECT_EQ(e.name, c.event);
        ASSERT_EQ(e.parameters.size(), 1u);
        EXPECT_EQ(e.parameters[0].name, "Level");
        // The expected text is wrapped in the parameter's own variant type, so the comparison
        // covers the kind of value as well: level 0 must arrive as the text "0", and a number 0
        // would fail.
        EXPECT_EQ(e.parameters[0].value, decltype(e.parameters[0].value){c.level});
    }
}

TEST_F(ZorvoAnalyticsTest, StartingTheServiceSwitchesCollectionOnAndSendsOpenAppOnce) {
    // Collection starts off and the timeout starts at 5 seconds, so the later expectations can
    // pass only if InitializeService changes both.
    sdk::analytics::Analytics::SetCollectionEnabled(false);
    sdk::analytics::Analytics::SetSessionTimeout(std::chrono::seconds(5));
    ZorvoAnalytics& a = Analytics();
    engine::LogCapture log;
    a.InitializeService();
    EXPECT_TRUE(a.serviceInitialized);
    EXPECT_TRUE(sdk::analytics::Analytics::CollectionEnabled());
    EXPECT_EQ(sdk::analytics::Analytics::SessionTimeout(), std::chrono::minutes(30));
    EXPECT_EQ(sink->Names(), std::vector<std::string>{"open_app"});
    EXPECT_TRUE(log.Contains("Enabling data collection."));
}

TEST_F(ZorvoAnalyticsTest, AdvertShownEventsGoToAnalyticsAndAttributionAttemptsOnlyToAnalytics) {
    ZorvoAnalytics& a = Analytics();
    a.LogInterAttempt();
    a.LogInterShown();
    a.LogRewardAttempt();
    a.LogRewardShown();
    // Without an argument, Names lists what the analytics service received: all four calls, in
    // call order.
    EXPECT_EQ(sink->Names(), (std::vector<std::string>{"inters_attempt", "af_inters",
                                                       "reward_attempt", "af_reward"}));
    // Attribution hears only the two "shown" calls, so four calls make six deliveries in total.
    EXPECT_EQ(sink->Names(Service::Attribution),
              (std::vector<std::string>{"af_inters", "af_reward"}));
    EXPECT_TRUE(sink->Last("af_inters", Service::Attribution)->parameters.empty());
}

TEST_F(ZorvoAnalyticsTest, APaidImpressionIsOneEventInEachServiceWithTheSameSixKeysInOrder) {
    AdImpressionReport{"Mediation", "NetworkA", "0123456789abcdef", "INTER", 0.0012}.Send();
    ASSERT_EQ(sink->Count("ad_impression"), 1u);
    // Both counts are asserted before the pointers from Last are dereferenced, so a lost event
    // ends the test here.
    ASSERT_EQ(sink->Count("ad_impression", Service::Attribution), 1u);
    const auto& analytics = *sink->Last("ad_impression");
    const auto& attribution = *sink->Last("ad_impression", Service::Attribution);
    const std::vector<std::string> keys = {"ad_platform", "ad_source", "ad_unit_name",
                                           "ad_format",   "value",     "currency"};
    for (const auto* e : {&analytics, &attribution}) {
        ASSERT_EQ(e->parameters.size(), keys.size());
        // Keys are compared by position, because the revenue is read below as parameters[4], the
        // fifth key.
        for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(e->parameters[i].name, keys[i]);
        EXPECT_EQ(e->Value("ad_source"), "NetworkA");
        EXPECT_EQ(e->Value("ad_unit_name"), "0123456789abcdef");
        EXPECT_EQ(e->Value("currency"), "USD");
    }
    // The analytics service gets the revenue as a number, attribution as text.
    EXPECT_EQ(std::get<double>(analytics.parameters[4].value), 0.0012);
    // std::get throws if the variant holds another type, so this checks text as well as digits.
    // The text is the short form "0.0012", not the padded "0.001200" that std::to_string would
    // give.
    EXPECT_EQ(std::get<std::string>(attribution.parameters[4].value), "0.0012");
}

}  // namespace
