// The mediation debugger's report: each unit's state, fill and impressions as the SDK sees
// them, and the history of calls and events in the order they happened.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/sdk/ads/AdMediationFixture.h"

namespace {

using sdk::ads::AdErrorCode;
using sdk::ads::MediationDebugger;
using sdk::ads::UnitReport;

// Drives the mediation service through scripted loads and shows, then checks the debugger's two
// views of it: the per-unit reports and the event history. Outcomes are scripted per unit and come
// through when a frame runs, so the tests call Frame() between a request and the check of its
// result. Reading a unit's state before that frame shows the step in between, such as loading. The
// helpers fetch a new report or history on each call, so reports kept earlier in a test don't
// follow later changes.
class MediationDebuggerTest : public ads_test::AdMediationTest {
protected:
    // An unlisted unit fails the test without stopping it: the caller gets a default report and
    // its own checks still run.
    UnitReport Unit(const std::string& unitId) {
        for (const UnitReport& r : ads->DebuggerUnits())
            if (r.unitId == unitId) return r;
        ADD_FAILURE() << unitId << " is not listed";
        return {};
    }
    std::vector<std::string> HistoryOf(const std::string& unitId) {
        std::vector<std::string> lines;
        for (const auto& e : ads->Debugger().History())
            if (e.unitId == unitId) lines.push_back(e.what);
        return lines;
    }
};

TEST_F(MediationDebuggerTest, ItOpensAndClosesWithoutTouchingTheAdverts) {
    EXPECT_FALSE(ads->IsMediationDebuggerShowing());
    ads->ShowMediationDebugger();
    EXPECT_TRUE(ads->IsMediationDebuggerShowing());
    ads->HideMediationDebugger();
    EXPECT_FALSE(ads->IsMediationDebuggerShowing());
    // Opening the panel lists nothing by itself; units appear once calls name them.
    EXPECT_TRUE(ads->DebuggerUnits().empty());
}

TEST_F(MediationDebuggerTest, AUnitsFillFailuresAndImpressionsAreCountedWithItsState) {
    Start();
    ads->ScriptLoad("inter", {.fill = false, .error = AdErrorCode::NetworkTimeout});
    ads->LoadInterstitial("inter");
    Frame();
    UnitReport failed = Unit("inter");
    EXPECT_EQ(failed.state, "load failed");
    EXPECT_FALSE(failed.ready);
    EXPECT_EQ(failed.tally.failures, 1);
    EXPECT_EQ(failed.tally.lastError, "NetworkTimeout");

    ads->LoadInterstitial("inter");
    // The first load used up the failing script, so this request has no outcome to deliver until
    // the next ScriptLoad.
    EXPECT_EQ(Unit("inter").state, "loading (no script yet)");
    ads->ScriptLoad("inter", {});
    Frame();
    const UnitReport ready = Unit("inter");
    EXPECT_EQ(ready.state, "ready");
    EXPECT_TRUE(ready.ready);
    // Both requests count, but only the second one filled, hence 2 requests against 1 fill and the
    // 1 failure above.
    EXPECT_EQ(ready.loadRequests, 2);
    EXPECT_EQ(ready.tally.fills, 1);

    // With -1 the advert doesn't close by itself, so it is still on screen after the frame and
    // CloseFullscreen ends it.
    ads->ScriptShow("inter", {.closeAfter = -1});
    ads->ShowInterstitial("inter");
    Frame();
    EXPECT_EQ(Unit("inter").state, "on screen");
    ads->CloseFullscreen();
    Frame();
    const UnitReport shown = Unit("inter");
    EXPECT_EQ(shown.state, "not loaded") << "a shown advert is spent";
    EXPECT_EQ(shown.tally.shows, 1);
    EXPECT_EQ(shown.tally.impressions, 1);
    EXPECT_GT(shown.tally.revenue, 0);

    EXPECT_EQ(HistoryOf("inter"),
              (std::vector<std::string>{"load asked", "load failed: NetworkTimeout", "load asked",
                                        "loaded from Test Network", "show asked", "displayed",
                                        "revenue paid $0.0012", "hidden"}));
}

TEST_F(MediationDebuggerTest, TheBannerIsListedFromItsCreationToItsVisibility) {
    Start();
    // The show request alone is enough to list the unit.
    ads->ShowBanner("never");  // a banner that was never created stays so
    EXPECT_EQ(Unit("never").state, "not created");

    ads->CreateBanner("banner", sdk::ads::BannerPosition::BottomCenter);
    EXPECT_EQ(Unit("banner").state, "loading");
    ads->ScriptLoad("banner", {});
    Frame();
    // A loaded banner stays hidden until ShowBanner; its impression is checked only after that.
    EXPECT_EQ(Unit("banner").state, "hidden");
    ads->ShowBanner("banner");
    Frame();
    const UnitReport up = Unit("banner");
    EXPECT_EQ(up.state, "visible");
    EXPECT_TRUE(up.ready);
    EXPECT_EQ(up.tally.impressions, 1);
}

TEST_F(MediationDebuggerTest, TheHistoryKeepsOnlyTheLatestEntries) {
    Start();
    // More calls than the history holds, so the oldest entries must make way and the hide, asked
    // last, must be at the back.
    for (size_t i = 0; i < MediationDebugger::kHistory + 10; ++i) ads->ShowBanner("b");
    ads->HideBanner("b");
    const auto& history = ads->Debugger().History();
    EXPECT_EQ(history.size(), MediationDebugger::kHistory);
    EXPECT_EQ(history.back().what, "hide asked");
    // The comparison is strict, so entries with equal times still count as sorted; these calls run
    // with no frame between them.
    EXPECT_TRUE(std::is_sorted(history.begin(), history.end(),
                               [](const auto& a, const auto& b) { return a.time < b.time; }));
}

}  // namespace
