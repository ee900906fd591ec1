/*
 * Checks which scene the game opens on for a requested level and what that choice leaves in the
 * profile. The fixture saves a profile at level 3 with 12 as its furthest, and the tests let
 * FirstScene::Choose act on it. Results are read twice: from the live UserData singleton, and from
 * the save file through Reloaded(), so a change that was never saved shows up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "src/game/FirstScene.h"
#include "src/game/GameTypes.h"
#include "src/game/model/GameResouces.h"
#include "src/player/UserData.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze;

namespace {

class FirstSceneTest : public testing_support::EngineTest {
protected:
    FirstSceneTest() {
        // The singletons outlive a test, so both are dropped before the profile is filled in, and
        // again in the destructor.
        UserData::DestroyInstance();
        GameResouces::Reset();
        RegisterGameTypes();
        UserData& profile = UserData::Instance();
        profile.MaxLevel = 12;
        profile.CurrentLevel = 3;
        profile.SaveToFile();
    }
    ~FirstSceneTest() override {
        UserData::DestroyInstance();
        GameResouces::Reset();
    }

    // The profile as the next start of the game reads it from the save file.
    static UserData Reloaded() {
        // Loading before pending saves finish could read the older file.
        UserData::WaitForSaves();
        return UserData::Load();
    }
};

TEST_F(FirstSceneTest, WithoutALevelTheGameOpensOnTheSplashAndKeepsTheProfile) {
    const FirstScene first = FirstScene::Choose(-1);
    EXPECT_STREQ(first.Name(), "SplashScene");
    EXPECT_EQ(UserData::Instance().CurrentLevel, 3);
    EXPECT_EQ(Reloaded().CurrentLevel, 3);
}

TEST_F(FirstSceneTest, ALevelOpensTheGameSceneOnItAndTheNextStartRemembersIt) {
    // Level 0 is a level too, not "no level"; a level before the furthest one reached does not
    // take the furthest back.
    for (const int level : {0, 7, 12}) {
        SCOPED_TRACE(level);
        const FirstScene first = FirstScene::Choose(level);
        EXPECT_STREQ(first.Name(), "GameScene");
        EXPECT_EQ(UserData::Instance().CurrentLevel, level);
        const UserData saved = Reloaded();
        EXPECT_EQ(saved.CurrentLevel, level);
        // Levels 0 and 7 lie below the furthest level and 12 equals it, so 12 must survive each
        // pass.
        EXPECT_EQ(saved.MaxLevel, 12);
    }
}

TEST_F(FirstSceneTest, ASceneMissingFromTheContentIsOneLineForThePlayer) {
    testing_support::TempResources empty;
    EXPECT_EQ(FirstScene::Choose(-1).Load(engine.Scenes()),
              "the scene SplashScene could not be loaded (see the log)");
    EXPECT_NE(engine.Scenes().ActiveScene().Name(), "SplashScene");
}

}  // namespace
