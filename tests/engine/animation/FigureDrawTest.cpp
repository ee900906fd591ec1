#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Figure.h"
#include "engine/camera/Camera.h"
#include "engine/core/Resources.h"
#include "tests/engine/ui/DrawFixture.h"

using namespace engine;

namespace {

class FigureDrawTest : public ui_test::DrawTest {
protected:
    FigureDrawTest() { RegisterAnimationTypes(); }
};

TEST_F(FigureDrawTest, FigureInsideACanvasDrawsItsParts) {
    auto& o = Rect("figure", {0, -200}, {10, 10});
    o.SetActive(false);
    auto& f = o.AddComponent<Figure>();
    f.data = Resources::Load<FigureData>("UI/Engine/TestFigure");
    f.animation = "idle";
    o.SetActive(true);
    Frame();
    // The head (90 px at 100 per unit) sits 1.5 units up: 150 reference pixels above.
    auto furry = [](Color32 c) { return c.r > 150 && c.g > 90 && c.b < 120; };
    EXPECT_GT(Count({0, -50}, {80, 80}, furry), 5);
    EXPECT_EQ(Count({0, 400}, {200, 200}, furry), 0);
}

}  // namespace

namespace {

// Figures in the world seen by a camera, one mirrored, next to one inside the UI. With
// ROPEMAZE_SCREENSHOT_DIR set the frame is written there as figures.png.
class FigureWorldTest : public ui_test::DrawTest {
protected:
    FigureWorldTest() : DrawTest(540, 960) {
        RegisterAnimationTypes();
        auto& cam = SceneObject::Create("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().SetOrthographicSize(5);  // 96 pixels per unit
    }
    Figure& Place(SceneObject* parent, Vector3 at, Vector3 scale, const char* anim) {
        auto& o = SceneObject::Create("figure", parent);
        o.SetActive(false);
        o.GetTransform().SetLocalPosition(at);
        o.GetTransform().SetLocalScale(scale);
        auto& f = o.AddComponent<Figure>();
        f.data = Resources::Load<FigureData>("UI/Engine/TestFigure");
        f.animation = anim;
        o.SetActive(true);
        return f;
    }
    // Frame pixel at a world point.
    Color32 World(Vector2 p) const { return render->ReadPixel({270 + p.x * 96, 480 + p.y * 96}); }
};

bool IsTail(Color32 c) {
    return std::abs(c.r - 154) < 12 && std::abs(c.g - 94) < 12 && c.b < 70;
}

TEST_F(FigureWorldTest, WorldFiguresFollowTheirTransformAndMirror) {
    Place(nullptr, {-1.5f, -2, 0}, {1, 1, 1}, "run");
    Place(nullptr, {1.5f, -2, 0}, {-1, 1, 1}, "win_loop");
    Place(canvasObject, {0, 500, 0}, {1.5f, 1.5f, 1}, "lose_loop");
    Frames(10);
    if (const char* dir = std::getenv("ROPEMAZE_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render->SaveScreenshot(std::filesystem::path(dir) / "figures.png"));
    }
    // The tail hangs left of the body (0.5 units, turned 30 degrees up), right when mirrored.
    int leftTails = 0, rightTails = 0;
    for (float dx = 0.3f; dx < 1.0f; dx += 0.05f)
        for (float dy = -0.1f; dy < 0.6f; dy += 0.05f) {
            leftTails += IsTail(World({-1.5f - dx, -2 + 0.5f + dy}));
            rightTails += IsTail(World({1.5f + dx, -2 + 0.5f + dy}));
        }
    EXPECT_GT(leftTails, 3);
    EXPECT_GT(rightTails, 3);
    EXPECT_FALSE(IsTail(World({-1.5f + 0.8f, -2 + 0.7f}))) << "no tail on the right of the first";
}

}  // namespace
