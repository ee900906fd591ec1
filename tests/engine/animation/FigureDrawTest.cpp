#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Figure.h"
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
