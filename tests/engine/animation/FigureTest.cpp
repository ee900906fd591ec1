/*
 * Checks how a figure turns keyed animations into a pose, and the pose into world positions. Most
 * tests build a figure from one shared test rig, play an animation, step it by exact times with
 * Advance or engine frames, and compare part values worked out by hand from the rig's keys. Others
 * cover the layers on top: blending between animations, several tracks at once, parent chains,
 * canvas scaling and objects attached to a part. Changing the keys of the test rig therefore
 * breaks the numbers here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Figure.h"
#include "engine/animation/FigureAttachment.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

class FigureTest : public testing_support::EngineTest {
protected:
    FigureTest() { RegisterAnimationTypes(); }

    // Tests that pass no start animation either call Play themselves or look at the rig's setup
    // pose.
    Figure& MakeFigure(std::string start = "") {
        auto& o = SceneObject::Create("dog");
        o.SetActive(false);  // fields first, then creation, as a template copy would
        auto& f = o.AddComponent<Figure>();
        f.data = Resources::Load<FigureData>("UI/Engine/TestFigure");
        f.animation = std::move(start);
        o.SetActive(true);
        return f;
    }
    // Index of the head in the rig's part list, which Pose and PartToWorld use; its parent, the
    // body, is 0 and the tail is 2.
    static int Head() { return 1; }
};

TEST_F(FigureTest, RigAndAnimationsLoadFromTheCatalogue) {
    const FigureData* d = Resources::Load<FigureData>("UI/Engine/TestFigure");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->parts.size(), 3u);
    EXPECT_EQ(d->parts[1].parent, "body");
    ASSERT_NE(d->FindAnimation("win_loop"), nullptr);
    EXPECT_EQ(d->FindAnimation("win_loop")->tracks[1].keys[0].sprite, "UI/Engine/part_head_happy");
    EXPECT_EQ(d->FindAnimation("missing"), nullptr);
}

// The idle head turn rises from 0 to 10 degrees over 0.5 s and is back at 0 after 1 s, hence 5
// degrees at 0.25 s.
TEST_F(FigureTest, LoopingAnimationInterpolatesKeysAndWraps) {
    Figure& f = MakeFigure("idle");
    EXPECT_EQ(f.CurrentAnimation(), "idle");
    EXPECT_FLOAT_EQ(f.Pose()[Head()].rotation, 0);
    f.Advance(0.25f);
    EXPECT_NEAR(f.Pose()[Head()].rotation, 5, 1e-4f);
    f.Advance(0.25f);
    EXPECT_NEAR(f.Pose()[Head()].rotation, 10, 1e-4f);
    f.Advance(0.75f);  // 1.25 s: a quarter into the second pass
    EXPECT_NEAR(f.Pose()[Head()].rotation, 5, 1e-4f);
    EXPECT_FALSE(f.IsComplete());
    // The engine's frames drive it too.
    Frames(15, 1.0f / 60);
    // 1.25 s plus 15 frames of 1/60 s is 1.5 s, and TrackTime gives the time wrapped into the 1 s
    // loop.
    EXPECT_NEAR(f.TrackTime(), 0.5f, 1e-3f);
}

TEST_F(FigureTest, PropertiesApplyRelativeToTheSetupPose) {
    Figure& f = MakeFigure();
    ASSERT_TRUE(f.Play("run"));
    f.Advance(0.1f);  // step keys hold until the next key
    EXPECT_EQ(f.Pose()[0].position, Vector2(0, 0.5f));
    f.Advance(0.15f);
    // The key adds 0.2 to the body's setup height of 0.5; taken as an absolute value it would give
    // 0.2.
    EXPECT_NEAR(f.Pose()[0].position.y, 0.7f, 1e-5f);

    ASSERT_TRUE(f.Play("win_loop", false));
    f.Advance(0.25f);
    EXPECT_NEAR(f.Pose()[Head()].scale.x, 1.25f, 1e-5f);  // one value: uniform at the first key
    EXPECT_NEAR(f.Pose()[Head()].scale.y, 1.5f, 1e-5f);
    EXPECT_EQ(f.Pose()[Head()].sprite, "UI/Engine/part_head_happy");
    EXPECT_EQ(f.Pose()[0].position, Vector2(0, 0.5f)) << "a new animation starts from setup";
    // 1.25 s in total runs past the last key. With looping off the track completes and the scale
    // stays at 2 instead of wrapping.
    f.Advance(1);
    EXPECT_TRUE(f.IsComplete());
    EXPECT_NEAR(f.Pose()[Head()].scale.y, 2, 1e-5f) << "holds its last pose";
}

TEST_F(FigureTest, UnknownAnimationWarnsAndKeepsWhatWasPlaying) {
    Figure& f = MakeFigure("idle");
    LogCapture log;
    EXPECT_FALSE(f.Play("dance"));
    EXPECT_EQ(f.CurrentAnimation(), "idle");
    EXPECT_TRUE(log.Contains("dance"));
}

TEST_F(FigureTest, MixingBlendsFromThePreviousPose) {
    Figure& f = MakeFigure("idle");
    f.Advance(0.5f);  // head at 10 degrees
    // The last argument is the mix time in seconds. The new animation starts with no weight, so
    // the pose does not jump at the moment of the call.
    f.Play("lose_loop", true, 0, 0.2f);
    EXPECT_NEAR(f.Pose()[Head()].rotation, 10, 1e-4f);
    f.Advance(0.1f);  // half mixed: idle has moved on to 8 degrees, lose has 0
    // 8 * 0.5 + 0 * 0.5 = 4. The old animation keeps running during the mix; frozen at 10 degrees
    // it would give 5.
    EXPECT_NEAR(f.Pose()[Head()].rotation, 4, 1e-3f);
    f.Advance(0.1f);
    EXPECT_NEAR(f.Pose()[Head()].rotation, 0, 1e-4f);
}

TEST_F(FigureTest, PartsAreChainedThroughTheirParentsAndTheObject) {
    Figure& f = MakeFigure();
    f.GetTransform().SetPosition({10, 0, 0});
    f.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // head: (0, 1) in body, body at (0, 0.5); turned a quarter, +y becomes -x.
    Vector3 head = f.PartToWorld(Head()).MultiplyPoint({});
    // The head is 1 + 0.5 = 1.5 units up the chain, which the quarter turn makes 1.5 to the left
    // of x = 10.
    EXPECT_NEAR(head.x, 10 - 1.5f, 1e-5f);
    EXPECT_NEAR(head.y, 0, 1e-5f);
    // Draw order follows `order`: tail (0), body (1), head (2).
    EXPECT_EQ(f.DrawOrder(), (std::vector<size_t>{2, 0, 1}));

    // Inside a canvas a figure unit is uiUnitPixels reference pixels.
    auto& canvasObject = SceneObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    f.Owner().SetParent(&canvasObject, false);
    // Clearing the earlier position and turn leaves only the canvas placement: the origin at (540,
    // 960), with 1.5 units up at 100 pixels each.
    f.GetTransform().SetLocalPosition({});
    f.GetTransform().SetLocalRotation(Quaternion::Identity());
    head = f.PartToWorld(Head()).MultiplyPoint({});
    EXPECT_NEAR(head.x, 540, 1e-3f);
    EXPECT_NEAR(head.y, 960 + 150, 1e-3f);
}

}  // namespace

namespace {

// The two animations key different parts, so each track's effect can be read on its own.
TEST_F(FigureTest, HigherTracksApplyOverTheBase) {
    Figure& f = MakeFigure("run");
    ASSERT_TRUE(f.Play("idle", true, 1));
    f.Advance(0.25f);
    EXPECT_NEAR(f.Pose()[0].position.y, 0.7f, 1e-5f) << "track 0 still moves the body";
    EXPECT_NEAR(f.Pose()[Head()].rotation, 5, 1e-4f) << "track 1 turns the head";
    EXPECT_EQ(f.CurrentAnimation(1), "idle");
    f.Stop(1);
    // Stopping a track shows in the pose at once, with no Advance in between.
    EXPECT_NEAR(f.Pose()[Head()].rotation, 0, 1e-4f);
    EXPECT_EQ(f.CurrentAnimation(1), "");
}

TEST_F(FigureTest, AttachmentFollowsItsPartThroughTheAnimation) {
    Figure& f = MakeFigure("idle");
    f.GetTransform().SetPosition({2, 0, 0});
    auto& mouth = SceneObject::Create("mouth", &f.Owner());
    auto& a = mouth.AddComponent<FigureAttachment>();
    a.part = "head";
    a.offset = {0.4f, 0};
    Frames(30, 1.0f / 60);  // half a second: the head has turned 10 degrees
    const float rad = 10 * 3.14159265f / 180;
    Vector3 p = mouth.GetTransform().Position();
    // The offset lies in the head's own space and turns with it: 0.4 along x becomes about (0.394,
    // 0.069), added to the head's position (2, 1.5).
    EXPECT_NEAR(p.x, 2 + 0.4f * std::cos(rad), 1e-3f);
    EXPECT_NEAR(p.y, 1.5f + 0.4f * std::sin(rad), 1e-3f);
    EXPECT_NEAR(mouth.GetTransform().EulerAngles().z, 10, 0.05f);

    f.GetTransform().SetLocalScale({-1, 1, 1});  // mirrored: the mouth is on the other side
    // The attachment is read after another frame, so that it has followed the new scale.
    Frame(1.0f / 60);
    EXPECT_LT(mouth.GetTransform().Position().x, 2);
}

}  // namespace
