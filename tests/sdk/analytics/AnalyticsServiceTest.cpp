// The analytics and attribution services in front of the in-memory sink tests read.
#include <gtest/gtest.h>

#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/Attribution.h"
#include "sdk/analytics/MemoryEventSink.h"

using namespace sdk::analytics;

namespace {

// Sends events through the static analytics and attribution services and reads them back from an
// in-memory sink that both share. The sink is installed process-wide, so the fixture installs its
// own before each test and removes it afterwards, together with any changed settings. Names()
// without an argument lists analytics events only; attribution events must be asked for by
// service.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    AnalyticsServiceTest() { EventSink::Install(sink); }
    ~AnalyticsServiceTest() override {
        // The collection switch outlives a test, so one that left it off would silence the next.
        Analytics::ResetSettings();
        EventSink::Install(nullptr);
    }
    // Initialized before the constructor body runs, so Install() gets a ready sink.
    std::shared_ptr<MemoryEventSink> sink = std::make_shared<MemoryEventSink>();
};

TEST_F(AnalyticsServiceTest, EventsWhileCollectionIsOffAreDropped) {
    Analytics::SetCollectionEnabled(false);
    Analytics::LogEvent("dropped");
    Attribution::SendEvent("kept");  // attribution has no such switch
    Analytics::SetCollectionEnabled(true);
    Analytics::LogEvent("sent");
    EXPECT_EQ(sink->Names(), std::vector<std::string>{"sent"});
    EXPECT_EQ(sink->Count("kept", Service::Attribution), 1u);
}

TEST_F(AnalyticsServiceTest, AResetForgetsAnalyticsEventsButNotAttributionOnes) {
    Analytics::LogEvent("a");
    Attribution::SendEvent("b");
    Analytics::ResetData();
    Analytics::LogEvent("c");
    EXPECT_EQ(sink->Names(), std::vector<std::string>{"c"});
    EXPECT_EQ(sink->Names(Service::Attribution), std::vector<std::string>{"b"});
}

TEST_F(AnalyticsServiceTest, TheMemorySinkKeepsOnlyTheNewestEventsPastItsCapacity) {
    auto small = std::make_shared<MemoryEventSink>(2);
    EventSink::Install(small);
    // Three events into room for two: "1" is pushed out.
    for (const char* name : {"1", "2", "3"}) Analytics::LogEvent(name);
    EXPECT_EQ(small->Names(), (std::vector<std::string>{"2", "3"}));
}

TEST(AnalyticsParameterTest, NumbersReadAsTheirShortestExactText) {
    struct Case {
        Parameter parameter;
        const char* text;
    };
    // Whole doubles lose their decimal point, and very small ones switch to exponent form.
    for (const Case& c :
         {Case{{"v", 0.0012}, "0.0012"}, Case{{"v", 2.0}, "2"}, Case{{"v", 1e-7}, "1e-07"},
          Case{{"v", int64_t{-42}}, "-42"}, Case{{"v", "as is"}, "as is"}})
        EXPECT_EQ(c.parameter.Text(), c.text);
}

}  // namespace
