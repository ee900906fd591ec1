// The loading screen from its shipped template, loading the real home scene: the automatic
// and the held load with their texts and bar, the 1 s close through black, the Next button
// disarmed by a later GetInstance, a scene name that does not exist, a load asked for while
// the screen is still closing, and the splash scene's order of work.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/src/game/screens/ScreenFixture.h"

namespace {

using ropemaze::Loader;

class LoaderTest : public ui_test::ScreenTest {
protected:
    // Frames of an eighth of a second, so the close's half and whole seconds fall on frames.
    static constexpr float kStep = 0.125f;

    LoaderTest() {
        engine.Scenes().CreateScene("Start");
        engine::SceneObject::Create("StartThing");
    }

    Loader& Make() {
        Loader* loader = Loader::GetInstance();
        EXPECT_NE(loader, nullptr);
        return *loader;
    }
    static float OverlayAlpha(Loader& l) { return l.img_Overlay->GetColor().a; }
    static bool BackgroundShown(Loader& l) { return l.img_bg->Owner().ActiveInHierarchy(); }
};

TEST_F(LoaderTest, ProgressReadsFromTenToAHundredPercent) {
    struct Case {
        float progress;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, "Loading progress: 10%"}, Case{0.45f, "Loading progress: 55%"},
                          Case{0.9f, "Loading progress: 100%"}})
        EXPECT_EQ(Loader::ProgressText(c.progress), c.text) << c.progress;
}

TEST_F(LoaderTest, AnAutomaticLoadShowsItsProgressThenClosesThroughBlackInOneSecond) {
    Loader& loader = Make();
    loader.LoadScene("HomeScene", true, nullptr);
    EXPECT_TRUE(loader.IsShowing());
    EXPECT_TRUE(BackgroundShown(loader));
    EXPECT_TRUE(loader.BlocksTouches());
    EXPECT_EQ(loader.txt_LoadingPercent->GetText(), "Loading...");
    EXPECT_FLOAT_EQ(loader.sld_LoadingBar->Value(), 0);
    EXPECT_FLOAT_EQ(OverlayAlpha(loader), 0);

    // The load starts a frame later, at progress 0: 10 % and a tenth of the bar.
    Frame(kStep);
    EXPECT_EQ(loader.txt_LoadingPercent->GetText(), "Loading progress: 10%");
    EXPECT_FLOAT_EQ(loader.sld_LoadingBar->Value(), 0.1f);

    int frames = 0;
    while (ActiveSceneName() != "HomeScene" && frames++ < 100) {
        EXPECT_FALSE(loader.btn_Next->IsInteractable());
        EXPECT_EQ(loader.txt_LoadingPercent->GetText().rfind("Loading progress: ", 0), 0u);
        Frame(kStep);
    }
    ASSERT_EQ(ActiveSceneName(), "HomeScene");
    EXPECT_EQ(engine.Scenes().ActiveScene().FindRoot("StartThing"), nullptr);
    EXPECT_FLOAT_EQ(loader.gr_under->Alpha(), 1) << "the screen still covers the new scene";

    // The frame after the load is done the close begins: content out and overlay to black
    // over 0.5 s, the overlay back to clear by 1 s, then the screen is hidden.
    Frame(kStep);
    EXPECT_FLOAT_EQ(loader.gr_under->Alpha(), 0.75f);
    EXPECT_FLOAT_EQ(OverlayAlpha(loader), 0.25f);
    Frames(3, kStep);  // 0.5 s
    EXPECT_FLOAT_EQ(OverlayAlpha(loader), 1);
    EXPECT_FALSE(BackgroundShown(loader));
    EXPECT_FALSE(loader.BlocksTouches()) << "the new scene takes presses from the black point";
    EXPECT_TRUE(loader.IsShowing());
    Frames(4, kStep);  // 1 s: the overlay is clear again
    EXPECT_FLOAT_EQ(OverlayAlpha(loader), 0);
    EXPECT_TRUE(loader.IsShowing());
    // The wait began in the frame the close did, before that frame's time had passed.
    Frame(kStep);
    EXPECT_FALSE(loader.IsShowing());
    EXPECT_FALSE(loader.btn_Next->IsInteractable());
}

TEST_F(LoaderTest, AHeldLoadWaitsForTheNextButtonThenRunsItsActionBeforeTheFade) {
    Loader& loader = Make();
    bool done = false, allowedWhenDone = false;
    float alphaWhenDone = 0;
    loader.LoadScene("HomeScene", false, [&] {
        done = true;
        allowedWhenDone = loader.asyncOperation->allowSceneActivation;
        alphaWhenDone = loader.gr_under->Alpha();
    });
    ASSERT_TRUE(RunUntil(
        [&] { return loader.txt_LoadingPercent->GetText() == "Press any key to continue..."; }, 5));
    EXPECT_FLOAT_EQ(loader.sld_LoadingBar->Value(), 1) << "progress 0.9 fills the bar";
    EXPECT_TRUE(loader.btn_Next->IsInteractable());

    // Nothing more happens until the player presses: the prompt pulses towards 0.3.
    Frames(60);
    EXPECT_EQ(ActiveSceneName(), "Start");
    EXPECT_FALSE(done);
    const float alpha = loader.txt_LoadingPercent->GetColor().a;
    EXPECT_LT(alpha, 1);
    EXPECT_GE(alpha, Loader::kPromptAlpha);

    Tap(loader.btn_Next);
    EXPECT_TRUE(done);
    EXPECT_TRUE(allowedWhenDone);
    EXPECT_FLOAT_EQ(alphaWhenDone, 1) << "the action runs before the screen starts to fade";
    EXPECT_TRUE(RunUntil([&] { return ActiveSceneName() == "HomeScene"; }, 1));
    EXPECT_TRUE(RunUntil([&] { return !loader.IsShowing(); }, 1.5f));
}

TEST_F(LoaderTest, GetInstanceDisarmsAHeldLoadSoTheNextButtonCannotReleaseIt) {
    Loader& loader = Make();
    bool done = false;
    loader.LoadScene("HomeScene", false, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return loader.btn_Next->IsInteractable(); }, 5));

    EXPECT_EQ(Loader::GetInstance(), &loader) << "one loader for the whole run";
    Tap(loader.btn_Next);
    Frames(120);
    EXPECT_FALSE(done);
    EXPECT_FALSE(loader.asyncOperation->allowSceneActivation);
    EXPECT_EQ(ActiveSceneName(), "Start");
    EXPECT_FALSE(loader.IsShowing()) << "the press still closes the screen";
}

TEST_F(LoaderTest, ASceneThatDoesNotExistIsReportedOnceAndTheCurrentSceneStays) {
    engine::LogCapture log;
    Loader& loader = Make();
    loader.LoadScene("SceneHome", true, nullptr);
    EXPECT_TRUE(RunUntil([&] { return !loader.IsShowing(); }, 2));
    int errors = 0;
    for (const engine::LogLine& line : log.Lines())
        if (line.level == engine::LogLevel::Error) {
            ++errors;
            EXPECT_NE(line.text.find("\"SceneHome\""), std::string::npos) << line.text;
        }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ActiveSceneName(), "Start");
    EXPECT_NE(engine.Scenes().ActiveScene().FindRoot("StartThing"), nullptr);
}

TEST_F(LoaderTest, ALoadAskedForWhileTheScreenClosesKeepsItUpUntilThatLoadIsDone) {
    Loader& loader = Make();
    loader.LoadScene("HomeScene", true, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "HomeScene"; }, 5));
    Frames(6, kStep);  // past the black point, before the screen is hidden
    ASSERT_TRUE(loader.IsShowing());

    loader.LoadScene("GameScene", true, nullptr);
    EXPECT_FLOAT_EQ(loader.gr_under->Alpha(), 1);
    EXPECT_TRUE(BackgroundShown(loader));
    int frames = 0;
    while (ActiveSceneName() != "GameScene" && frames++ < 100) {
        Frame(kStep);
        ASSERT_TRUE(loader.IsShowing()) << "hidden half-way through the load, frame " << frames;
    }
    EXPECT_EQ(ActiveSceneName(), "GameScene");
    EXPECT_TRUE(RunUntil([&] { return !loader.IsShowing(); }, 1.5f));
}

TEST_F(LoaderTest, TheSplashSceneAsksForTheLoaderBeforeItMakesTheProfile) {
    ASSERT_FALSE(ropemaze::UserData::HasInstance());
    ASSERT_NE(engine.Scenes().LoadScene("SplashScene"), nullptr);
    ASSERT_TRUE(ropemaze::UserData::HasInstance());
    ASSERT_NE(Loader::Existing(), nullptr);
    ASSERT_TRUE(Loader::Existing()->IsShowing());

    // Both live in the kept scene, in the order they were made.
    engine::Scene& kept = engine.Scenes().KeptScene();
    size_t loaderAt = kept.RootCount(), profileAt = kept.RootCount();
    for (size_t i = 0; i < kept.RootCount(); ++i) {
        if (&kept.Root(i) == &Loader::Existing()->Owner()) loaderAt = i;
        if (kept.Root(i).Name() == "DELETE ME - UserDataAutoSave") profileAt = i;
    }
    ASSERT_LT(profileAt, kept.RootCount());
    EXPECT_LT(loaderAt, profileAt);
    EXPECT_TRUE(RunUntil([&] { return ActiveSceneName() == "HomeScene"; }, 5));
}

}  // namespace
