// The top bar lies over the top row of tall levels: its backdrops must let a press through to
// the dog's head under them, while its buttons still take the presses meant for them.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/src/game/GameSceneFixture.h"

namespace {

using engine::Vector2;

class TopBarPressTest : public game_test::GameSceneTest {};

// The screen point at a fraction (fx, fy) across an element's rectangle.
Vector2 At(const engine::SceneObject& o, float fx, float fy) {
    const auto* rect = o.GetComponent<engine::RectTransform>();
    EXPECT_NE(rect, nullptr) << o.Name();
    if (!rect) return {};
    engine::Vector3 c[4];
    rect->WorldCorners(c);  // lower-left, upper-left, upper-right, lower-right
    return {c[0].x + (c[2].x - c[0].x) * fx, c[0].y + (c[2].y - c[0].y) * fy};
}

TEST_F(TopBarPressTest, BackdropsLetPressesThroughAndButtonsKeepTheirs) {
    ropemaze::GameManager& gm = Load(0);
    UntilPlaying(gm);
    ASSERT_NE(gm.txt_currentGold.Get(), nullptr);
    engine::SceneObject* counter = gm.txt_currentGold->Owner().Parent();
    ASSERT_NE(counter, nullptr);
    engine::SceneObject* bar = counter->Parent();
    ASSERT_NE(bar, nullptr);
    engine::SceneObject* pause = bar->Find("btn_Pause");
    engine::SceneObject* moreCoins = bar->Find("btn_moreCoins");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(moreCoins, nullptr);

    struct Case {
        const char* what;
        Vector2 point;
        bool overUi;
    };
    const Case cases[] = {
        {"the bar's backdrop beside the level text", At(*bar, 0.42f, 0.1f), false},
        {"the bar's backdrop at its lower edge", At(*bar, 0.5f, 0.02f), false},
        {"the coin counter's pill", At(*counter, 0.5f, 0.5f), false},
        {"the coin counter's icon", At(*counter, 0.15f, 0.5f), false},
        {"the pause button", At(*pause, 0.5f, 0.5f), true},
        {"the more-coins button", At(*moreCoins, 0.5f, 0.5f), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Input::IsOverUi(c.point), c.overUi)
            << c.what << " at " << c.point.x << "," << c.point.y;
}

}  // namespace
