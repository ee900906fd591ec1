// The game's crash-reporter operations reaching the reporter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "sdk/crash/CrashReporter.h"
#include "src/services/ZorvoCrashReporter.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze;
using sdk::crash::CrashReporter;

namespace {

// These tests drive the game's crash component and look at what reaches the static CrashReporter,
// which the fixture switches to memory and resets afterwards. One test gathers context first and
// then reports a caught exception; the other lets a child process die and matches its last words.
class ZorvoCrashReporterTest : public testing_support::EngineTest {
protected:
    ZorvoCrashReporterTest() { CrashReporter::UseMemory(); }
    ~ZorvoCrashReporterTest() override { CrashReporter::Reset(); }
    ZorvoCrashReporter& Reporter() {
        return engine::SceneObject::Create("crash").AddComponent<ZorvoCrashReporter>();
    }
};

TEST_F(ZorvoCrashReporterTest, ACaughtExceptionIsReportedWithTheKeysUserAndLinesSetBefore) {
    ZorvoCrashReporter& crash = Reporter();
    // User, key and log line are set before the exception, since the report is expected to carry
    // what was known when it was made.
    crash.SetUserID("p-1");
    crash.SetCustomKey("level", "12");
    crash.WriteCustomLog("about to fail");
    crash.LogCaughtException();
    ASSERT_EQ(CrashReporter::Reports().size(), 1u);
    const auto& report = CrashReporter::Reports()[0];
    EXPECT_EQ(report.message, "This exception should be caught");
    EXPECT_EQ(report.userId, "p-1");
    ASSERT_EQ(report.keys.size(), 1u);
    EXPECT_EQ(report.keys[0], (std::pair<std::string, std::string>{"level", "12"}));
    const auto& lines = report.lastLines;
    // The line is searched for instead of compared by position, so other lines may surround it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "about to fail"), lines.end());
}

TEST_F(ZorvoCrashReporterTest, TheDeliberateCrashEndsTheProcessThroughTheTerminateHandler) {
    // This style starts the test program afresh for the child instead of carrying on from the
    // fork, so the child inherits no locks held by other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this fixture again and dies, so it cannot remove the data folder it
    // makes: it makes it inside this test's own, which goes with the test.
    const char* previous = std::getenv("TMPDIR");
    // The text is copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string restore = previous ? previous : "";
    setenv("TMPDIR", dataDir.c_str(), 1);
    // The statement runs only in the child, and the pattern is matched against what the child
    // writes to standard error.
    EXPECT_DEATH(Reporter().ThrowUncaughtException(), "Uncaught exception created from UI.");
    if (previous)
        setenv("TMPDIR", restore.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

}  // namespace
