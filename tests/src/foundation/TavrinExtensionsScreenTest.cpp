#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/TavrinExtensions.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using ropemaze::TavrinExtensions;

namespace {

// A renderer that covers a fixed box, standing in for a sprite.
class BoxRenderer : public Renderer {
    ENGINE_TYPE(BoxRenderer)
public:
    Bounds box;
    void Submit(DrawList&, const RenderView&) override {}
    Bounds WorldBounds() const override { return box; }
};

class ScreenMappingTest : public testing_support::EngineTest {
protected:
    ScreenMappingTest() {
        auto& object = SceneObject::Create("camera");
        object.GetTransform().SetPosition({0, 0, -10});
        cam = &object.AddComponent<Camera>();
        cam->SetOrthographicSize(8);  // 16 high, 9 wide on a 1080 x 1920 screen
        auto& canvas = SceneObject::Create("canvas");
        parent = &canvas.AddComponent<RectTransform>();
        parent->SetSizeDelta({1080, 1920});
    }
    Camera* cam = nullptr;
    RectTransform* parent = nullptr;
};

TEST_F(ScreenMappingTest, ElementWithoutRenderersAtTheCameraCentreMapsToTheParentsMiddle) {
    auto& element = SceneObject::Create("element");
    engine::UIRect r = TavrinExtensions::CalculateAnchorPos(element.GetTransform(), *cam, *parent);
    EXPECT_NEAR(r.x, 540, 1e-3);
    EXPECT_NEAR(r.y, 960, 1e-3);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);

    element.GetTransform().SetPosition({-4.5f, 8, 0});  // upper-left corner of the view
    r = TavrinExtensions::CalculateAnchorPos(element.GetTransform(), *cam, *parent);
    EXPECT_NEAR(r.x, 0, 1e-3);
    EXPECT_NEAR(r.y, 1920, 1e-3);
}

TEST_F(ScreenMappingTest, RenderersIncludingInactiveOnesGiveTheCentreAndSizeOfWhatTheyCover) {
    auto& element = SceneObject::Create("element");
    element.AddComponent<BoxRenderer>().box = {{0, 0, 0}, {0.9f, 0.8f, 0.5f}};  // centred
    auto& child = SceneObject::Create("child", &element);
    child.AddComponent<BoxRenderer>().box = {{2.25f, 4, 0}, {0.45f, 0.8f, 0}};
    child.SetActive(false);

    engine::UIRect v = TavrinExtensions::CalculateViewportPos(element.GetTransform(), *cam);
    // x from -0.9 to 2.7 of 9 wide, y from -0.8 to 4.8 of 16 high, centred on the view.
    EXPECT_NEAR(v.x, (0.4f + 0.8f) / 2, 1e-4);
    EXPECT_NEAR(v.y, (0.45f + 0.8f) / 2, 1e-4);
    EXPECT_NEAR(v.width, 0.4f, 1e-4);
    EXPECT_NEAR(v.height, 0.35f, 1e-4);

    engine::UIRect box = TavrinExtensions::GetViewportRect({{0, 0, 0}, {0.9f, 0.8f, 0.5f}}, *cam);
    EXPECT_NEAR(box.x, 0.4f, 1e-4);
    EXPECT_NEAR(box.y, 0.45f, 1e-4);
    EXPECT_NEAR(box.width, 0.2f, 1e-4);
    EXPECT_NEAR(box.height, 0.1f, 1e-4);
}

TEST_F(ScreenMappingTest, GizmoCubeOutlinesTheTurnedBoxForOneFrame) {
    auto& render = engine.AddSystem<RenderSystem>();
    // 2 x 1 x 1, turned a quarter about Z: it stands 1 wide and 2 high on screen.
    TavrinExtensions::DrawGizmosCube({0, 0, 0}, {1, 0.5f, 0.5f}, Quaternion::Euler(0, 0, 90));
    const std::vector<DebugLine> edges = render.PendingDebugLines();
    ASSERT_EQ(edges.size(), 12u);
    int lengths[3] = {0, 0, 0};  // edges 1, 2 long; a third length would be a wrong corner
    for (const DebugLine& e : edges) {
        for (Vector3 p : {e.from, e.to}) {
            EXPECT_NEAR(std::fabs(p.x), 0.5f, 1e-5);
            EXPECT_NEAR(std::fabs(p.y), 1.0f, 1e-5);
            EXPECT_NEAR(std::fabs(p.z), 0.5f, 1e-5);
        }
        float length = Vector3::Distance(e.from, e.to);
        if (std::fabs(length - 1) < 1e-4f)
            ++lengths[1];
        else if (std::fabs(length - 2) < 1e-4f)
            ++lengths[2];
        else
            ++lengths[0];
    }
    EXPECT_EQ(lengths[0], 0);
    EXPECT_EQ(lengths[1], 8);
    EXPECT_EQ(lengths[2], 4);

    // 120 pixels per unit around the screen's middle: the long edges stand at x 480 and 600.
    render.RenderFrame();
    EXPECT_EQ(render.ReadPixel({480, 960}), Color32(255, 255, 255));
    EXPECT_EQ(render.ReadPixel({600, 1000}), Color32(255, 255, 255));
    EXPECT_NE(render.ReadPixel({540, 960}), Color32(255, 255, 255));
    EXPECT_EQ(render.LastDebugLines().size(), 12u);
    EXPECT_TRUE(render.PendingDebugLines().empty());
    render.RenderFrame();  // not drawn again
    EXPECT_NE(render.ReadPixel({480, 960}), Color32(255, 255, 255));
}

}  // namespace
