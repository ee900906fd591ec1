/*
 * Answers each advert callback with one fixed log line, so the order in which callbacks arrive can
 * be read from the log. The arguments are ignored, so absent ones make no difference: a null error
 * or an empty unit id takes the same path.
 */
#include "src/services/SimpleTestAd.h"

#include "engine/core/Log.h"

namespace ropemaze {

void SimpleTestAd::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdvertError*,
                                                    const AdvertInfo*) {
    engine::Log::Info("SimpleTestAd OnRewardedAdFailedToDisplayEvent");
}
void SimpleTestAd::OnRewardedAdDisplayedEvent(const std::string&, const AdvertInfo*) {
    engine::Log::Info("SimpleTestAd OnRewardedAdDisplayedEvent");
}
void SimpleTestAd::OnRewardedAdClickedEvent(const std::string&, const AdvertInfo*) {
    engine::Log::Info("SimpleTestAd OnRewardedAdClickedEvent");
}
void SimpleTestAd::OnRewardedAdDismissedEvent(const std::string&, const AdvertInfo*) {
    engine::Log::Info("SimpleTestAd OnRewardedAdDismissedEvent");
}
// Reward and dismissal write separate lines, so the log shows which came first, an order that can
// differ between SDKs.
void SimpleTestAd::OnRewardedAdReceivedRewardEvent(const std::string&, const AdvertReward*,
                                                   const AdvertInfo*) {
    engine::Log::Info("SimpleTestAd OnRewardedAdReceivedRewardEvent");
}
void SimpleTestAd::OnRewardedAdRevenuePaidEvent(const std::string&, const AdvertInfo*) {
    engine::Log::Info("SimpleTestAd OnRewardedAdRevenuePaidEvent");
}
void SimpleTestAd::OnRewardedAdFailedEvent(const std::string&, const AdvertError*) {
    engine::Log::Info("SimpleTestAd OnRewardedAdFailedEvent");
}

}  // namespace ropemaze
