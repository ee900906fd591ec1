/*
 * Checks that routines handed to the runner keep going when scenes change. The runner is found or
 * made on first request and lives in the kept scene, so a later request gives the same one.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "src/foundation/CoroutineRunner.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::SceneObject;
using ropemaze::CoroutineRunner;

using CoroutineRunnerTest = testing_support::EngineTest;

// Writes through a plain pointer after the wait, so the flag has to outlive the routine.
engine::Routine SetAfter(float seconds, bool* flag) {
    co_await engine::WaitForSeconds{seconds};
    *flag = true;
}

TEST_F(CoroutineRunnerTest, CreatedOnceAndKeptAcrossSceneChanges) {
    CoroutineRunner* runner = CoroutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->Owner().Name(), "===COROUTINE RUNNER===");
    EXPECT_EQ(runner->Owner().GetScene(), &engine.Scenes().KeptScene());

    engine.Scenes().CreateScene("Next");
    Frame();
    EXPECT_EQ(CoroutineRunner::Instance(), runner);

    int runners = 0;
    // Looks through the root objects of each scene, the kept one included, for a second runner.
    for (size_t s = 0; s < engine.Scenes().SceneCount(); ++s) {
        auto& scene = engine.Scenes().SceneAt(s);
        for (size_t i = 0; i < scene.RootCount(); ++i)
            if (scene.Root(i).GetComponent<CoroutineRunner>()) ++runners;
    }
    EXPECT_EQ(runners, 1);
}

TEST_F(CoroutineRunnerTest, RoutinesOutliveTheSceneThatStartedThem) {
    bool done = false;
    auto handle = CoroutineRunner::Run(SetAfter(0.5f, &done));
    EXPECT_TRUE(engine.Routines().IsRunning(handle));
    engine.Scenes().CreateScene("Next");
    // The 0.5 s wait ends between the 20th and the 40th frame, well after the scene change.
    Frames(20);
    EXPECT_FALSE(done);
    Frames(20);
    EXPECT_TRUE(done);
}

TEST_F(CoroutineRunnerTest, UsesARunnerThatAlreadyExists) {
    auto& existing = SceneObject::Create("runner").AddComponent<CoroutineRunner>();
    EXPECT_EQ(CoroutineRunner::Instance(), &existing);
}

}  // namespace
