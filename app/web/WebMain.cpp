// The game in a browser page: the same application as the desktop game, opening on the
// splash scene, but stepped from the browser's frame callback instead of a loop of its own.
// The page (page/page.js) has mounted the save folder from IndexedDB and preloaded the
// resources before main runs. Arguments come from the page's address (?arg=...), for tests
// and development:
//   --fixed-clock     every frame lasts exactly 1/60 s, whatever the real time
//   --stop-at N       draw no frame after the Nth (tests compare that frame's pixels)
//   --level N         open straight into level N (0-based), as the desktop game does
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "app/web/WebRoute.h"
#include "app/web/WebState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WholeNumberText.h"
#include "engine/platform/Application.h"
#include "src/game/FirstScene.h"
#include "src/game/GameTypes.h"
#include "src/player/SaveWorker.h"

namespace {

struct WebGame {
    std::unique_ptr<engine::Application> app;
    bool fixedClock = false;
    long long stopAt = -1;
    double lastMs = 0;
    uint64_t writesSynced = 0;
    std::string state;  // the last answers of ropemaze_state and ropemaze_route, kept alive
    std::string route;  // for the page to read
};

WebGame& Game() {
    static WebGame game;
    return game;
}

// Saves go to the in-memory file system; the page copies it to IndexedDB once a save is
// written (and when the page is hidden), so a save survives closing the tab.
void SyncSavesIfWritten() {
    WebGame& g = Game();
    const uint64_t writes = ropemaze::SaveWorker::Shared().WritesCompleted();
    if (writes == g.writesSynced) return;
    g.writesSynced = writes;
    EM_ASM({
        if (Module.syncSaves) Module.syncSaves();
    });
}

void Frame() {
    WebGame& g = Game();
    const double now = emscripten_get_now();
    // A tab that was in the background comes back with a long gap: the game goes on from
    // where it was instead of jumping ahead.
    float seconds = std::clamp(static_cast<float>((now - g.lastMs) / 1000.0), 0.0f, 0.1f);
    g.lastMs = now;
    if (g.fixedClock) seconds = 1.0f / 60.0f;
    if (g.stopAt >= 0 && engine::Time::FrameCount() >= g.stopAt) return;
    g.app->Step(seconds);
    SyncSavesIfWritten();
}

}  // namespace

extern "C" {

// The game's state as JSON, for the page's tests and tools (see WebState.h).
EMSCRIPTEN_KEEPALIVE const char* ropemaze_state() {
    Game().state = ropemaze_app::WebStateJson();
    return Game().state.c_str();
}

// The planned way from the hand to the nearest item, as JSON (see WebRoute.h).
EMSCRIPTEN_KEEPALIVE const char* ropemaze_route() {
    Game().route = ropemaze_app::WebRouteJson();
    return Game().route.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    WebGame& g = Game();
    int level = -1;
    // The page's address is typed or pasted by people: a value that is not a whole number is
    // named in the console and ignored, rather than read as 0 (level 1, or a frame stop at 0).
    auto number = [](const char* option, const char* text, auto& out) {
        if (!engine::ParseWholeNumber(text, out) || out < 0) {
            out = -1;
            engine::Log::Error(std::string("ropemaze: ") + option +
                               " needs a whole number, not \"" + text + "\"; ignored");
        }
    };
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fixed-clock") == 0)
            g.fixedClock = true;
        else if (std::strcmp(argv[i], "--stop-at") == 0 && i + 1 < argc)
            number("--stop-at", argv[++i], g.stopAt);
        else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc)
            number("--level", argv[++i], level);
    }
    engine::AppOptions options;
    options.headless = false;
    options.engine.resourceRoot = "/resources";
    options.engine.persistentDataPath = "/persistent";
    g.app = std::make_unique<engine::Application>(options);
    if (!g.app->Start()) {
        engine::Log::Error("ropemaze: " + g.app->Error());
        return 1;
    }
    ropemaze::RegisterGameTypes();
    const std::string failed =
        ropemaze::FirstScene::Choose(level).Load(g.app->GetEngine().Scenes());
    if (!failed.empty()) {
        engine::Log::Error("ropemaze: " + failed);
        return 1;
    }
    g.lastMs = emscripten_get_now();
    // The browser calls Frame before every repaint; main returns, the game lives on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
