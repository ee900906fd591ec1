#pragma once
// The game's analytics events. Every screen and manager sends its events through here, by
// name and with text parameters, to the analytics service (and the advert-shown events also
// to the attribution service). InitializeService switches collection on, sets the session
// timeout and sends "open_app"; it is run by the services bootstrap once the services'
// dependencies are known to be there. Events sent before that still reach the service.

#include <string>

#include "src/foundation/Singleton.h"

namespace ropemaze {

class ZorvoAnalytics : public Singleton<ZorvoAnalytics> {
    ENGINE_TYPE(ZorvoAnalytics)
public:
    bool serviceInitialized = false;

    void InitializeService();

    void LogOpenApp();
    // `chapter` is the 0-based level, sent in decimal under "Level".
    void LogPlayLevel(int chapter);
    void LogWinLevel(int chapter);
    void LogLoseLevel(int chapter);

    void LogInterAttempt();
    void LogInterShown();  // also to attribution
    void LogRewardAttempt();
    void LogRewardShown();  // also to attribution
    void LogRewardTriple();
    void LogRewardDouble();
    void LogRewardTicket();
    void LogRewardRevive();
    void LogRewardBonus();
    void LogUseTicket();
    void LogPurchaseBundle(const std::string& bundle);

    void AnalyticsLogin();
    void ResetAnalyticsData();
    static void DebugLog(const std::string& s);
};

}  // namespace ropemaze
