/*
 * Checks rotations and transforms against values worked out by hand. The quaternion tests fix the
 * order of the Euler turns, the reading back of angles and the frame built by LookRotation, mostly
 * by turning a known axis and looking at where it lands. The transform tests then build small
 * parent chains and check that scale, rotation and position combine on the way to world space,
 * that setting a world position inverts this, and that activity depends on the ancestors.
 */
#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Compares with a tolerance because the sine and cosine of 90 degrees in float leave residues of
// about 1e-8 where the exact answer is 0.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Each case turns about two axes, so applying them in any other order than Z, then X, then Y
// lands the vector somewhere else.
TEST(QuaternionTest, EulerAnglesTurnAboutZThenXThenY) {
    struct Case {
        Vector3 euler, input, expected;
        const char* what;
    };
    // First row traced: Z by 90 takes (1, 0, 0) to (0, 1, 0), then X by 90 takes that to (0, 0,
    // 1). With X first the vector would not move, and Z would leave it at (0, 1, 0).
    const Case cases[] = {
        {{90, 0, 90}, Vector3::Right(), {0, 0, 1}, "Z before X"},
        {{0, 90, 90}, Vector3::Right(), {0, 1, 0}, "Z before Y"},
        {{90, 90, 0}, Vector3::Up(), {1, 0, 0}, "X before Y"},
        {{0, 0, 90}, Vector3::Right(), {0, 1, 0}, "Z alone turns x towards y"},
    };
    // Rows with X at exactly 90 sit in the lock, where several angle triples give one rotation, so
    // the read-back is judged by the turned vector and not by the angles.
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(q * c.input, c.expected, c.what);
        // Reading the angles back gives the same rotation.
        ExpectNear(Quaternion::Euler(q.EulerAngles()) * c.input, c.expected, c.what);
    }
}

// Close to the lock at X = +-90 degrees the Y and Z turns still read back apart.
TEST(QuaternionTest, EulerAnglesReadBackCloseToTheLock) {
    // Each X is within 90 degrees of zero (270.4 is -89.6), so the triple itself can be compared.
    // Angles are expected from 0 up to 360: 300 must not come back as -60.
    const Vector3 cases[] = {{89.5f, 30, 10}, {270.4f, 45, 300}, {88, 0, 20}, {45, 120, 200}};
    for (Vector3 e : cases) {
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        EXPECT_NEAR(back.x, e.x, 0.01f) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(back.y, e.y, 0.01f) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(back.z, e.z, 0.01f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(QuaternionTest, LookRotationPointsZForwardAndTheUpHintPicksTheRoll) {
    Quaternion q = Quaternion::LookRotation({1, 0, 0}, {0, 1, 0});
    ExpectNear(q * Vector3::Forward(), {1, 0, 0}, "forward");
    ExpectNear(q * Vector3::Up(), {0, 1, 0}, "up");

    // The forward direction is the same as above; only the roll about it differs.
    Quaternion rolled = Quaternion::LookRotation({1, 0, 0}, {0, 0, 1});
    ExpectNear(rolled * Vector3::Forward(), {1, 0, 0}, "rolled forward");
    ExpectNear(rolled * Vector3::Up(), {0, 0, 1}, "rolled up");

    // An up hint leaning along the forward direction still gives a square frame.
    Quaternion leaning = Quaternion::LookRotation({0, 0, -2}, {0, 1, -5});
    // The direction (0, 0, -2) is scaled to length 1. Taking the part along it out of the hint (0,
    // 1, -5) leaves (0, 1, 0), the up axis checked next.
    ExpectNear(leaning * Vector3::Forward(), {0, 0, -1}, "leaning forward");
    ExpectNear(leaning * Vector3::Up(), {0, 1, 0}, "leaning up");

    // A zero vector has no direction to look in, and normalising it would divide by zero; the
    // result is defined as no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, WorldValuesComposeThroughTheParentChainAndSetBackLocally) {
    auto& parent = SceneObject::Create("parent");
    Transform& p = parent.GetTransform();
    p.SetPosition({1, 2, 0});
    p.SetLocalEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 2, 2});
    auto& child = SceneObject::Create("child", &parent);
    Transform& c = child.GetTransform();
    c.SetLocalPosition({1, 0, 0});

    // Local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 to (0, 2, 0) and moved by the
    // parent's (1, 2, 0) to (1, 4, 0).
    ExpectNear(c.Position(), {1, 4, 0}, "child world position");
    ExpectNear(c.Right(), {0, 1, 0}, "child inherits the turn");
    ExpectNear(c.LossyScale(), {2, 2, 2}, "child inherits the scale");

    // The same steps undone in reverse: minus (1, 2, 0) gives (-2, 0, 0), turned back by 90 gives
    // (0, 2, 0), halved gives (0, 1, 0).
    c.SetPosition({-1, 2, 0});
    ExpectNear(c.LocalPosition(), {0, 1, 0}, "world position set back in parent space");
    ExpectNear(c.InverseTransformPoint(c.TransformPoint({3, 4, 5})), {3, 4, 5}, "round trip");

    // Moving the parent moves the child's world position with it.
    p.SetPosition({0, 0, 0});
    // The local (0, 1, 0) is kept: doubled and turned it is (-2, 0, 0), now measured from the
    // origin.
    ExpectNear(c.Position(), {-2, 0, 0}, "after the parent moved");
}

TEST_F(TransformTest, ActiveInHierarchyFollowsEveryAncestor) {
    auto& root = SceneObject::Create("root");
    auto& middle = SceneObject::Create("middle", &root);
    auto& leaf = SceneObject::Create("leaf", &middle);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    root.SetActive(false);
    EXPECT_TRUE(leaf.ActiveSelf());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // The inactive ancestor changes from the root to the one in between; a single one anywhere in
    // the chain is enough to keep the leaf inactive.
    middle.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    middle.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
}

}  // namespace
