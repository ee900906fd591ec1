// The game's remote configuration over the scripted and file servers: what each outcome of
// the fetch logs and which values the game then reads.
#include <fstream>

#include "engine/core/SceneObject.h"
#include "sdk/remoteconfig/ServerFile.h"
#include "src/services/ZorvoRemoteConfig.h"
#include "tests/src/services/ServicesFixture.h"

using namespace ropemaze;
using namespace sdk::remoteconfig;

namespace {

// These tests script the answers of the configuration server, start the game's component and
// compare its log lines with the values it then reads. Starting the service also starts a fetch,
// so the script or server file has to be chosen before InitializeService. Answers arrive in the
// background and are handled during frames, which is why results are read only after Settle.
class ZorvoRemoteConfigTest : public services_test::ServicesTest {
protected:
    ZorvoRemoteConfig& Remote() {
        return engine::SceneObject::Create("remote").AddComponent<ZorvoRemoteConfig>();
    }
    // Starts the service with `fetches` scripted and lets every answer come back.
    ZorvoRemoteConfig& Start(std::deque<FetchScript> fetches) {
        // The service's first fetch takes the first entry, and later FetchDataAsync calls take the
        // following ones.
        RemoteConfig::UseScript(std::move(fetches));
        ZorvoRemoteConfig& rc = Remote();
        rc.InitializeService();
        Settle();
        return rc;
    }
};

TEST_F(ZorvoRemoteConfigTest, ASuccessfulFetchIsActivatedAndReadByTheGame) {
    engine::LogCapture log;
    ZorvoRemoteConfig& rc = Start({FetchScript::Succeed({{"background_index", 4}})});
    EXPECT_TRUE(rc.isServiceInitialized);
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time "));
    EXPECT_EQ(rc.GetBackgroundIndex(), 4);
}

TEST_F(ZorvoRemoteConfigTest, EachFailedOutcomeLogsItsLineAndTheDefaultStands) {
    struct Case {
        FetchScript fetch;
        const char* line;
    };
    const auto until = Clock::now() + std::chrono::minutes(42);
    const Case cases[] = {
        {FetchScript::Throttle(until), "Fetch throttled until "},
        {FetchScript::Fail(), "Fetch failed for unknown reason"},
        {FetchScript::StayPending(), "Latest Fetch call still pending."},
        {FetchScript::Cancel(), "Fetch canceled."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The fixture resets the configuration once per test, so each pass resets it again to keep
        // the previous case's state out.
        RemoteConfig::Reset();
        engine::LogCapture log;
        ZorvoRemoteConfig& rc = Start({c.fetch});
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_FALSE(log.Contains("Remote data loaded"));
        EXPECT_EQ(rc.GetBackgroundIndex(), ZorvoRemoteConfig::BackgroundIndexDefault);
        // The source is checked too, because a fetched value equal to the default would pass the
        // comparison above.
        EXPECT_EQ(RemoteConfig::GetValue("background_index").Source(), ValueSource::Default);
    }
}

TEST_F(ZorvoRemoteConfigTest, AThrottledFetchKeepsTheValuesActivatedBefore) {
    // Start uses up the first entry and activates 2; the throttled entry waits for the explicit
    // fetch below.
    ZorvoRemoteConfig& rc = Start({FetchScript::Succeed({{"background_index", 2}}),
                                   FetchScript::Throttle(Clock::now() + std::chrono::hours(1))});
    engine::LogCapture log;
    rc.FetchDataAsync();
    Settle();
    EXPECT_TRUE(log.Contains("Fetch encountered an error."));
    EXPECT_TRUE(log.Contains("Fetch throttled until "));
    // Falling back to the default would give 0 here, so 2 shows that the activated value survived.
    EXPECT_EQ(rc.GetBackgroundIndex(), 2);
}

TEST_F(ZorvoRemoteConfigTest, AMalformedServerFileIsOneLineAndTheDefaultsStand) {
    RemoteConfig::UseServerFile();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service fetches. It has no closing brace and cannot be parsed.
    std::ofstream(dataDir / ServerFile::kFileName) << "{ background_index: 3 ";
    engine::LogCapture log;
    ZorvoRemoteConfig& rc = Remote();
    rc.InitializeService();
    Settle();
    int aboutTheFile = 0;
    for (const auto& line : log.Lines())
        aboutTheFile += line.text.find(ServerFile::kFileName) != std::string::npos;
    // The loop adds one for each line naming the file, so a repeated complaint would give 2 and
    // fail.
    EXPECT_EQ(aboutTheFile, 1);
    EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
    EXPECT_EQ(rc.GetBackgroundIndex(), 0);
}

TEST_F(ZorvoRemoteConfigTest, TheFetchsFutureIsReadyOnceItsCompletionHasRunOnTheMainThread) {
    RemoteConfig::UseScript({FetchScript::Fail()});
    ZorvoRemoteConfig& rc = Remote();
    // FetchDataAsync is called without InitializeService, so this future belongs to the only fetch
    // scripted.
    std::shared_future<void> handled = rc.FetchDataAsync();
    RemoteConfig::WaitIdle();
    // A zero wait only polls. A blocking wait would hang, because the completion needs the Frame
    // below on this same thread.
    EXPECT_NE(handled.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    Frame();
    // The scripted fetch fails, so the future becomes ready on failure too.
    EXPECT_EQ(handled.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

}  // namespace
