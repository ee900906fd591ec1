/*
 * Checks an orthographic Camera's mappings between world, viewport and screen points, its aspect
 * ratio, and which camera Camera::Main picks. Orthographic size is half the visible height, and
 * the width follows from the aspect: at 1080 by 1920 the aspect is 0.5625, so size 5 shows 10
 * units of height and 5.625 of width. Screen and viewport points start at the bottom left and
 * carry the distance in front of the camera in z. Cameras without a fixed aspect take it from the
 * static Screen size, which tests change.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Camera;
using engine::Quaternion;
using engine::SceneObject;
using engine::Screen;
using engine::Vector3;

class CameraTest : public testing_support::EngineTest {
protected:
    // The screen size is static and would otherwise carry over into the next test.
    ~CameraTest() override { Screen::ResetSize(); }

    Camera& MakeCamera(Vector3 position, float size, std::string name = "Main Camera") {
        SceneObject& o = SceneObject::Create(std::move(name));
        o.GetTransform().SetPosition(position);
        Camera& cam = o.AddComponent<Camera>();
        cam.SetOrthographicSize(size);
        return cam;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, MapsTheViewOntoThePortraitScreen) {
    // Unrotated, the camera looks along +z, so from z -10 it sees the plane z 0 at distance 10.
    Camera& cam = MakeCamera({0, 0, -10}, 5);
    EXPECT_FLOAT_EQ(cam.Aspect(), 1080.0f / 1920.0f);
    // The centre of the view is the centre of the screen; z is the distance in front.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    // Half the visible height above the centre is the top edge.
    ExpectNear(cam.WorldToScreenPoint({0, 5, 0}), {540, 1920, 10});
    // Half the width is 5 x 0.5625 = 2.8125, so this is the bottom left corner, pixel 0, 0.
    ExpectNear(cam.WorldToScreenPoint({-5 * 0.5625f, -5, 0}), {0, 0, 10});
    ExpectNear(cam.WorldToViewportPoint({5 * 0.5625f, 0, 0}), {1, 0.5f, 10});
    // A screen point with z 0 lies on the camera's own plane.
    ExpectNear(cam.ScreenToWorldPoint({1080, 1920, 0}), {5 * 0.5625f, 5, -10});
}

TEST_F(CameraTest, FollowsScreenSizeUnlessAspectIsSet) {
    Camera& cam = MakeCamera({0, 0, -10}, 4);
    Screen::SetSize(720, 1280);
    // 720 / 1280 is the same ratio as the default, so only the pixel numbers change: the top edge
    // at y 4 now lands on 1280.
    EXPECT_FLOAT_EQ(cam.Aspect(), 0.5625f);
    ExpectNear(cam.WorldToScreenPoint({0, 4, 0}), {360, 1280, 10});
    cam.SetAspect(1.0f);
    // A fixed aspect of 1 makes the view 2 x 4 = 8 units wide whatever the screen's shape, so x 4
    // is the right edge and lands on pixel 720.
    EXPECT_FLOAT_EQ(cam.ViewWidth(), 8.0f);
    ExpectNear(cam.WorldToScreenPoint({4, 0, 0}), {720, 640, 10});
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.Aspect(), 0.5625f);
}

TEST_F(CameraTest, MappingsRoundTrip) {
    struct Case {
        Vector3 cameraPos;
        Vector3 cameraEuler;
        float size;
        int screenW, screenH;
        Vector3 world;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 0}, 5, 1080, 1920, {1.25f, -3.5f, 0}},
        {{3, -2, -10}, {0, 0, 0}, 11, 720, 1280, {-7, 9, 2}},
        {{0, 0, -10}, {0, 0, 30}, 5, 1080, 1920, {2, 1, 0}},  // rolled camera
        {{1, 1, -5}, {0, 0, -90}, 2.5f, 1920, 1080, {0.5f, 0.25f, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " roll " << c.cameraEuler.z);
        // Set before any mapping, since the camera's aspect and the pixel scale both come from it.
        Screen::SetSize(c.screenW, c.screenH);
        Camera& cam = MakeCamera(c.cameraPos, c.size);
        cam.GetTransform().SetEulerAngles(c.cameraEuler);
        Vector3 screen = cam.WorldToScreenPoint(c.world);
        ExpectNear(cam.ScreenToWorldPoint(screen), c.world);
        Vector3 viewport = cam.WorldToViewportPoint(c.world);
        ExpectNear(cam.ViewportToWorldPoint(viewport), c.world);
        // Pixel values run into the thousands, where neighbouring floats are about 1e-4 apart, so
        // chained conversions get a wider tolerance.
        ExpectNear(Camera::ViewportToScreenPoint(viewport), screen, 1e-2f);
        ExpectNear(Camera::ScreenToViewportPoint(screen), viewport);
        ExpectNear(cam.WorldToScreenMatrix().MultiplyPoint(c.world), screen, 1e-2f);
        // Destruction waits for the end of the frame; stepping one keeps this row's camera out of
        // the next.
        cam.Owner().Destroy();
        Frame();
    }
}

TEST_F(CameraTest, RolledCameraTurnsTheView) {
    Camera& cam = MakeCamera({0, 0, -10}, 5);
    cam.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    // Turned a quarter to the left, the camera's "up" is world -x.
    Vector3 v = cam.WorldToViewportPoint({-5, 0, 0});
    ExpectNear(v, {0.5f, 1, 10});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& ui = MakeCamera({0, 0, -10}, 5, "UI Camera");
    // Still enabled, so it counts among the three in AllEnabled below, but it can't become Main.
    ui.SetMain(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({0, 0, -10}, 5);
    Camera& second = MakeCamera({0, 0, -10}, 5);
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::AllEnabled().size(), 3u);

    // Candidates stand in the order they were enabled, not created, so switching a camera off and
    // on sends it to the back.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true);  // re-enabled: now behind the second
    EXPECT_EQ(Camera::Main(), &second);

    second.Owner().Destroy();
    EXPECT_EQ(Camera::Main(), &second);  // still there until the end of the frame
    Frame();
    EXPECT_EQ(Camera::Main(), &first);
    // Deactivating the owner takes its camera out just as disabling does. The UI camera is left,
    // but it is not marked main, so the result is null.
    first.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ScreenSizeNeverReachesZero) {
    // Zero and negative sizes are both raised to 1, which keeps a ratio of width to height finite.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    Screen::ResetSize();
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
}

}  // namespace
