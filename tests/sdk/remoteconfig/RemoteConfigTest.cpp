// The remote-configuration stand-in: its local-file server, the throttle, pending fetches,
// activation and how values read.
#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include "engine/core/Log.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "sdk/remoteconfig/ServerFile.h"
#include "tests/support/TestEngine.h"

using namespace sdk::remoteconfig;

namespace {

class RemoteConfigTest : public testing_support::EngineTest {
protected:
    // The configuration's state is static, so it is reset on both sides of a test: values, scripts
    // and throttle counts from one would otherwise reach the next.
    RemoteConfigTest() { RemoteConfig::Reset(); }
    ~RemoteConfigTest() override { RemoteConfig::Reset(); }

    void WriteServer(const std::string& text) {
        // The temporary stream truncates the old file and closes at the end of the statement, so
        // the new text is complete before a fetch reads it.
        std::ofstream(dataDir / ServerFile::kFileName) << text;
    }
    // Fetches and waits for the answer on this thread.
    TaskOutcome Fetch() {
        // No test here expects Cancelled, so a callback that was not called shows up as a wrong
        // outcome.
        TaskOutcome outcome = TaskOutcome::Cancelled;
        // An accepted age of zero means an earlier result is too old to reuse, so this goes to the
        // server or script each time.
        RemoteConfig::FetchAsync(std::chrono::seconds(0), [&](TaskOutcome o) { outcome = o; });
        RemoteConfig::WaitIdle();
        return outcome;
    }
    // False means that nothing new was activated; it is also what remains if the callback does not
    // run.
    bool Activate() {
        bool activated = false;
        RemoteConfig::ActivateAsync([&](bool a) { activated = a; });
        RemoteConfig::WaitIdle();
        return activated;
    }
    // Waits, so that the defaults are in place before the test's next call. The null callback
    // means nobody is told.
    void SetDefaults(nlohmann::json defaults) {
        RemoteConfig::SetDefaultsAsync(std::move(defaults), nullptr);
        RemoteConfig::WaitIdle();
    }
};

// Follows one key through the stages: its default 0 is still read after the server's 3 has been
// fetched, and 3 is read once it is activated.
TEST_F(RemoteConfigTest, TheServerFilesValuesReadOnlyOnceActivated) {
    SetDefaults({{"background_index", 0}});
    WriteServer(R"({"background_index": 3, "title": "spring"})");
    EXPECT_EQ(Fetch(), TaskOutcome::Completed);
    const FetchInfo info = RemoteConfig::Info();
    EXPECT_EQ(info.lastFetchStatus, FetchStatus::Success);
    EXPECT_NE(info.fetchTime, Clock::time_point{});
    EXPECT_EQ(RemoteConfig::GetValue("background_index").LongValue(), 0);
    EXPECT_EQ(RemoteConfig::GetValue("background_index").Source(), ValueSource::Default);

    EXPECT_TRUE(Activate());
    EXPECT_EQ(RemoteConfig::GetValue("background_index").LongValue(), 3);
    EXPECT_EQ(RemoteConfig::GetValue("background_index").Source(), ValueSource::Remote);
    EXPECT_EQ(RemoteConfig::GetValue("title").StringValue(), "spring");
    // A key found neither in the fetched values nor in the defaults still gives a value object,
    // marked Static.
    EXPECT_EQ(RemoteConfig::GetValue("absent").Source(), ValueSource::Static);
    EXPECT_FALSE(Activate()) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, NoServerFileIsAFailedFetchWithAnErrorAndTheDefaultsStand) {
    SetDefaults({{"background_index", 0}});
    EXPECT_EQ(Fetch(), TaskOutcome::Failed);
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(RemoteConfig::Info().lastFailureReason, FailureReason::Error);
    EXPECT_EQ(RemoteConfig::GetValue("background_index").Source(), ValueSource::Default);
}

TEST_F(RemoteConfigTest, AMalformedServerFileIsOneLogLineAndEarlierValuesStay) {
    WriteServer(R"({"background_index": 2})");
    Fetch();
    Activate();
    // The first text breaks off in the middle and does not parse; the second is valid JSON but an
    // array, not an object of keys.
    for (const char* bad : {"{\"background_index\": ", "[1, 2]"}) {
        SCOPED_TRACE(bad);
        WriteServer(bad);
        // A new capture for each text, so the count of one line below belongs to this fetch alone.
        engine::LogCapture log;
        EXPECT_EQ(Fetch(), TaskOutcome::Failed);
        EXPECT_EQ(RemoteConfig::Info().lastFailureReason, FailureReason::Error);
        Frame();  // the problem is logged on the main thread
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("remote_config.json"), std::string::npos);
        // A failed fetch leaves nothing to activate, so the 2 activated before the loop is still
        // read.
        EXPECT_FALSE(Activate());
        EXPECT_EQ(RemoteConfig::GetValue("background_index").LongValue(), 2);
    }
}

TEST_F(RemoteConfigTest, FetchingTooOftenIsThrottledUntilTheOldestFetchIsAnHourOld) {
    // Two fetches are allowed within the hour, so the third one below is refused.
    RemoteConfig::UseServerFile({}, 2);
    WriteServer(R"({"k": 1})");
    // Taken before the first fetch, so that fetch's time plus an hour lies between start plus an
    // hour and the present plus an hour. The two bounds at the end rely on this.
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(Fetch(), TaskOutcome::Completed);
    EXPECT_EQ(Fetch(), TaskOutcome::Completed);
    EXPECT_EQ(Fetch(), TaskOutcome::Failed);
    const FetchInfo info = RemoteConfig::Info();
    EXPECT_EQ(info.lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(info.lastFailureReason, FailureReason::Throttled);
    EXPECT_GE(info.throttledEndTime, start + std::chrono::hours(1));
    EXPECT_LE(info.throttledEndTime, Clock::now() + std::chrono::hours(1));
}

TEST_F(RemoteConfigTest, AFetchThatEndsWhileAnotherIsOnItsWayReportsPending) {
    // The first fetch's callback runs while the second is still waiting and reads Pending; the
    // second has nothing behind it and reads Success.
    RemoteConfig::UseScript({FetchScript::Succeed({{"k", 1}}), FetchScript::Succeed({{"k", 2}})});
    std::vector<FetchStatus> seen;
    // The worker is held until both fetches are on their way: on a busy machine it could
    // otherwise finish the first before the second is asked for, and then nothing is pending.
    std::promise<void> bothAsked;
    // The defaults' callback blocks the worker until the promise is set, so both fetches queue
    // behind it. A shared_future can be copied, which keeps the lambda holding it copyable.
    RemoteConfig::SetDefaultsAsync(nlohmann::json::object(),
                                   [held = bothAsked.get_future().share()] { held.wait(); });
    for (int i = 0; i < 2; ++i)
        RemoteConfig::FetchAsync(std::chrono::seconds(0), [&](TaskOutcome) {
            seen.push_back(RemoteConfig::Info().lastFetchStatus);
        });
    // Has to stand between the two fetches and WaitIdle: set earlier, the first fetch could finish
    // alone; set after WaitIdle, the wait would not end.
    bothAsked.set_value();
    RemoteConfig::WaitIdle();
    EXPECT_EQ(seen, (std::vector<FetchStatus>{FetchStatus::Pending, FetchStatus::Success}));
}

TEST_F(RemoteConfigTest, ACachedFetchDoesNotAskTheServerAgain) {
    RemoteConfig::UseServerFile({}, 1);  // a second server fetch would be throttled
    WriteServer(R"({"k": 1})");
    EXPECT_EQ(Fetch(), TaskOutcome::Completed);
    TaskOutcome outcome = TaskOutcome::Cancelled;
    // The fetch just made is younger than 12 hours, so its result is used again. With a limit of
    // one, a second request would end as Failed, so Completed shows that none was made.
    RemoteConfig::FetchAsync(std::chrono::hours(12), [&](TaskOutcome o) { outcome = o; });
    RemoteConfig::WaitIdle();
    EXPECT_EQ(outcome, TaskOutcome::Completed);
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, FetchStatus::Success);
}

TEST(ConfigValueTest, ValuesReadAsTheTypeAskedFor) {
    struct Case {
        nlohmann::json value;
        int64_t asLong;
        bool asBool;
        const char* asText;
    };
    // 2.9 is cut to 2, not rounded. The text "17" reads as a number but not as true, while "1"
    // does both. "seven" gives 0, and 1e300 does not fit into 64 bits, so it also gives 0 although
    // it is true as a bool.
    for (const Case& c :
         {Case{3, 3, true, "3"}, Case{2.9, 2, true, "2.9"}, Case{"17", 17, false, "17"},
          Case{"1", 1, true, "1"}, Case{"seven", 0, false, "seven"}, Case{true, 1, true, "true"},
          Case{1e300, 0, true, "1e+300"}}) {
        SCOPED_TRACE(c.value.dump());
        const ConfigValue v(c.value, ValueSource::Remote);
        EXPECT_EQ(v.LongValue(), c.asLong);
        EXPECT_EQ(v.BoolValue(), c.asBool);
        EXPECT_EQ(v.StringValue(), c.asText);
    }
}

}  // namespace
