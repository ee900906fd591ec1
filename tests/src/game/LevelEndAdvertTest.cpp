// The interstitial at the end of a level in the real game scene: it is asked for when the
// end-of-level popup opens, the win is kept at once, the coin reward waits for the advert's
// close, and the level goes on however the advert ends; a process killed under the advert
// has the win in its save file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdMediation.h"
#include "src/player/UserDataFile.h"
#include "src/services/AdsManager.h"
#include "src/ui/PopupEndGame.h"
#include "tests/src/game/GameSceneFixture.h"

namespace {

using ropemaze::GameManager;
using sdk::ads::ScriptedShow;

class LevelEndAdvertTest : public game_test::GameSceneTest {
protected:
    LevelEndAdvertTest() {
        ads = &sdk::ads::AdMediation::Install(engine, sdk::ads::AdMediationSettings::Scripted());
    }

    // Loads `level` with an interstitial ready, wins it, and runs to the result panel.
    GameManager& WinWithAdvert(int level, ScriptedShow show) {
        GameManager& gm = Load(level);
        ropemaze::AdsManager* manager = ropemaze::AdsManager::Instance();
        EXPECT_NE(manager, nullptr) << "the game scene brings the ads manager";
        ads->ScriptLoad(manager->InterstitialAdUnitId, {});
        ads->ScriptShow(manager->InterstitialAdUnitId, show);
        UntilPlaying(gm);
        gm.OnHandMoveBack(gm.go_ItemToFind.at(0).Get());
        EXPECT_TRUE(RunUntil([&] { return gm.popupEndGame->IsShown(); }, 3.0f));
        return gm;
    }

    sdk::ads::AdMediation* ads = nullptr;
};

TEST_F(LevelEndAdvertTest, TheWinIsKeptAtOnceAndItsCoinsArePaidWhenTheInterstitialCloses) {
    ScriptedShow show;
    show.closeAfter = 4;
    const int gold = Profile().currentGold;
    WinWithAdvert(4, show);
    EXPECT_TRUE(ads->IsShowingFullscreen());
    Frames(60 * 3);
    EXPECT_EQ(Profile().CurrentLevel, 5) << "the win is saved before the advert shows";
    EXPECT_EQ(Profile().currentGold, gold) << "the coins wait for the advert";
    Frames(60 * 2);
    EXPECT_FALSE(ads->IsShowingFullscreen());
    EXPECT_EQ(Profile().CurrentLevel, 5);
    EXPECT_EQ(Profile().currentGold, gold + 10);
    // The panels opened under the advert stand at their full size once it has gone.
    ropemaze::PopupEndGame& popup = *GameManager::Instance()->popupEndGame;
    for (const auto* panel : {popup.rct_panelReward.Get(), popup.rct_panelResultWin.Get()})
        EXPECT_NEAR(panel->GetTransform().LocalScale().y, 1.0f, 1e-3f) << panel->Owner().Name();
}

TEST_F(LevelEndAdvertTest, AnInterstitialThatFailsToDisplayStillLetsTheLevelEnd) {
    ScriptedShow show;
    show.displayFails = true;
    WinWithAdvert(4, show);
    Frames(5);
    EXPECT_FALSE(ads->IsShowingFullscreen());
    EXPECT_EQ(Profile().CurrentLevel, 5) << "the win is paid without the advert";
}

TEST_F(LevelEndAdvertTest, WithAdvertsOffThereIsNoInterstitialAndNoBanner) {
    Profile().noAd = true;
    WinWithAdvert(4, {});
    Frames(2);
    EXPECT_FALSE(ads->IsShowingFullscreen());
    EXPECT_EQ(ads->LoadRequests(ropemaze::AdsManager::Instance()->InterstitialAdUnitId), 1);
    EXPECT_TRUE(ads->IsInterstitialReady(ropemaze::AdsManager::Instance()->InterstitialAdUnitId))
        << "loaded but never shown";
    EXPECT_FALSE(ads->IsBannerCreated(ropemaze::AdsManager::Instance()->BannerAdUnitId));
    EXPECT_EQ(Profile().CurrentLevel, 5);
}

// Set in the child process that QuitWhileTheInterstitialShowsTest starts: the file descriptor
// on which it reports its data folder once the advert covers the won level.
constexpr const char* kChildReportVariable = "ROPEMAZE_QUIT_UNDER_ADVERT_FD";

class QuitUnderAdvertChild : public LevelEndAdvertTest {};

// Not a test of its own: the body of the child process, which wins a level and then waits
// under the interstitial for the player to leave the game.
TEST_F(QuitUnderAdvertChild, WinsAndWaitsUnderTheInterstitial) {
    const char* fd = std::getenv(kChildReportVariable);
    if (!fd) GTEST_SKIP() << "runs only as the child process of QuitWhileTheInterstitialShows";
    ScriptedShow show;
    show.closeAfter = -1;  // up until closed, which never happens
    WinWithAdvert(4, show);
    ASSERT_TRUE(ads->IsShowingFullscreen());
    const std::string folder = dataDir.string() + "\n";
    (void)!write(std::atoi(fd), folder.data(), folder.size());
    for (;;) Frame();
}

TEST(QuitWhileTheInterstitialShows, KeepsTheWin) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        close(report[0]);
        setenv(kChildReportVariable, std::to_string(report[1]).c_str(), 1);
        execl("/proc/self/exe", "quit-under-advert-child",
              "--gtest_filter=QuitUnderAdvertChild.WinsAndWaitsUnderTheInterstitial",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(report[1]);
    std::string folder;
    char c = 0;
    while (read(report[0], &c, 1) == 1 && c != '\n') folder += c;
    close(report[0]);
    // A player takes a moment to give up on an advert; then the process is gone at once.
    if (!folder.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_FALSE(folder.empty()) << "the child never got to the advert (status " << status << ")";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself (status " << status << ")";

    std::ifstream in(std::filesystem::path(folder) / "user_data.zorvo", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    std::string error;
    std::optional<ropemaze::UserData> saved =
        ropemaze::UserDataFile::Decode(bytes.data(), bytes.size(), error);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->CurrentLevel, 5) << "the won level was saved before the advert showed";
    EXPECT_EQ(saved->MaxLevel, 5);
}

}  // namespace
