// The desktop analytics file: one JSON object per line, in the order events were sent, with
// parameters in their order and numbers kept as numbers.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/Attribution.h"
#include "sdk/analytics/JsonLinesEventSink.h"
#include "tests/support/TestEngine.h"

using namespace sdk::analytics;

namespace {

// Sends events through the static services into a file sink, then parses the file back line by
// line and checks its contents. Writing happens on a worker, so a test must flush the sink, or
// uninstall it, before it reads the file. Parsing into ordered JSON keeps the keys as they stand
// in the file, which lets the tests check parameter order. A line that isn't valid JSON throws and
// fails the test.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

class JsonLinesEventSinkTest : public testing_support::EngineTest {
protected:
    // The installed sink is global state; removing it here keeps later tests from writing into
    // this test's folder.
    ~JsonLinesEventSinkTest() override { EventSink::Install(nullptr); }
    std::filesystem::path File() const { return dataDir / JsonLinesEventSink::kFileName; }
};

TEST_F(JsonLinesEventSinkTest, AppendsOneLinePerEventInOrderWithParametersInTheirOrder) {
    auto sink = std::make_shared<JsonLinesEventSink>(File());
    EventSink::Install(sink);
    Analytics::LogEvent("open_app");
    Analytics::LogEvent("ad_impression",
                        {{"ad_source", "net"}, {"value", 0.25}, {"n", int64_t{3}}});
    Attribution::SendEvent("af_inters", {{"b", "2"}, {"a", "1"}});
    // Waits for the worker; without it the count and the file could lag behind the calls.
    sink->Flush();
    EXPECT_EQ(sink->LinesWritten(), 3u);

    const auto lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "open_app");
    EXPECT_EQ(lines[0]["service"], "analytics");
    EXPECT_TRUE(lines[0]["params"].empty());
    const auto& params = lines[1]["params"];
    // dump() writes no spaces and keeps the order, so one comparison covers names, order and
    // types: 0.25 and 3 stand without quotes.
    EXPECT_EQ(params.dump(), R"({"ad_source":"net","value":0.25,"n":3})");
    EXPECT_EQ(lines[2]["service"], "attribution");
    EXPECT_EQ(lines[2]["params"].begin().key(), "b");  // insertion order, not sorted
    // Times are UTC with milliseconds: "YYYY-MM-DDTHH:MM:SS.mmmZ".
    const std::string time = lines[0]["time"];
    // 10 characters of date, the T, 12 of time with milliseconds and the Z make 24.
    ASSERT_EQ(time.size(), 24u);
    EXPECT_EQ(time.back(), 'Z');
}

TEST_F(JsonLinesEventSinkTest, ALaterRunAppendsToTheSameFile) {
    for (int run = 0; run < 2; ++run) {
        // A new sink on the same path stands for a new run of the program. Had it truncated the
        // file on opening, "first" would be missing below.
        auto sink = std::make_shared<JsonLinesEventSink>(File());
        EventSink::Install(sink);
        Analytics::LogEvent(run == 0 ? "first" : "second");
        EventSink::Install(nullptr);  // flushes the outgoing sink
    }
    const auto lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "first");
    EXPECT_EQ(lines[1]["event"], "second");
}

TEST_F(JsonLinesEventSinkTest, AResetIsAnOperationLineNotAnEvent) {
    auto sink = std::make_shared<JsonLinesEventSink>(File());
    EventSink::Install(sink);
    Analytics::LogEvent("before");
    Analytics::ResetData();
    sink->Flush();
    const auto lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 2u);
    // Readers can tell the two kinds of line apart by which key is present.
    EXPECT_FALSE(lines[1].contains("event"));
    EXPECT_EQ(lines[1]["operation"], "reset_data");
}

TEST_F(JsonLinesEventSinkTest, AnUnwritableFileIsReportedOnceInTheLogOnTheMainThread) {
    // A folder where the file should be: opening it for writing fails every time.
    std::filesystem::create_directories(File());
    auto sink = std::make_shared<JsonLinesEventSink>(File());
    EventSink::Install(sink);
    engine::LogCapture log;
    // Three events fail to be written, yet only one log line may come of it.
    for (int i = 0; i < 3; ++i) Analytics::LogEvent("lost");
    sink->Flush();
    EXPECT_TRUE(log.Lines().empty());  // not logged from the worker
    // The worker's error waits for the main thread and reaches the log during this frame.
    Frame();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("analytics: cannot open"), std::string::npos);
    EXPECT_EQ(sink->LinesWritten(), 0u);
}

}  // namespace
