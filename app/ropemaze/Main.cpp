// The game's front end: opens the window on the splash scene, which goes on to the home
// screen through the loading screen, and runs the frame loop until the player closes it.
// Tool options (not for players):
//   --headless            run without a window on a deterministic 1/60 s clock
//   --data DIR            the persistent data folder (profile and save file)
//   --level N             development: open straight into level N (0-based), which becomes
//                         the profile's current level; the furthest level reached stays
//   --frames N            stop after N frames (headless default: 1)
//   --screenshot FILE     save the last frame as PNG
//   --size WxH            window size in points, or the headless frame in pixels
//   --resources DIR       the content folder (default: ROPEMAZE_RESOURCES, else found
//                         beside the executable or in its installed data folder)
//   --no-adverts          run without the test adverts, as the browser build (which has no
//                         advert service) does: its tests compare their frames with such a run's
//   --debug-panel[=PAGE]  open the debug panel at start, on PAGE (options, inspector or
//                         stats; mediation: the options with the mediation SDK's debugger
//                         open over them); F1 or a four-finger tap also opens and closes it
//   --until-home-interactive   headless: run until the home screen's first frame in which a
//                         press on the play button reaches it, print "home interactive:
//                         frame N, S s" (S from the start of main) and exit (for timing)
//   --help                print the usage and exit
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/debugoverlay/DebugOverlay.h"
#include "engine/core/ResourceLocator.h"
#include "engine/core/Resources.h"
#include "engine/core/WholeNumberText.h"
#include "engine/platform/Application.h"
#include "sdk/ads/AdMediation.h"
#include "src/game/FirstScene.h"
#include "src/game/GameTypes.h"
#include "src/game/RequiredContent.h"
#include "src/player/UserData.h"
#include "src/services/DesktopServices.h"
#include "src/ui/HomeScene.h"

namespace {

constexpr const char* kUsage =
    "usage: ropemaze [--headless] [--frames N] [--screenshot FILE] [--size WxH] "
    "[--data DIR] [--level N] [--resources DIR] [--no-adverts] "
    "[--debug-panel[=options|inspector|stats|mediation]] "
    "[--until-home-interactive] [--help]\n";

// A bad command line: one line saying what is wrong, then the usage; exit code 2.
int BadArguments(const std::string& why) {
    std::fprintf(stderr, "ropemaze: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// The levels the content holds: layouts "LevelPrefabs/level 0" onwards, without a gap.
int AuthoredLevelCount(const std::filesystem::path& root) {
    int n = 0;
    std::error_code ec;
    while (std::filesystem::exists(root / "LevelPrefabs" / ("level " + std::to_string(n) + ".json"),
                                   ec))
        ++n;
    return n;
}

// Prints the first problem, and how many more there are, as the one line of a refused start.
bool ContentPlayable(const std::vector<std::string>& problems) {
    if (problems.empty()) return true;
    std::string more;
    if (problems.size() > 1)
        more = " (and " + std::to_string(problems.size() - 1) +
               " more; ropemaze-bake --check lists them all)";
    std::fprintf(stderr, "ropemaze: cannot start: %s%s\n", problems.front().c_str(), more.c_str());
    return false;
}

// Steps headless frames until the home screen takes presses; the exit code.
int RunUntilHomeInteractive(engine::Application& app,
                            std::chrono::steady_clock::time_point started) {
    constexpr int kMostFrames = 600;  // 10 s of game time
    for (int frame = 1; frame <= kMostFrames; ++frame) {
        app.Step();
        const ropemaze::HomeScene* home = ropemaze::HomeScene::Instance();
        if (home && home->IsInteractive()) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("home interactive: frame %d, %.4f s\n", frame, seconds);
            std::fflush(stdout);
            return 0;
        }
    }
    std::fprintf(stderr, "ropemaze: the home screen never took presses in %d frames\n",
                 kMostFrames);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    engine::AppOptions options;
    options.headless = false;
    int frames = -1;
    std::string screenshot;
    bool sizeGiven = false;
    int level = -1;
    bool untilHomeInteractive = false;
    bool adverts = true;
    std::filesystem::path resources;
    bool debugPanel = false;
    bool mediationDebugger = false;
    auto debugPage = debugoverlay::PanelPage::Options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--until-home-interactive") {
            untilHomeInteractive = true;
        } else if (a == "--no-adverts") {
            adverts = false;
        } else if (a == "--frames" && hasValue) {
            if (!engine::ParseWholeNumber(argv[++i], frames) || frames < 0)
                return BadArguments("--frames wants a whole number of frames, not " +
                                    std::string(argv[i]));
        } else if (a == "--data" && hasValue) {
            options.engine.persistentDataPath = argv[++i];
        } else if (a == "--level" && hasValue) {
            if (!engine::ParseWholeNumber(argv[++i], level) || level < 0)
                return BadArguments("--level wants a level number (0 is the first level), not " +
                                    std::string(argv[i]));
        } else if (a == "--resources" && hasValue) {
            resources = argv[++i];
        } else if (a.rfind("--debug-panel", 0) == 0) {
            using debugoverlay::PanelPage;
            const std::string page = a.size() > 13 && a[13] == '=' ? a.substr(14) : "options";
            debugPanel = true;
            if (page == "options") {
                debugPage = PanelPage::Options;
            } else if (page == "inspector") {
                debugPage = PanelPage::Inspector;
            } else if (page == "stats") {
                debugPage = PanelPage::Stats;
            } else if (page == "mediation") {
                mediationDebugger = true;
            } else {
                return BadArguments(
                    "--debug-panel wants options, inspector, stats or mediation, not " + page);
            }
        } else if (a == "--screenshot" && hasValue) {
            screenshot = argv[++i];
        } else if (a == "--size" && hasValue) {
            sizeGiven = std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) == 2 &&
                        options.width > 0 && options.height > 0;
            if (!sizeGiven) return BadArguments("--size wants WxH, not " + std::string(argv[i]));
        } else if (a == "--frames" || a == "--data" || a == "--level" || a == "--resources" ||
                   a == "--screenshot" || a == "--size") {
            return BadArguments(a + " needs a value");
        } else {
            return BadArguments("unknown option " + a);
        }
    }
    // A timing run starts as a player does, with no window to wait on.
    if (untilHomeInteractive && (!options.headless || level >= 0))
        return BadArguments("--until-home-interactive goes with --headless and without --level");
    if (options.headless && frames < 0) frames = 1;
    if (options.headless && !sizeGiven) {
        options.width = 1080;  // the phone's frame by default
        options.height = 1920;
    }

    const engine::ResourceLocator::Result content = engine::ResourceLocator::Locate(resources);
    if (!content) {
        std::fprintf(stderr, "ropemaze: %s\n", content.error.c_str());
        return 1;
    }
    options.engine.resourceRoot = content.root;
    if (level >= 0) {
        const int count = AuthoredLevelCount(content.root);
        if (level >= count)
            return BadArguments("--level wants a level number from 0 to " +
                                std::to_string(count - 1) + ", not " + std::to_string(level));
    }
    options.keepFrames = !screenshot.empty();
    engine::Application app(options);
    if (!app.Start()) {
        std::fprintf(stderr, "ropemaze: %s\n", app.Error().c_str());
        return 1;
    }
    // The panel is in every build; players only see it when they ask for it.
    debugoverlay::DebugOverlay& panel = debugoverlay::DebugOverlay::Install(app);
    if (debugPanel) panel.ShowPage(debugPage);
    ropemaze::RegisterGameTypes();
    // A game missing a piece of its content would be a wrong game, not a smaller one.
    if (!ContentPlayable(ropemaze::RequiredContent::Check())) return 1;
    // Adverts play as test adverts in the game window.
    if (adverts) {
        sdk::ads::AdMediation& mediation = sdk::ads::AdMediation::Install(
            app.GetEngine(), sdk::ads::AdMediationSettings::LoadDesktop(
                                 engine::Resources::Root() / "Sdk/AdMediation.settings"));
        if (mediationDebugger) mediation.ShowMediationDebugger();
    }
    const ropemaze::FirstScene firstScene = ropemaze::FirstScene::Choose(level);
    // The level the player will play first is built and checked in full now.
    if (!ContentPlayable(
            ropemaze::RequiredContent::CheckLevel(ropemaze::UserData::Instance().CurrentLevel)))
        return 1;
    // The outside services' files join the profile only once the game is sure to start.
    ropemaze::DesktopServices{}.Install();
    if (const std::string failed = firstScene.Load(app.GetEngine().Scenes()); !failed.empty()) {
        std::fprintf(stderr, "ropemaze: %s\n", failed.c_str());
        return 1;
    }
    if (untilHomeInteractive) return RunUntilHomeInteractive(app, started);
    int code = app.Run(frames < 0 ? 0 : frames);
    if (!screenshot.empty() && !app.SaveScreenshot(screenshot)) return 1;
    return code;
}
