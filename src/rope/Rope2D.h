#pragma once
// The stretchy rope between the dog and the hand. Its shape is the path the hand really
// travelled: the trail carried by the hand records it, and because the hand's body slides
// along the maze walls, the path bends around every corner the hand went past. After every
// frame the rope turns the trail into way points (free end first, anchor last), draws them
// (the dog's tiled body in find-item levels, the drawn path in maze-runner levels) and
// copies the shape into its edge collider. It only shortens when the hand's return removes
// way points, or when it is cleared.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture.h"
#include "src/rope/RopeBends.h"

namespace engine {
class Camera;
class EdgeCollider2D;
class LineRenderer;
class SceneObject;
class ScreenLine;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace ropemaze {

class Collision2DComponent;
class HandDrag;

enum class RopeRenderType : int32_t {
    ScreenLine = 0,  // textured polyline in screen pixels over the game camera
    WorldLine = 1,   // the world-space line component
};

class Rope2D : public engine::Component {
    ENGINE_TYPE(Rope2D)
public:
    RopeRenderType renderType = RopeRenderType::ScreenLine;
    // Width of the screen line in pixels, for a 1080-pixel-wide screen.
    float capLineWidth = 20;
    engine::Ref<engine::ScreenLine> line;  // made by CreateLine
    engine::Ref<engine::LineRenderer> worldLineComponent;
    engine::AssetRef<engine::Texture> lineTexture;
    engine::AssetRef<engine::Texture> lineTexturePullBackTarget;
    engine::Color lineColor = engine::Color::White();
    engine::Color col_mazeRunLine{0, 1, 0, 1};
    engine::Ref<engine::TrailRenderer> trail;  // its object moves with the hand
    // Taken off the screen line's texture offset every drawn frame (the body crawls).
    float distanceRope = 0;
    int32_t sortingOrder = 3;  // of the screen-line canvas
    engine::Ref<engine::EdgeCollider2D> edgeCollider2D;
    engine::Ref<engine::SceneObject> PointAppendEnd;  // the anchor on the dog
    engine::Ref<HandDrag> handDrag;
    std::vector<engine::Vector2> edgePointDraw = std::vector<engine::Vector2>(10);
    float aspectRatio = 1;  // screen width / 1080
    float capLineWidthDefaut = 20;
    bool rending = false;  // rebuilt and drawn after every frame
    engine::Color lineColorCurrent = engine::Color::White();
    bool updatingTrail = false;  // recording; clear: the way points are frozen

    // --- read from content, used by nothing ----------------------------------------------
    // Carried by the rope's content format and kept so that existing templates load; no
    // operation reads them. `collision` is filled in by Init (the first contact relay among
    // the rope's children) and then left alone.
    engine::Ref<Collision2DComponent> collision;
    float capLineWidthPullBack = 15;
    bool _oneFrame = false;
    float RefineDistance = 0.1f;

    void Fields(engine::FieldVisitor& v) override;

    void Init(HandDrag* owner);
    void CreateLine(std::string name);
    void SetCameraCanvasLine(engine::Camera* cam);
    void EnableRender() { rending = true; }
    void HideRender();
    void SetUpdateLine(bool isUpdate);
    // Rebuilds the way points from the trail and the edge collider from the way points;
    // does nothing while frozen unless forced.
    void Calculate(bool force);

    // The rope's polyline, free end (the hand) first, anchor last. Only the rope changes it:
    // Calculate rebuilds it while recording; while frozen, the edits below shape it.
    const std::vector<engine::Vector3>& WayPoints() const { return wayPoints; }
    // The last way point becomes `at` (nothing on an empty rope). A rope frozen for the hand's
    // return is pinned where the return ends, the anchor's place at level start.
    void PinAnchorEnd(engine::Vector3 at);
    // Drops the way point at the hand's end (nothing on an empty rope): the frozen rope
    // shortens as the returning hand passes its points.
    void DropHandEnd();
    // Adds `at` before the hand's end: the maze-runner's goal, where the drawn path ends.
    void ExtendHandEnd(engine::Vector3 at);
    // Forgets the way points (a discarded maze-runner path).
    void ClearWayPoints();
    // The rope's last stretch, pointing to the hand: way point 0 minus the first way point
    // at least kTurnLookBack from it (or the rope's last), with `anchorEnd`, when given,
    // standing in for the last way point. None for fewer than two points or a stretch of
    // length zero.
    static constexpr float kTurnLookBack = 0.2f;  // world units
    std::optional<engine::Vector3> HandEndDirection(
        std::optional<engine::Vector3> anchorEnd = std::nullopt) const;
    // Turns `model` to look along the rope's last stretch, up hint +y; a rope that gives no
    // direction leaves it as it is.
    void TurnAlongHandEnd(engine::Transform& model,
                          std::optional<engine::Vector3> anchorEnd = std::nullopt) const;
    float Length() const;
    int32_t PieceCout() const;
    void ClearPiece();
    void RemovePiece(int32_t index);
    void UpdateLineCollor(engine::Color collorUpdate) { lineColorCurrent = collorUpdate; }
    void DefautLineCollor() { lineColorCurrent = lineColor; }
    void UpdateTexturePullBackTarget();
    void UpdateTextureDefaut();

    void OnAfterFrame() override;

private:
    void Draw();
    // The screen line's width in world units.
    float DrawnWidth(const engine::ScreenLine& l) const;
    void UpdateEdgeCollider();

    // What a Calculate built the way points from, so the next one can tell how many at the
    // anchor end it left as they were: the trail only grows at the hand, so while nothing
    // was removed from it and the anchor stayed, its older points are unchanged.
    struct TrailCopy {
        bool valid = false;  // the way points are this copy, not edited since
        int trailCount = 0;
        uint32_t trailRemovals = 0;
        bool anchored = false;
        engine::Vector3 anchorAt;
    };
    // Something other than a Calculate changed the way points; counted from the anchor, the
    // first `kept` of them stay as they were but for the first `changedAtAnchor`.
    void Edited(size_t kept, size_t changedAtAnchor = 0);

    // Free end first, anchor last (see WayPoints). Read and written under the content name
    // "wayPoints".
    std::vector<engine::Vector3> wayPoints;
    // Way points counted from the anchor that are unchanged since the last drawing,
    // [changedAtAnchor_, unchangedAtAnchor_): the drawing is redone only outside them, so a
    // long rope moved at the hand, or at the collar, costs its ends, not its length.
    size_t changedAtAnchor_ = 0;
    size_t unchangedAtAnchor_ = 0;
    TrailCopy copied_;
    RoundedRope rounded_;  // the drawn line, anchor first
    // The edge collider's first point, kept for when its point list is empty.
    engine::Vector2 edgeFirstPoint_;
};

}  // namespace ropemaze
