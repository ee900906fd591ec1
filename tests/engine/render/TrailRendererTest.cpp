#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::SceneObject;
using engine::TrailRenderer;
using engine::Vector3;

class TrailTest : public render_test::RenderTest {
protected:
    TrailTest() {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().SetOrthographicSize(5);
        cam.GetComponent<engine::Camera>()->SetBackgroundColor(engine::Color::Black());
        SceneObject& o = SceneObject::Create("hand");
        trail = &o.AddComponent<TrailRenderer>();
        trail->minVertexDistance = 0.5f;
        trail->time = 1;
    }

    // Moves the object by `step` every frame for `frames` frames of 0.1 s.
    void Walk(Vector3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            Transform().SetPosition(Transform().Position() + step);
            Frame(0.1f);
        }
    }
    engine::Transform& Transform() { return trail->GetTransform(); }

    TrailRenderer* trail;
};

TEST_F(TrailTest, RecordsPointsWithAMinimumSpacingOldestFirst) {
    trail->endless = true;
    Frame(0.1f);
    Walk({0.2f, 0, 0}, 10);  // 2 units in steps of 0.2: a point every 0.6 (3 steps)
    auto pts = trail->GetPositions();
    ASSERT_EQ(pts.size(), 4u);
    const float expected[] = {0, 0.6f, 1.2f, 1.8f};
    for (size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(pts[i].x, expected[i], 1e-4) << i;
    for (size_t i = 1; i < pts.size(); ++i)
        EXPECT_GE(Vector3::Distance(pts[i], pts[i - 1]), trail->minVertexDistance - 1e-5f);
}

TEST_F(TrailTest, PointsExpireAfterTheirTimeUnlessEndless) {
    Walk({1, 0, 0}, 5);  // one point per frame, at 0.1 s intervals
    ASSERT_EQ(trail->PositionCount(), 6);
    Frame(0.1f);
    Frame(0.1f);  // 0.7 s after the first point: none is a whole second old yet
    EXPECT_EQ(trail->PositionCount(), 6);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    // 1.2 s after the first: the three oldest (recorded at 0, 0.1, 0.2 s) are gone.
    EXPECT_EQ(trail->PositionCount(), 3);
    EXPECT_NEAR(trail->GetPosition(0).x, 3, 1e-4);

    trail->endless = true;
    for (int i = 0; i < 50; ++i) Frame(0.1f);
    EXPECT_EQ(trail->PositionCount(), 3);
}

TEST_F(TrailTest, ClearForgetsAndInactiveStopsRecording) {
    Walk({1, 0, 0}, 3);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->Owner().SetActive(false);
    Walk({1, 0, 0}, 3);
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->Owner().SetActive(true);  // starts again where the object now is
    Walk({1, 0, 0}, 1);
    auto pts = trail->GetPositions();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].x, 6, 1e-4);
    EXPECT_NEAR(pts[1].x, 7, 1e-4);
}

TEST_F(TrailTest, DrawsFromTheOldestPointToTheObject) {
    trail->width = 0.5f;
    trail->endless = true;
    Transform().SetPosition({-3, 0, 0});
    Frame(0.1f);
    Walk({0, 1, 0}, 2);                     // up to (-3, 2)
    Walk({1, 0, 0}, 5);                     // right to (2, 2)
    Transform().SetPosition({2.3f, 2, 0});  // moved less than the spacing: not recorded yet
    Frame(0.1f);
    const engine::Color32 white{255, 255, 255, 255};
    EXPECT_EQ(Pixel(40, 120), white);   // (-3, 1)
    EXPECT_EQ(Pixel(100, 140), white);  // (0, 2)
    EXPECT_EQ(Pixel(144, 140), white);  // (2.2, 2): the head runs to the object itself
    EXPECT_EQ(Pixel(100, 100), (engine::Color32{0, 0, 0, 255}));
}

}  // namespace
