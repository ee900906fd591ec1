/*
 * Checks how finger presses on the screen reach components on objects with colliders. Tests place
 * box targets in the world, turn world points into screen points through the camera and feed them
 * to the static Input functions; nothing is delivered until Frame runs the systems. Each target
 * carries a component that appends its name and the event to one shared log, so the log shows who
 * was notified and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Input;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using Log = std::vector<std::string>;

class PressLog : public engine::Component {
    ENGINE_TYPE(PressLog)
public:
    // Borrowed from the fixture and set by Target right after the component is added; the handlers
    // use it without a null check.
    Log* log = nullptr;
    void OnPointerDown() override { log->push_back(Owner().Name() + " down"); }
    void OnPointerUp() override { log->push_back(Owner().Name() + " up"); }
};

class ColliderPressTest : public testing_support::EngineTest {
protected:
    ColliderPressTest() {
        input = &engine.AddSystem<engine::InputSystem>();
        engine.AddSystem<engine::PhysicsSystem>(nullptr);
        SceneObject& camObject = SceneObject::Create("Main Camera");
        // Ten units in front of the z = 0 plane; the camera looks along +Z, so a larger z is
        // farther away.
        camObject.GetTransform().SetPosition({0, 0, -10});
        cam = &camObject.AddComponent<engine::Camera>();
    }
    // The fixture's members are destroyed before the base class destructor runs, so objects left
    // for the base to unload would hold a pointer to a dead log.
    ~ColliderPressTest() override { engine.Scenes().UnloadAll(); }  // before `log` goes

    SceneObject& Target(std::string name, Vector3 at, Vector2 size = {1, 1}) {
        SceneObject& o = SceneObject::Create(std::move(name));
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::BoxCollider2D>().SetSize(size);
        o.AddComponent<PressLog>().log = &log;
        return o;
    }
    // Lets tests state presses in world units, whatever the screen size; the depth is dropped.
    Vector2 ScreenOf(Vector3 world) const { return Vector2(cam->WorldToScreenPoint(world)); }

    engine::InputSystem* input = nullptr;
    engine::Camera* cam = nullptr;
    Log log;
};

TEST_F(ColliderPressTest, ReleaseGoesToTheObjectThePressBeganOn) {
    SceneObject& button = Target("button", {1, 2, 0});
    Target("other", {-2, -2, 0});
    // Off centre but inside: the unit box at (1, 2) spans x 0.5 to 1.5 and y 1.5 to 2.5.
    Input::PressFinger(ScreenOf({1.3f, 2.2f, 0}));
    Frame();
    EXPECT_EQ(log, (Log{"button down"}));
    EXPECT_EQ(input->PressedObject(), &button);
    Input::MoveFinger(ScreenOf({-2, -2, 0}));  // dragged off, onto another collider
    Frame();
    Input::ReleaseFinger();
    Frame();
    EXPECT_EQ(log, (Log{"button down", "button up"}));
    EXPECT_EQ(input->PressedObject(), nullptr);
}

TEST_F(ColliderPressTest, PressesThatBeginOffEveryColliderNotifyNobody) {
    Target("button", {1, 2, 0});
    Input::PressFinger(ScreenOf({3, 3, 0}));
    Frame();
    // The finger moves onto the button before lifting, but the receiver was settled at the press,
    // which hit nothing.
    Input::MoveFinger(ScreenOf({1, 2, 0}));
    Input::ReleaseFinger();
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(ColliderPressTest, PressAndReleaseInOneFrame) {
    Target("button", {0, 0, 0});
    Input::PressFinger(ScreenOf({0, 0, 0}));
    Input::ReleaseFinger();
    Frame();
    EXPECT_EQ(log, (Log{"button down", "button up"}));
}

TEST_F(ColliderPressTest, NearestToTheCameraWinsAndTriggersCount) {
    Target("far", {0, 0, 5});
    SceneObject& near = Target("near", {0.2f, 0, -1});
    near.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    Target("behind camera", {0, 0, -20});
    // x = 0.1 lies inside all three boxes. From the camera at z = -10 "near" is 9 units away and
    // "far" 15, while the third is 10 units behind it.
    Input::PressFinger(ScreenOf({0.1f, 0, 0}));
    Input::ReleaseFinger();
    Frame();
    EXPECT_EQ(log, (Log{"near down", "near up"}));
}

TEST_F(ColliderPressTest, ObjectGoneBeforeTheReleaseIsSkipped) {
    SceneObject& button = Target("button", {0, 0, 0});
    Input::PressFinger(ScreenOf({0, 0, 0}));
    Frame();
    button.Destroy();
    Frame();
    // The press was delivered to an object that has since been destroyed; the release must neither
    // reach it nor go to something else.
    Input::ReleaseFinger();
    Frame();
    EXPECT_EQ(log, (Log{"button down"}));
}

TEST_F(ColliderPressTest, InactiveComponentsAndMissingCameraHearNothing) {
    SceneObject& button = Target("button", {0, 0, 0});
    // The collider stays enabled, so the press still hits the object; it is the disabled component
    // that is passed over.
    button.GetComponent<PressLog>()->SetEnabled(false);
    Input::PressFinger(ScreenOf({0, 0, 0}));
    Input::ReleaseFinger();
    Frame();
    EXPECT_TRUE(log.empty());

    button.GetComponent<PressLog>()->SetEnabled(true);
    Vector2 at = ScreenOf({0, 0, 0});
    cam->SetEnabled(false);  // no main camera: presses cannot be mapped into the world
    Input::PressFinger(at);
    Input::ReleaseFinger();
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(ColliderPressTest, FollowsTheCameraView) {
    Target("button", {10, 0, 0});
    cam->GetTransform().SetPosition({10, 0, -10});
    cam->SetOrthographicSize(2);
    // With the camera at x = 10 the screen centre maps to (10, 0) at any orthographic size. From
    // its old place the press would land at x = 0, outside the button's 9.5 to 10.5.
    Input::PressFinger({540, 960});  // the middle of the screen
    Frame();
    EXPECT_EQ(log, (Log{"button down"}));
}

}  // namespace
