// The hand template the game scene nests: every part the hand, the rope and the level loader
// reach for is wired, and presses on the hand reach it even over a coin made later.

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "src/rope/Collision2DComponent.h"
#include "src/rope/HandDrag.h"
#include "src/rope/Rope2D.h"
#include "tests/src/rope/RopeTestSupport.h"

using engine::SceneObject;
using ropemaze::HandDrag;

namespace {

// Both tests make the hand from the template itself and search its children for the HandDrag, so
// they check the wiring as it is stored in the template.
class HandTemplateTest : public rope_test::RopeTest {};

TEST_F(HandTemplateTest, EveryPartIsWired) {
    auto* tpl = engine::Resources::Load<engine::Template>("Hand");
    ASSERT_NE(tpl, nullptr);
    SceneObject* rig = engine::Instantiate(*tpl);
    ASSERT_NE(rig, nullptr);
    HandDrag* hand = rig->GetComponentInChildren<HandDrag>();
    ASSERT_NE(hand, nullptr);
    // Parts that are used further down are asserted, which ends the test before an empty reference
    // is followed; the others are only expected, so one run reports all that are unset.
    ASSERT_TRUE(hand->rope2D);
    EXPECT_TRUE(hand->rig);
    EXPECT_TRUE(hand->colliderMove);
    EXPECT_TRUE(hand->colider2d);
    EXPECT_TRUE(hand->tr_HandModel);
    EXPECT_TRUE(hand->srHand);
    EXPECT_TRUE(hand->DogMouthParentDefault);
    ASSERT_TRUE(hand->go_MazeRunner);
    EXPECT_FALSE(hand->go_MazeRunner->ActiveSelf()) << "the runner carrier shows only in runs";
    EXPECT_FALSE(hand->go_MazeRunner->IsDescendantOf(hand->Owner()))
        << "the runner must not jump when the hand does";

    ropemaze::Rope2D& rope = *hand->rope2D;
    ASSERT_TRUE(rope.trail);
    EXPECT_TRUE(rope.trail->Owner().IsDescendantOf(hand->Owner()))
        << "the trail moves with the hand";
    ASSERT_TRUE(rope.edgeCollider2D);
    // The collider's object must stay outside the hand: as a child it would be carried along with
    // every move, and the rope's shape with it.
    EXPECT_FALSE(rope.edgeCollider2D->Owner().IsDescendantOf(hand->Owner()));
    EXPECT_EQ(rope.PieceCout(), 1) << "only the collider piece, which clearing keeps";
    EXPECT_FLOAT_EQ(hand->colliderMove->Radius(), 0.1f);
    EXPECT_EQ(hand->rig->BodyType(), engine::RigidbodyType2D::Kinematic);
}

TEST_F(HandTemplateTest, PressOnTheHandOverACoinReachesTheHand) {
    auto& camObj = SceneObject::Create("camera");
    // The camera stands back along z and looks at the hand's plane. It is needed to turn the
    // hand's world position into the screen point where the finger goes down.
    camObj.GetTransform().SetPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(5);
    SceneObject* rig = engine::Instantiate(*engine::Resources::Load<engine::Template>("Hand"));
    HandDrag* hand = rig->GetComponentInChildren<HandDrag>();
    // A coin made after the hand, right under it.
    auto& coin = SceneObject::Create("coin");
    coin.AddComponent<engine::CircleCollider2D>().SetTrigger(true);

    Frame();
    engine::Vector3 screen = cam.WorldToScreenPoint(hand->GetTransform().Position());
    // The finger goes through the input and the camera instead of a direct call to OnPointerDown,
    // so the choice between hand and coin is part of the test. Its effect is read only after a
    // frame has run.
    engine::Input::PressFinger({screen.x, screen.y});
    Frame();
    // Exactly 1: the press was not taken by the coin, nor counted twice by the hand.
    EXPECT_EQ(hand->TouchCount, 1);
    EXPECT_TRUE(hand->EnableMove);
    engine::Input::ReleaseFinger();
    Frame();
    EXPECT_EQ(hand->TouchCount, 0);
    EXPECT_FALSE(hand->EnableMove);
}

}  // namespace
