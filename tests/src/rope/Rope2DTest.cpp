// The rope rebuilt from the hand's trail: its way points, length and edge collider, its
// pieces, and the width of its screen line.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/ScreenLine.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "src/rope/Rope2D.h"
#include "src/rope/RopeBends.h"
#include "tests/src/rope/RopeTestSupport.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using ropemaze::Rope2D;

namespace {

class Rope2DTest : public rope_test::RopeTest {
protected:
    Rope2DTest() {
        auto& ropeObj = SceneObject::Create("rope");
        rope = &ropeObj.AddComponent<Rope2D>();
        auto& trailObj = SceneObject::Create("trail");
        trail = &trailObj.AddComponent<engine::TrailRenderer>();
        trail->endless = true;
        trail->minVertexDistance = 0.05f;
        anchor = &SceneObject::Create("anchor");
        rope->trail = trail;
        rope->PointAppendEnd = anchor;
    }

    // Records `points` in the trail, one per frame, oldest first; the trail's object stays on
    // the newest.
    void Record(const std::vector<Vector3>& points) {
        trail->Clear();
        for (const Vector3& p : points) {
            trail->GetTransform().SetPosition(p);
            Frame();
        }
        ASSERT_EQ(trail->PositionCount(), static_cast<int>(points.size()));
    }

    Rope2D* rope = nullptr;
    engine::TrailRenderer* trail = nullptr;
    SceneObject* anchor = nullptr;
};

TEST_F(Rope2DTest, FewTrailPointsGiveTheStraightRopeFromHandToAnchor) {
    Record({{1, 1, 0}, {2, 3, 0}});
    rope->Calculate(true);
    ASSERT_EQ(rope->WayPoints().size(), 2u);
    EXPECT_EQ(rope->WayPoints()[0], Vector3(2, 3, 0));
    EXPECT_EQ(rope->WayPoints()[1], Vector3(0, 0, 0));
    EXPECT_NEAR(rope->Length(), 3.6056f, 1e-4f);
}

TEST_F(Rope2DTest, TrailPointsRunNewestFirstToTheAnchorWithoutDuplicatingTheHand) {
    anchor->GetTransform().SetPosition({-1, 0, 0});
    Record({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}});
    rope->Calculate(true);
    const std::vector<Vector3> expected = {{2, 2, 0}, {2, 1, 0}, {2, 0, 0},
                                           {1, 0, 0}, {0, 0, 0}, {-1, 0, 0}};
    EXPECT_EQ(rope->WayPoints(), expected);
    EXPECT_FLOAT_EQ(rope->Length(), 5);

    // The hand ran ahead of the trail's last point: it leads the rope.
    trail->emitting = false;
    trail->GetTransform().SetPosition({2, 2.02f, 0});
    rope->Calculate(true);
    ASSERT_EQ(rope->WayPoints().size(), 7u);
    EXPECT_EQ(rope->WayPoints()[0], Vector3(2, 2.02f, 0));
}

TEST_F(Rope2DTest, PointsTheTrailDropsLeaveTheRopeStraightToTheAnchor) {
    trail->endless = false;
    trail->time = 0.25f;
    trail->Clear();
    auto walkTo = [&](float x) {
        trail->GetTransform().SetPosition({x, 0, 0});
        Frame(0.1f);
        rope->Calculate(true);
    };
    for (int i = 1; i <= 8; ++i) walkTo(static_cast<float>(i));
    // Recorded 0.1 s apart: only the last three are younger than 0.25 s.
    const std::vector<Vector3> kept = {{8, 0, 0}, {7, 0, 0}, {6, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(rope->WayPoints(), kept);
    walkTo(9);
    const std::vector<Vector3> later = {{9, 0, 0}, {8, 0, 0}, {7, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(rope->WayPoints(), later);
}

TEST_F(Rope2DTest, MazeRunnerRopeIsTheTrailAloneAndEmptyBelowThreePoints) {
    link.mode = ropemaze::GamePlayType::MazeRunner;
    Record({{0, 0, 0}, {1, 0, 0}});
    rope->Calculate(true);
    EXPECT_TRUE(rope->WayPoints().empty());
    EXPECT_EQ(rope->Length(), 0);

    Record({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}});
    rope->Calculate(true);
    const std::vector<Vector3> expected = {{1, 2, 0}, {1, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(rope->WayPoints(), expected);
    EXPECT_FLOAT_EQ(rope->Length(), 3);
}

TEST_F(Rope2DTest, FrozenRopeChangesOnlyThroughItsEdits) {
    anchor->GetTransform().SetPosition({-1, 0, 0});
    rope->EnableRender();  // the after-frame pass runs too
    // hand (2, 0), two older trail points, anchor (-1, 0)
    auto freeze = [&] {
        rope->SetUpdateLine(true);
        Record({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        rope->Calculate(true);
        rope->SetUpdateLine(false);
    };
    using Points = std::vector<Vector3>;
    struct Case {
        const char* what;
        std::function<void()> edit;
        Points expected;
    };
    const Case cases[] = {
        {"nothing", [] {}, {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}, {-1, 0, 0}}},
        {"pin the anchor end",
         [&] {
             rope->PinAnchorEnd({-1, -1, 0});
         },
         {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}, {-1, -1, 0}}},
        {"drop the hand's end", [&] { rope->DropHandEnd(); }, {{1, 0, 0}, {0, 0, 0}, {-1, 0, 0}}},
        {"extend the hand's end",
         [&] {
             rope->ExtendHandEnd({3, 0, 0});
         },
         {{3, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}, {-1, 0, 0}}},
        {"clear", [&] { rope->ClearWayPoints(); }, {}},
        {"pin and drop on an empty rope do nothing",
         [&] {
             rope->ClearWayPoints();
             rope->PinAnchorEnd({5, 5, 0});
             rope->DropHandEnd();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freeze();
        EXPECT_FALSE(trail->Owner().ActiveSelf());
        EXPECT_EQ(trail->PositionCount(), 0) << "switching recording clears the trail";
        c.edit();
        EXPECT_EQ(rope->WayPoints(), c.expected);
        rope->Calculate(false);
        rope->OnAfterFrame();
        EXPECT_EQ(rope->WayPoints(), c.expected) << "a frozen rope is not rebuilt";
    }
    // Recording again rebuilds from the trail: the edits leave nothing behind.
    rope->SetUpdateLine(true);
    trail->GetTransform().SetPosition({0.5f, 0, 0});
    rope->Calculate(false);
    const Points straight = {{0.5f, 0, 0}, {-1, 0, 0}};
    EXPECT_EQ(rope->WayPoints(), straight);
}

TEST_F(Rope2DTest, LastStretchTurnsAModelTowardsTheHand) {
    struct Case {
        const char* what;
        std::vector<Vector3> trailPoints;  // oldest first; the trail's object on the newest
        std::optional<Vector3> anchorEnd;
        std::optional<Vector3> expected;
    };
    const Case cases[] = {
        {"a straight rope points from the anchor", {{1, 1, 0}, {2, 3, 0}}, {}, Vector3{2, 3, 0}},
        {"a straight rope points from the anchor end standing in for the anchor",
         {{1, 1, 0}, {2, 3, 0}},
         Vector3{2, 0, 0},
         Vector3{0, 3, 0}},
        {"a longer rope points along its last recorded stretch",
         {{2, 0, 0}, {2, 1, 0}, {2, 2, 0}},
         Vector3{9, 9, 0},
         Vector3{0, 1, 0}},
        {"a hand on the anchor gives no direction", {{0, 0, 0}}, {}, std::nullopt},
    };
    auto& model = SceneObject::Create("model").GetTransform();
    const engine::Quaternion untouched = engine::Quaternion::Euler(0, 90, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record(c.trailPoints);
        rope->Calculate(true);
        const std::vector<Vector3> before = rope->WayPoints();
        const std::optional<Vector3> got = rope->HandEndDirection(c.anchorEnd);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        model.SetRotation(untouched);
        rope->TurnAlongHandEnd(model, c.anchorEnd);
        EXPECT_EQ(rope->WayPoints(), before) << "reading the rope changes nothing";
        if (!c.expected) {
            EXPECT_EQ(model.Rotation(), untouched);
            continue;
        }
        EXPECT_EQ(*got, *c.expected);
        const Vector3 facing = model.Rotation() * Vector3{0, 0, 1};
        const Vector3 wanted = c.expected->Normalized();
        EXPECT_NEAR(facing.x, wanted.x, 1e-5f);
        EXPECT_NEAR(facing.y, wanted.y, 1e-5f);
    }
    link.mode = ropemaze::GamePlayType::MazeRunner;
    Record({{0, 0, 0}, {1, 0, 0}});
    rope->Calculate(true);
    EXPECT_FALSE(rope->HandEndDirection(Vector3{1, 1, 0})) << "an empty rope has no stretch";
}

// Pushed against a wall by a finger beyond it, the hand bounced back a hair behind its newest
// recorded point (too close to it to be recorded): the head still faces the way it went, not
// back into its own body.
TEST_F(Rope2DTest, AHandBouncedBackAHairStillLooksTheWayItWent) {
    Record({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    trail->GetTransform().SetPosition({1.98f, 0, 0});
    rope->Calculate(true);
    ASSERT_EQ(rope->WayPoints().front(), (Vector3{1.98f, 0, 0}));
    const std::optional<Vector3> along = rope->HandEndDirection(Vector3{9, 9, 0});
    ASSERT_TRUE(along);
    EXPECT_GT(along->x, 0.5f);
    EXPECT_NEAR(along->y, 0, 1e-6f);
}

TEST_F(Rope2DTest, EdgeColliderWalksTheRopeFromItsFirstPoint) {
    auto& colliderObj = SceneObject::Create("collider", &rope->Owner());
    auto& edge = colliderObj.AddComponent<engine::EdgeCollider2D>();
    edge.SetPoints(std::vector<Vector2>{{0, 0}, {0.5f, 0}});
    rope->edgeCollider2D = &edge;
    // The runner's rope is the trail alone: way points (0,0), (1,0), (1,1), hand first.
    link.mode = ropemaze::GamePlayType::MazeRunner;
    Record({{1, 1, 0}, {1, 0, 0}, {0, 0, 0}});
    rope->Calculate(true);
    const std::vector<Vector2> expected = {{0, 0}, {0, -1}, {-1, -1}};
    EXPECT_EQ(edge.Points(), expected);

    // An empty rope empties the collider; its first point is kept for the next rope.
    edge.SetPoints(std::vector<Vector2>{{2, 5}, {3, 5}});
    Record({{0, 0, 0}});
    rope->Calculate(true);
    EXPECT_TRUE(edge.Points().empty());
    Record({{3, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    rope->Calculate(true);
    const std::vector<Vector2> again = {{2, 5}, {1, 5}, {1, 6}};
    EXPECT_EQ(edge.Points(), again);
}

TEST_F(Rope2DTest, PiecesAreDestroyedFromTheGivenIndexAndChildZeroSurvives) {
    struct Case {
        int removeFrom;  // -1: ClearPiece
        std::vector<bool> survives;
    };
    const Case cases[] = {
        {1, {true, true, true, true}},     {0, {true, true, true, true}},
        {2, {true, true, false, false}},   {3, {true, true, true, false}},
        {-1, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removeFrom);
        auto& obj = SceneObject::Create("pieces");
        auto& pieces = obj.AddComponent<Rope2D>();
        std::vector<engine::Ref<SceneObject>> children;
        for (int i = 0; i < 4; ++i) children.emplace_back(&SceneObject::Create("piece", &obj));
        if (c.removeFrom < 0)
            pieces.ClearPiece();
        else
            pieces.RemovePiece(c.removeFrom);
        EXPECT_EQ(pieces.PieceCout(), 4) << "destruction waits for the end of the frame";
        Frame();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<bool>(children[i]), c.survives[i]) << i;
    }
}

TEST_F(Rope2DTest, ScreenLineWidthFollowsTheScreenUntilATextureSwitch) {
    engine::Screen::SetSize(720, 1280);
    rope->capLineWidth = 20;
    rope->CreateLine("line");
    ASSERT_TRUE(rope->line);
    EXPECT_NEAR(rope->aspectRatio, 0.6667f, 1e-4f);
    EXPECT_NEAR(rope->line->LineWidth(), 13.333f, 1e-3f);
    EXPECT_EQ(rope->line->TextureScale(), 1);
    EXPECT_EQ(rope->line->DrawDepth(), 2);
    rope->UpdateTextureDefaut();
    EXPECT_FLOAT_EQ(rope->line->LineWidth(), 20);
    engine::Screen::ResetSize();
}

TEST_F(Rope2DTest, DrawnRopeFollowsTheHandUntilHidden) {
    rope->CreateLine("line");
    rope->EnableRender();
    rope->SetUpdateLine(true);
    rope->distanceRope = 0.25f;
    Record({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // The after-frame pass drew the latest rope: anchor, two older points, hand (the line
    // runs from the anchor, so that only its hand's end changes as the rope grows).
    ASSERT_EQ(rope->line->Points().size(), 4u);
    EXPECT_EQ(rope->line->Points().back(), Vector3(1, 1, 0));
    EXPECT_TRUE(rope->line->TextureFromLast()) << "the fur still runs from the hand";
    EXPECT_LT(rope->line->TextureOffset(), 0) << "the body crawls along the rope";
    rope->HideRender();
    trail->GetTransform().SetPosition({3, 1, 0});
    Frame();
    EXPECT_EQ(rope->line->Points().back(), Vector3(1, 1, 0))
        << "a hidden rope is no longer redrawn";
}

TEST_F(Rope2DTest, ItsDrawingIsRedoneOnlyWhereTheRopeChanged) {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.GetTransform().SetPosition({0, 0, -10});
    camObj.AddComponent<engine::Camera>().SetOrthographicSize(5);
    std::vector<uint8_t> fur(16 * 8 * 4, 200);
    auto tile = engine::Texture::FromPixels(16, 8, fur);
    rope->lineTexture = engine::AssetRef<engine::Texture>(tile.get());
    anchor->GetTransform().SetPosition({-0.3f, -0.15f, 0});
    rope->CreateLine("line");
    rope->EnableRender();
    rope->SetUpdateLine(true);
    std::vector<Vector3> path;
    for (int i = 0; i < 40; ++i)
        path.push_back({0.1f * static_cast<float>(i % 20), 0.5f * static_cast<float>(i / 20), 0});
    Record(path);
    const engine::PolylineMesh& mesh = rope->line->Mesh();
    const auto drawn = [&] { return rope->line->Points().size(); };
    // Where the drawn line should be: the whole rope rounded afresh, read from the anchor.
    const auto expectFreshDrawing = [&](const char* when) {
        std::vector<Vector3> whole;
        // The body's half width in world units: 10 units of height on the screen.
        const float pixelsPerUnit = static_cast<float>(engine::Screen::Height()) / 10;
        ropemaze::RoundBends(rope->WayPoints(), 0.5f * rope->line->LineWidth() / pixelsPerUnit,
                             whole);
        ASSERT_EQ(whole.size(), drawn()) << when;
        for (size_t i = 0; i < whole.size(); ++i)
            EXPECT_LE((whole[whole.size() - 1 - i] - rope->line->Points()[i]).Magnitude(), 1e-4f)
                << when << ", point " << i;
    };
    Frame();
    EXPECT_EQ(mesh.RebuiltPoints(), 0u) << "held still: nothing redone";
    // The hand moves less than the trail's spacing: only its end of the drawing is redone.
    trail->GetTransform().SetPosition(path.back() + Vector3{0.02f, 0.01f, 0});
    Frame();
    EXPECT_LE(mesh.RebuiltPoints(), 5u);
    expectFreshDrawing("moved at the hand");
    // The collar the rope is tied to bobs, frame after frame: only the anchor's end is redone
    // (the first bob places the mesh's split).
    for (int bob = 0; bob < 4; ++bob) {
        anchor->GetTransform().SetPosition({-0.3f, bob % 2 ? -0.13f : -0.17f, 0});
        Frame();
        if (bob > 0) {
            EXPECT_LE(mesh.RebuiltPoints(), 12u) << bob;
        }
        expectFreshDrawing("bobbing at the anchor");
    }
    // Frozen for the return: points dropped at the hand keep the rest, and pinning the
    // anchor's end redoes only that end.
    rope->SetUpdateLine(false);
    for (int i = 0; i < 5; ++i) rope->DropHandEnd();
    Frame();
    EXPECT_LE(mesh.RebuiltPoints(), 5u);
    expectFreshDrawing("shortened at the hand");
    rope->PinAnchorEnd({-0.3f, -0.16f, 0});
    Frame();
    EXPECT_LE(mesh.RebuiltPoints(), 12u);
    expectFreshDrawing("pinned at the anchor");
}

}  // namespace
