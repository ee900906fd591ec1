// The remote "background_index" choosing the picture behind every level's maze.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "src/game/model/GameConfig.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using namespace sdk::remoteconfig;
using game_test::GameSceneTest;

namespace {

// Feeds scripted remote values through fetch and activation, then loads a level in the real scene
// and compares the sprite behind the maze by pointer. Serve must run before Background, which
// loads the level afresh on each call. The remote state is static, so it outlasts a single load.
class RemoteBackgroundTest : public GameSceneTest {
protected:
    // Static state would otherwise carry the last served index into later tests.
    ~RemoteBackgroundTest() override { RemoteConfig::Reset(); }

    // The server's value, fetched and activated before the level loads.
    void Serve(nlohmann::json value) {
        RemoteConfig::Reset();
        RemoteConfig::UseScript({FetchScript::Succeed({{"background_index", value}})});
        RemoteConfig::FetchAsync(std::chrono::seconds(0), nullptr);
        RemoteConfig::ActivateAsync(nullptr);
        // Fetch and activation are asynchronous; without this wait the level could load before the
        // value is active.
        RemoteConfig::WaitIdle();
    }
    const engine::Sprite* Background(int level) {
        GameManager& gm = Load(level);
        return gm.img_bgGame->GetSprite();
    }
};

TEST_F(RemoteBackgroundTest, APositiveIndexPutsThatPictureBehindEveryLevel) {
    const GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    ASSERT_GE(config->spr_bgGame.size(), 2u);
    // Taken before anything is served, as the reference for the fallback cases.
    const engine::Sprite* own = Background(0);
    ASSERT_NE(own, nullptr);

    struct Case {
        nlohmann::json value;
        const engine::Sprite* expected;
    };
    // Indices count from one: 2 expects spr_bgGame[1].
    const Case cases[] = {
        {2, config->spr_bgGame[1].Get()},
        {1, config->spr_bgGame[0].Get()},
        {0, own},   // the default: each layout's own
        {99, own},  // no such picture
        {-3, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        Serve(c.value);
        EXPECT_EQ(Background(0), c.expected);
    }
    Serve(3);
    EXPECT_EQ(Background(5), config->spr_bgGame[2].Get()) << "every level, not one";
}

}  // namespace
