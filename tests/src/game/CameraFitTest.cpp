// Every shipped level, fitted to the phone's frame: everything the level shows (maze, items,
// goal, traps, coins, the dog and its owner) lies inside the frame and below the top bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/maze/LevelPlan.h"
#include "src/rope/HandDrag.h"
#include "src/rope/Rope2D.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using engine::Vector3;

namespace {

class CameraFitTest : public game_test::GameSceneTest {
protected:
    CameraFitTest() { engine::Screen::SetSize(1080, 1920); }
};

// The screen rectangle of the top bar that holds the coin counter.
struct Rect {
    float left, bottom, right, top;
};

Rect BarOf(GameManager& gm) {
    engine::SceneObject* bar = gm.txt_currentGold->Owner().Parent()->Parent();
    engine::Vector3 c[4];
    bar->GetComponent<engine::RectTransform>()->WorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

TEST_F(CameraFitTest, EveryLevelShowsAllOfItselfBelowTheTopBar) {
    for (int level = 0; level < kShippedLevelCount; ++level) {
        GameManager& gm = Load(level);
        Frames(2);
        const Rect bar = BarOf(gm);
        ASSERT_GT(bar.top - bar.bottom, 100) << "the bar is where the scene puts it";
        const engine::Camera& cam = *engine::Camera::Main();
        int looked = 0;
        engine::Renderer::ForEachEnabled([&](engine::Renderer& r) {
            // The background covers the whole view on purpose; the rope starts inside the
            // dog and is drawn from the hand's path.
            if (&r == gm.img_bgGame.Get() || dynamic_cast<engine::ScreenLine*>(&r) ||
                dynamic_cast<engine::TrailRenderer*>(&r) || !r.Owner().ActiveInHierarchy())
                return;
            const engine::Bounds b = r.WorldBounds();
            const Vector3 lo = cam.WorldToScreenPoint(b.Min()),
                          hi = cam.WorldToScreenPoint(b.Max());
            ++looked;
            EXPECT_LT(hi.y, bar.bottom) << "level " << level + 1 << ": " << r.Owner().Name()
                                        << " reaches under the top bar";
            EXPECT_GE(lo.y, 0) << "level " << level + 1 << ": " << r.Owner().Name();
            EXPECT_GE(lo.x, 0) << "level " << level + 1 << ": " << r.Owner().Name();
            EXPECT_LE(hi.x, 1080) << "level " << level + 1 << ": " << r.Owner().Name();
        });
        EXPECT_GT(looked, 20) << "level " << level + 1;
        if (HasFailure()) return;  // one level's report is enough to go on
    }
}

// The dog's body and the drawn path keep the walls in sight in the smallest corridors, and
// keep their authored width where the corridors are wide.
TEST_F(CameraFitTest, TheLineLeavesTheWallsInSightInEveryLevel) {
    for (int level = 0; level < kShippedLevelCount; ++level) {
        GameManager& gm = Load(level);
        Frames(2);
        const engine::Camera& cam = *engine::Camera::Main();
        const float cellPixels = 1080 / cam.ViewWidth();
        const Rope2D* rope = gm.go_hand->rope2D.Get();
        ASSERT_TRUE(rope && rope->line) << "level " << level + 1;
        EXPECT_LE(rope->line->LineWidth(), cellPixels / 2 + 1e-3f) << "level " << level + 1;
        EXPECT_GE(rope->line->LineWidth(), 20) << "level " << level + 1 << ": still a body";
        if (level == 0) {
            EXPECT_EQ(rope->line->LineWidth(), 50) << "the dog's own width";
        }
        if (HasFailure()) return;
    }
}

TEST(LineWidthInCorridor, NarrowsOnlyWhereACellIsSmall) {
    const struct {
        float authored, viewWidth, expected;
    } cases[] = {
        {50, 5, 50},      // 216-pixel cells: as authored
        {50, 10.8f, 50},  // 100-pixel cells: half a cell is just the authored width
        {50, 18, 30},     // 60-pixel cells: half of one
        {50, 0, 50},      // no view to fit to
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GameManager::LineWidthInCorridor(c.authored, c.viewWidth), c.expected, 1e-3f)
            << c.viewWidth;
}

}  // namespace
