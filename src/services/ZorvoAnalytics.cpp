/*
 * Turns the game's calls into named events for the analytics service, with their parameters sent
 * as text. Only the two advert-shown events go to the attribution service as well. The logging
 * methods neither check serviceInitialized nor keep a queue, so each call is passed on at once.
 */
#include "src/services/ZorvoAnalytics.h"

#include <chrono>

#include "engine/core/Log.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/Attribution.h"

namespace ropemaze {

namespace {

using sdk::analytics::Analytics;
using sdk::analytics::Attribution;

// Shared by the three level events so that they send the level under the same key. Chapter 0 goes
// out as the text "0", with no shift to a 1-based number.
void LogLevelEvent(const char* name, int chapter) {
    Analytics::LogEvent(name, {{"Level", std::to_string(chapter)}});
}

}  // namespace

void ZorvoAnalytics::InitializeService() {
    DebugLog("Enabling data collection.");
    // Collection is switched on before open_app is logged below, so that this event does not meet
    // a service that is still off.
    Analytics::SetCollectionEnabled(true);
    Analytics::SetSessionTimeout(std::chrono::minutes(30));
    serviceInitialized = true;
    // Each run of InitializeService sends another open_app, so running it twice counts two
    // openings.
    LogOpenApp();
}

void ZorvoAnalytics::LogOpenApp() {
    Analytics::LogEvent("open_app");
}

void ZorvoAnalytics::LogPlayLevel(int chapter) {
    LogLevelEvent("play_level", chapter);
}
void ZorvoAnalytics::LogWinLevel(int chapter) {
    LogLevelEvent("win_level", chapter);
}
void ZorvoAnalytics::LogLoseLevel(int chapter) {
    LogLevelEvent("lose_level", chapter);
}

void ZorvoAnalytics::LogInterAttempt() {
    Analytics::LogEvent("inters_attempt");
}
void ZorvoAnalytics::LogInterShown() {
    Analytics::LogEvent("af_inters");
    // Both services get the same event name, so the two lines have to change together for their
    // figures to stay comparable.
    Attribution::SendEvent("af_inters");
}
void ZorvoAnalytics::LogRewardAttempt() {
    Analytics::LogEvent("reward_attempt");
}
void ZorvoAnalytics::LogRewardShown() {
    Analytics::LogEvent("af_reward");
    Attribution::SendEvent("af_reward");
}

void ZorvoAnalytics::LogRewardTriple() {
    Analytics::LogEvent("reward_triple");
}
void ZorvoAnalytics::LogRewardDouble() {
    Analytics::LogEvent("reward_double");
}
void ZorvoAnalytics::LogRewardTicket() {
    Analytics::LogEvent("reward_ticket");
}
void ZorvoAnalytics::LogRewardRevive() {
    Analytics::LogEvent("reward_revive");
}
void ZorvoAnalytics::LogRewardBonus() {
    Analytics::LogEvent("reward_bonus");
}
void ZorvoAnalytics::LogUseTicket() {
    Analytics::LogEvent("use_ticket");
}
void ZorvoAnalytics::LogPurchaseBundle(const std::string& bundle) {
    Analytics::LogEvent("purchase_bundles", {{"bundle", bundle}});
}

void ZorvoAnalytics::AnalyticsLogin() {
    DebugLog("Logging a login event.");
    Analytics::LogLogin();
}

void ZorvoAnalytics::ResetAnalyticsData() {
    DebugLog("Reset analytics data.");
    Analytics::ResetData();
}

void ZorvoAnalytics::DebugLog(const std::string& s) {
    engine::Log::Info(s);
}

}  // namespace ropemaze
