// The crash reporter stand-in: what a report carries, and the desktop mode's last words
// when the process dies (written by the handlers of a child process, read back here).
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "sdk/crash/CrashReporter.h"
#include "tests/support/TestEngine.h"

using sdk::crash::CrashReporter;

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

[[noreturn]] void Throw() {
    throw std::runtime_error("nobody caught this");
}
// The test framework catches what its death-test statement throws; an exception leaving a
// noexcept function goes to the terminate handler instead, as an uncaught one would.
void ThrowThroughNoexcept() noexcept {
    Throw();
}

class CrashReporterTest : public ::testing::Test {
protected:
    CrashReporterTest() { CrashReporter::UseMemory(); }
    ~CrashReporterTest() override {
        CrashReporter::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir = testing_support::MakeTempDir("crash-test");
};

TEST_F(CrashReporterTest, AHandledExceptionCarriesTheUserTheKeysAndTheLastLogLines) {
    CrashReporter::SetUserId("player-7");
    CrashReporter::SetCustomKey("level", "3");
    CrashReporter::SetCustomKey("level", "4");  // a key set again keeps its place
    engine::Log::Warning("the engine's own line");
    CrashReporter::Log("a line of the game's");
    CrashReporter::RecordException("std::logic_error", "went wrong");

    ASSERT_EQ(CrashReporter::Reports().size(), 1u);
    const auto& report = CrashReporter::Reports()[0];
    EXPECT_FALSE(report.fatal);
    EXPECT_EQ(report.type, "std::logic_error");
    EXPECT_EQ(report.message, "went wrong");
    EXPECT_EQ(report.userId, "player-7");
    ASSERT_EQ(report.keys.size(), 1u);
    EXPECT_EQ(report.keys[0].second, "4");
    EXPECT_EQ(report.lastLines,
              (std::vector<std::string>{"warning: the engine's own line", "a line of the game's"}));
}

TEST_F(CrashReporterTest, OnlyTheNewestLinesAreKept) {
    for (int i = 0; i < 40; ++i) CrashReporter::Log("line " + std::to_string(i));
    const auto lines = CrashReporter::LastLines();
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines.front(), "line 8");
    EXPECT_EQ(lines.back(), "line 39");
}

TEST_F(CrashReporterTest, TheDesktopModeAppendsHandledReportsToItsFile) {
    const auto file = dir / CrashReporter::kFileName;
    CrashReporter::StartDesktop(file);
    CrashReporter::Log("before the problem");
    CrashReporter::RecordException("std::runtime_error", "first");
    CrashReporter::RecordException("std::runtime_error", "second");
    const std::string text = ReadFile(file);
    const size_t first = text.find("=== non-fatal: std::runtime_error: first");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("  before the problem", first), std::string::npos);
    EXPECT_GT(text.find("second"), first);
}

// The child dies in each of these ways; its last words must be in the file.
TEST_F(CrashReporterTest, ADyingProcessWritesItsLastLinesToTheFile) {
    // Forked without a new exec, so the child writes into this test's own folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case {
        const char* name;
        void (*die)();
        const char* header;
    };
    const Case cases[] = {
        {"uncaught exception", [] { ThrowThroughNoexcept(); },
         "=== fatal: uncaught exception: nobody caught this ==="},
        {"abort", [] { std::abort(); }, "=== fatal: SIGABRT ==="},
        {"segfault", [] { std::raise(SIGSEGV); }, "=== fatal: SIGSEGV ==="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".log");
        EXPECT_DEATH(
            {
                CrashReporter::StartDesktop(file);
                CrashReporter::SetUserId("player-7");
                engine::Log::Info("last words");
                c.die();
            },
            "");
        const std::string text = ReadFile(file);
        const size_t header = text.find(c.header);
        ASSERT_NE(header, std::string::npos) << text;
        EXPECT_NE(text.find("user: player-7", header), std::string::npos);
        EXPECT_NE(text.find("  last words", header), std::string::npos);
        EXPECT_EQ(text.find("=== fatal", header + 1), std::string::npos) << "written once";
    }
}

}  // namespace
