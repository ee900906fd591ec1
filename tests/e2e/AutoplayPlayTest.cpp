// The autoplay driver playing real levels of the real game scene, from a fresh profile in
// the test's own data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/autoplay/AutoplayDriver.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameManager.h"
#include "src/player/UserData.h"
#include "src/ui/PopupEndGame.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze_app;

namespace {

AutoplayOptions Levels(int first, int last, PlayGoal play) {
    AutoplayOptions o;
    o.dataDir = testing_support::MakeTempDir("autoplay-play");
    o.firstLevel = first;
    o.lastLevel = last;
    o.play = play;
    return o;
}

TEST(AutoplayPlayTest, WinsTheFirstLevelsFromAFreshProfileWhichAdvancesAsAPlayersWould) {
    AutoplayOptions options = Levels(0, 3, PlayGoal::Win);
    options.screenshotDir = options.dataDir / "shots";
    options.every = 250;
    AutoplayReport report;
    {
        AutoplayDriver driver(options);
        std::string error;
        ASSERT_TRUE(driver.Start(error)) << error;
        report = driver.Run();
        ASSERT_EQ(report.levels.size(), 4u);
        for (const LevelOutcome& o : report.levels) {
            SCOPED_TRACE("level " + std::to_string(o.level));
            EXPECT_EQ(o.result, "win") << o.note;
            EXPECT_EQ(o.note, "");  // the result panel came up
            EXPECT_TRUE(driver.EndedAsAsked(o));
            EXPECT_EQ(o.realIndex, o.level);
            EXPECT_GT(o.frames, 0);
            EXPECT_NEAR(o.seconds, o.frames * AutoplayDriver::kFrameSeconds, 1e-3f);
        }
        EXPECT_EQ(report.levels[0].mode, "FindItemInMaze");
        EXPECT_EQ(report.levels[3].mode, "MazeRunner");
        // From the splash: home's play button, then each result panel's next button.
        EXPECT_EQ(report.levels[0].route, "play");
        for (int level = 1; level <= 3; ++level) EXPECT_EQ(report.levels[level].route, "next");
        EXPECT_EQ(report.Wins(), 4);
        // Level 2's win completes the first character item: the bot says no thanks on the
        // result's unlock panel, then claims it through the collections and wears it.
        EXPECT_EQ(report.levels[2].claimed, "Item Bone");
        EXPECT_EQ(report.levels[3].claimed, "") << "one claim a run";
        // The run went on past the last level's unlock popup until its result showed.
        ropemaze::GameManager* game = ropemaze::GameManager::Instance();
        ASSERT_NE(game, nullptr);
        ropemaze::PopupEndGame* panel = game->popupEndGame.Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->IsShown());
        const ropemaze::UserData& profile = ropemaze::UserData::Instance();
        EXPECT_EQ(profile.CurrentLevel, 4);  // each win moved the player on
        EXPECT_GE(profile.MaxLevel, 4);
        const ropemaze::ItemCollectionDataUser* bone =
            ropemaze::UserData::Instance().FindItem(ropemaze::CollectionItemType::CharacterItem, 0);
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(bone->Status, ropemaze::CollectionItemStatus::Equipped);
    }
    // What the wins did is on disk: the next start finds the player at level 4.
    ropemaze::UserData::DestroyInstance();
    {
        engine::EngineOptions readerOptions;
        readerOptions.persistentDataPath = options.dataDir;
        engine::Engine reader(readerOptions);
        EXPECT_EQ(ropemaze::UserData::Instance().CurrentLevel, 4);
        ropemaze::UserData::DestroyInstance();
    }
    // Screenshots every 250 frames of each level, phone-sized.
    std::set<std::string> shots;
    for (const auto& f : std::filesystem::directory_iterator(options.screenshotDir))
        shots.insert(f.path().filename());
    EXPECT_TRUE(shots.count("level-00-frame-00250.png"));
    EXPECT_TRUE(shots.count("level-03-frame-00250.png"));
    EXPECT_FALSE(shots.count("level-00-frame-00249.png"));
    // And each level's last frame, taken once its result panel is open.
    for (int level = 0; level <= 3; ++level)
        EXPECT_TRUE(shots.count("level-0" + std::to_string(level) + "-last.png")) << level;
}

// The front screens, then the reward screens, photographed by pressing the real buttons.
TEST(AutoplayPlayTest, TheTourShootsEveryFrontScreen) {
    AutoplayOptions options = Levels(0, 0, PlayGoal::Win);
    options.tourDir = options.dataDir / "tour";
    AutoplayDriver driver(options);
    std::string error;
    ASSERT_TRUE(driver.Start(error)) << error;
    ASSERT_TRUE(driver.Tour(error)) << error;
    for (const char* shot :
         {"front-loading.png", "front-home.png", "front-level-list.png", "front-settings.png",
          "front-more-coins.png", "front-coming-soon.png", "front-level.png", "front-quit.png",
          "front-leaving.png", "front-message.png", "front-loading-held.png",
          "reward-collections-items.png", "reward-collections-characters.png",
          "reward-collections-dogs.png", "reward-unlock.png", "reward-win.png",
          "reward-win-later.png", "reward-lose.png", "reward-win-unlock.png"})
        EXPECT_TRUE(std::filesystem::exists(options.tourDir / shot)) << shot;
    // The reward part of the tour won level 14 (0-based 13), lost the next one and won it on
    // a second try.
    EXPECT_EQ(ropemaze::UserData::Instance().MaxLevel, 15);
}

// Level 16 comes in from the top, the dog waiting above the maze just below the top bar.
TEST(AutoplayPlayTest, WinsALevelEnteredFromTheTop) {
    AutoplayDriver driver(Levels(16, 16, PlayGoal::Win));
    std::string error;
    ASSERT_TRUE(driver.Start(error)) << error;
    const AutoplayReport report = driver.Run();
    ASSERT_EQ(report.levels.size(), 1u);
    EXPECT_EQ(report.levels[0].result, "win") << report.levels[0].note;
}

TEST(AutoplayPlayTest, LosesOnATrapWhileCarryingAndSkipsLevelsWithoutTraps) {
    AutoplayReport report;
    {
        AutoplayDriver driver(Levels(2, 4, PlayGoal::Lose));
        std::string error;
        ASSERT_TRUE(driver.Start(error)) << error;
        report = driver.Run();
        ASSERT_EQ(report.levels.size(), 3u);
        EXPECT_EQ(report.levels[0].result, "skipped");                        // level 2 has no trap
        EXPECT_EQ(report.levels[1].result, "lose") << report.levels[1].note;  // maze-runner
        EXPECT_EQ(report.levels[2].result, "lose") << report.levels[2].note;  // find-item
        for (const LevelOutcome& o : report.levels) EXPECT_TRUE(driver.EndedAsAsked(o));
        EXPECT_EQ(report.Losses(), 2);
        EXPECT_EQ(report.Wins(), 0);
        // Each level through home's level list (a loss reaches home by retry and quit), once
        // the furthest level had been raised to it.
        for (const LevelOutcome& o : report.levels)
            EXPECT_EQ(o.route,
                      "level list (furthest level raised to " + std::to_string(o.level) + ")");
        // A loss does not move the player on.
        EXPECT_EQ(ropemaze::UserData::Instance().CurrentLevel, 4);
    }
}

}  // namespace
