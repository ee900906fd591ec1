#pragma once
// The stretchy rope between the dog and the hand. Its shape is the path the hand really
// travelled: the trail carried by the hand records it, and because the hand's body slides
// along the maze walls, the path bends around every corner the hand went past. After every
// frame the rope turns the trail into way points (free end first, anchor last), draws them
// (the dog's tiled body in find-item levels, the drawn path in maze-runner levels) and
// copies the shape into its edge collider. It only shortens when the hand's return removes
// way points, or when it is cleared.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

namespace engine {
class Camera;
class EdgeCollider2D;
class LineRenderer;
class SceneObject;
class ScreenLine;
class TrailRenderer;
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
    std::vector<engine::Vector3> wayPoints;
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

    // The live list (the hand edits it while returning).
    std::vector<engine::Vector3>& WayPoints() { return wayPoints; }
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
    // The screen line's width in world units at the rope's free end.
    float DrawnWidth(const engine::ScreenLine& l) const;
    void UpdateEdgeCollider();

    // The edge collider's first point, kept for when its point list is empty.
    engine::Vector2 edgeFirstPoint_;
};

}  // namespace ropemaze
