#pragma once
// The game's remote configuration: sets the defaults of the one remote key, fetches the
// server's values straight after (always asking the server, no cache) and activates them
// when the fetch succeeded. Every step's continuation runs on the main thread. Started by
// the services bootstrap; until the values are activated, reads return the defaults.
//
// "background_index" picks the picture behind every level's maze: 0 (the default) keeps
// each layout's own background, n >= 1 shows GameConfig's spr_bgGame[n - 1] instead (a
// value without a picture keeps the layout's own). A new value shows from the next level.

#include <future>
#include <string>

#include "sdk/remoteconfig/FetchInfo.h"
#include "src/foundation/Singleton.h"

namespace ropemaze {

class ZorvoRemoteConfig : public Singleton<ZorvoRemoteConfig> {
    ENGINE_TYPE(ZorvoRemoteConfig)
public:
    static constexpr const char* BackgroundIndexKey = "background_index";
    static constexpr int BackgroundIndexDefault = 0;

    bool isServiceInitialized = false;

    void InitializeService();
    // Starts a fetch; the future is ready once FetchComplete has run on the main thread.
    std::shared_future<void> FetchDataAsync();
    void FetchComplete(sdk::remoteconfig::TaskOutcome fetchTask);
    int GetBackgroundIndex() const;
    static void DebugLog(const std::string& s);
};

}  // namespace ropemaze
