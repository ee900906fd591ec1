// Start-up hooks run once per engine, after its first scene has loaded, whichever way it
// loaded.
#include <gtest/gtest.h>

#include "engine/core/RuntimeHooks.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

// Registers one hook under the name "test" and counts its runs, along with the number of root
// objects the hook finds.
class RuntimeHooksTest : public testing_support::EngineTest {
protected:
    RuntimeHooksTest() {
        res.Write("Scenes/First.json", R"({ "roots": [ { "name": "a" } ] })");
        res.Write("Scenes/Second.json", R"({ "roots": [ { "name": "b" } ] })");
        engine::RuntimeHooks::AfterFirstSceneLoad("test", [this] {
            ++runs;
            // A count of 1 proves that the scene's objects were already in place when the hook
            // ran.
            objectsSeen = engine.Scenes().ActiveScene().RootCount();
        });
    }
    // The hook captures this, so it is replaced by name before the fixture goes away.
    ~RuntimeHooksTest() override { engine::RuntimeHooks::AfterFirstSceneLoad("test", nullptr); }

    testing_support::TempResources res;
    int runs = 0;
    size_t objectsSeen = 0;
};

TEST_F(RuntimeHooksTest, RunOnceAfterTheFirstSceneIsBuilt) {
    engine.Scenes().CreateScene("Empty");  // made in code, not loaded: no start yet
    EXPECT_EQ(runs, 0);
    ASSERT_NE(engine.Scenes().LoadScene("First"), nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(objectsSeen, 1u);
    engine.Scenes().LoadScene("Second");
    EXPECT_EQ(runs, 1);
}

TEST_F(RuntimeHooksTest, AnAsynchronousFirstLoadRunsThemWhenItCompletes) {
    auto load = engine.Scenes().LoadSceneAsync("First");
    Frame();
    EXPECT_EQ(runs, 0);
    // The limit of ten frames keeps a load that never completes from hanging the test; the
    // assertion below then reports it.
    for (int i = 0; i < 10 && !load->IsDone(); ++i) Frame();
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(runs, 1);
}

TEST_F(RuntimeHooksTest, ReRegisteringANameReplacesTheHook) {
    int other = 0;
    // Uses the fixture's name, so this hook takes the place of the first one, and runs stays at 0.
    engine::RuntimeHooks::AfterFirstSceneLoad("test", [&] { ++other; });
    engine.Scenes().LoadScene("First");
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(other, 1);
}

}  // namespace
