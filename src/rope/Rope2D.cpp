#include "src/rope/Rope2D.h"

#include <algorithm>
#include <cstring>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Color32.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ScreenLine.h"
#include "engine/render/ScreenLineCanvas.h"
#include "engine/render/TrailRenderer.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/rope/Collision2DComponent.h"
#include "src/rope/HandDrag.h"
#include "src/rope/RopeGameLink.h"

namespace ropemaze {

using engine::Vector2;
using engine::Vector3;

namespace {
// Two positions closer than this count as the same point.
constexpr float kSamePointSq = 1e-5f * 1e-5f;
constexpr float kReferenceScreenWidth = 1080;
}  // namespace

void Rope2D::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("renderType", renderType);
    v("capLineWidth", capLineWidth);
    v("line", line);
    v("worldLineComponent", worldLineComponent);
    v("lineTexture", lineTexture);
    v("lineTexturePullBackTarget", lineTexturePullBackTarget);
    v("lineColor", lineColor);
    v("col_mazeRunLine", col_mazeRunLine);
    v("trail", trail);
    v("distanceRope", distanceRope);
    v("sortingOrder", sortingOrder);
    v("edgeCollider2D", edgeCollider2D);
    v("PointAppendEnd", PointAppendEnd);
    v("handDrag", handDrag);
    v("collision", collision);
    v("edgePointDraw", edgePointDraw);
    v("aspectRatio", aspectRatio);
    v("capLineWidthDefaut", capLineWidthDefaut);
    v("capLineWidthPullBack", capLineWidthPullBack);
    v("rending", rending);
    v("wayPoints", wayPoints);
    Edited(0);
    v("_oneFrame", _oneFrame);
    v("lineColorCurrent", lineColorCurrent);
    v("updatingTrail", updatingTrail);
    v("RefineDistance", RefineDistance);
}

void Rope2D::Init(HandDrag* owner) {
    handDrag = owner;
    collision = nullptr;
    for (size_t i = 0; i < Owner().ChildCount() && !collision; ++i)
        collision = Owner().Child(i).GetComponentInChildren<Collision2DComponent>(true);
}

void Rope2D::CreateLine(std::string name) {
    aspectRatio = static_cast<float>(engine::Screen::Width()) / kReferenceScreenWidth;
    capLineWidthDefaut = capLineWidth;
    RopeGameLink& game = RopeGameLink::Current();
    if (renderType == RopeRenderType::WorldLine) {
        if (engine::LineRenderer* world = worldLineComponent.Get()) {
            if (game.IsMazeRunner()) {
                world->color = col_mazeRunLine;
            } else if (CollectionItemConfig* dog = game.currentDogConfig()) {
                world->widthMultiplier = dog->dogTileWidth;
                world->useWorldSpace = true;
                world->texture = dog->tex_DogTile;
            }
            world->sortingOrder = 10;
        }
    } else {
        engine::ScreenLine& made = engine::ScreenLine::Create(
            std::move(name), {}, lineTexture.Get(), capLineWidth * aspectRatio);
        made.SetTextureScale(1);
        made.SetDrawDepth(2);
        // The body, or the drawn path, reads as one piece where it runs over itself, and
        // ends round at the collar and under the head.
        made.SetDrawnAsOneBody(true);
        made.SetRoundEnds(true);
        // Drawn large (the whole screen is 1080 pixels wide), its edges would step.
        made.SetSmoothEdges(true);
        // Its points come anchor first (see Draw); the fur runs from the hand.
        made.SetTextureFromLast(true);
        lineColorCurrent = lineColor;
        made.Draw();
        line = &made;
    }
    Calculate(true);
}

void Rope2D::SetCameraCanvasLine(engine::Camera* cam) {
    if (!cam) cam = engine::Camera::Main();
    engine::ScreenLineCanvas& canvas = engine::ScreenLineCanvas::Get();
    canvas.SetCamera(cam);
    canvas.SetSortingOrder(sortingOrder);
}

void Rope2D::HideRender() {
    rending = false;
    if (engine::LineRenderer* world = worldLineComponent.Get()) world->SetPositionCount(0);
}

void Rope2D::SetUpdateLine(bool isUpdate) {
    updatingTrail = isUpdate;
    if (engine::TrailRenderer* t = trail.Get()) {
        t->Owner().SetActive(isUpdate);
        t->Clear();
    }
}

void Rope2D::Calculate(bool force) {
    if (!force && !updatingTrail) return;
    const bool findItem = RopeGameLink::Current().IsFindItem();
    engine::TrailRenderer* t = trail.Get();
    engine::SceneObject* anchor = PointAppendEnd.Get();
    // The free end: the trail's object moves with the hand.
    Vector3 freeEnd =
        t ? t->GetTransform().Position()
          : (handDrag ? handDrag->GetTransform().Position() : GetTransform().Position());

    wayPoints.clear();
    TrailCopy copy;
    if (t && t->PositionCount() > 2) {
        // Newest first; the hand's own position leads when the trail has not caught up
        // with it (it records only after the hand moved far enough).
        Vector3 newest = t->GetPosition(t->PositionCount() - 1);
        if (findItem && (freeEnd - newest).SqrMagnitude() >= kSamePointSq)
            wayPoints.push_back(freeEnd);
        t->AppendPositionsNewestFirst(wayPoints);
        copy = {true, t->PositionCount(), t->RemovalCount(), findItem && anchor, {}};
        if (copy.anchored) {
            copy.anchorAt = anchor->GetTransform().Position();
            wayPoints.push_back(copy.anchorAt);
        }
    }
    if (wayPoints.size() <= 1 && findItem) {
        copy.valid = false;
        wayPoints.clear();
        wayPoints.push_back(freeEnd);
        if (anchor) wayPoints.push_back(anchor->GetTransform().Position());
    }
    // The trail's older points, and the anchor unless it moved (the collar it is tied to
    // bobs with the dog), when the last copy had them.
    const bool grown = copy.valid && copied_.valid && copy.anchored == copied_.anchored &&
                       copy.trailRemovals == copied_.trailRemovals &&
                       copy.trailCount >= copied_.trailCount;
    const size_t kept =
        grown ? static_cast<size_t>(copied_.trailCount) + (copy.anchored ? 1 : 0) : 0;
    unchangedAtAnchor_ = std::min(unchangedAtAnchor_, kept);
    if (grown && copy.anchored && copy.anchorAt != copied_.anchorAt)
        changedAtAnchor_ = std::max<size_t>(changedAtAnchor_, 1);
    copied_ = copy;
    UpdateEdgeCollider();
}

void Rope2D::Edited(size_t kept, size_t changedAtAnchor) {
    copied_.valid = false;
    unchangedAtAnchor_ = std::min(unchangedAtAnchor_, kept);
    changedAtAnchor_ = std::max(changedAtAnchor_, changedAtAnchor);
}

void Rope2D::UpdateEdgeCollider() {
    // The collider starts at its own first point (at the anchor) and walks the rope from the
    // anchor towards the hand, using world offsets as local ones. The steps telescope, so
    // point k is the first point plus the offset of way point n-1-k from the anchor: each
    // point is independent of the one before, and no rounding builds up along a long rope.
    engine::EdgeCollider2D* edge = edgeCollider2D.Get();
    if (edge && !edge->Points().empty()) edgeFirstPoint_ = edge->Points().front();
    const size_t n = wayPoints.size();
    // Handing the collider its points makes the physics rebuild its shape, so a rope that
    // did not change since the last frame (the hand held still) keeps the shape it has.
    const std::vector<Vector2>* current = edge ? &edge->Points() : nullptr;
    bool same = current && current->size() == n;
    edgePointDraw.resize(n);
    if (n > 0) {
        const Vector3 anchorEnd = wayPoints[n - 1];
        edgePointDraw[0] = edgeFirstPoint_;
        for (size_t k = 1; k < n; ++k) {
            Vector3 offset = wayPoints[n - 1 - k] - anchorEnd;
            edgePointDraw[k] = {edgeFirstPoint_.x + offset.x, edgeFirstPoint_.y + offset.y};
        }
        // The hand's end changes first, so it is looked at first; the rest is compared as
        // bytes (a point that merely reads differently only costs a needless rebuild).
        same = same && edgePointDraw.back() == current->back() &&
               std::memcmp(edgePointDraw.data(), current->data(), n * sizeof(Vector2)) == 0;
    }
    if (edge && !same) edge->SetPoints(edgePointDraw);
}

void Rope2D::PinAnchorEnd(Vector3 at) {
    if (!wayPoints.empty()) wayPoints.back() = at;
    Edited(wayPoints.size(), 1);
}

void Rope2D::DropHandEnd() {
    if (!wayPoints.empty()) wayPoints.erase(wayPoints.begin());
    Edited(wayPoints.size());
}

void Rope2D::ExtendHandEnd(Vector3 at) {
    Edited(wayPoints.size());
    wayPoints.insert(wayPoints.begin(), at);
}

void Rope2D::ClearWayPoints() {
    wayPoints.clear();
    Edited(0);
}

std::optional<Vector3> Rope2D::HandEndDirection(std::optional<Vector3> anchorEnd) const {
    const size_t n = wayPoints.size();
    if (n < 2) return std::nullopt;
    // The way the hand really went: from the first point a little way back along the rope,
    // not from the newest one. A hand pushed against a wall by a finger beyond it bounces
    // back a hair behind its last recorded point, and that stretch would point backwards.
    const Vector3 head = wayPoints[0];
    Vector3 behind = head;
    for (size_t i = 1; i < n; ++i) {
        behind = (i == n - 1 && anchorEnd) ? *anchorEnd : wayPoints[i];
        if ((head - behind).SqrMagnitude() >= kTurnLookBack * kTurnLookBack) break;
    }
    const Vector3 forward = head - behind;
    if (forward.SqrMagnitude() == 0) return std::nullopt;
    return forward;
}

void Rope2D::TurnAlongHandEnd(engine::Transform& model, std::optional<Vector3> anchorEnd) const {
    if (std::optional<Vector3> forward = HandEndDirection(anchorEnd))
        model.SetRotation(engine::Quaternion::LookRotation(*forward, Vector3::Up()));
}

float Rope2D::Length() const {
    float total = 0;
    for (size_t i = 1; i < wayPoints.size(); ++i)
        total += (wayPoints[i] - wayPoints[i - 1]).Magnitude();
    return total;
}

int32_t Rope2D::PieceCout() const {
    return static_cast<int32_t>(Owner().ChildCount());
}

void Rope2D::ClearPiece() {
    // Destruction waits for the end of the frame, so the child list stays as it was.
    const size_t count = Owner().ChildCount();
    for (size_t i = 1; i < count; ++i) {
        engine::SceneObject& piece = Owner().Child(i);
        if (piece.ActiveInHierarchy()) piece.Destroy();
    }
    if (engine::LineRenderer* world = worldLineComponent.Get()) world->SetPositionCount(0);
    if (engine::TrailRenderer* t = trail.Get()) t->Clear();
}

void Rope2D::RemovePiece(int32_t index) {
    if (index < 2) return;
    const size_t count = Owner().ChildCount();
    for (size_t i = static_cast<size_t>(index); i < count; ++i) {
        engine::SceneObject& piece = Owner().Child(i);
        if (piece.ActiveInHierarchy()) piece.Destroy();
    }
}

void Rope2D::UpdateTexturePullBackTarget() {
    if (renderType != RopeRenderType::ScreenLine) return;
    if (engine::ScreenLine* l = line.Get()) {
        l->SetTexture(lineTexturePullBackTarget.Get());
        l->SetLineWidth(capLineWidthDefaut);
    }
}

void Rope2D::UpdateTextureDefaut() {
    if (renderType != RopeRenderType::ScreenLine) return;
    if (engine::ScreenLine* l = line.Get()) {
        l->SetTexture(lineTexture.Get());
        l->SetLineWidth(capLineWidthDefaut);
    }
}

void Rope2D::OnAfterFrame() {
    if (rending) Draw();
}

float Rope2D::DrawnWidth(const engine::ScreenLine& l) const {
    // The line's width is in pixels, the rope in world units.
    engine::Camera* cam = engine::ScreenLineCanvas::Get().DrawCamera();
    if (!cam || wayPoints.empty()) return 0;
    // Measured at the anchor's end, which stays put: the same width every frame, where one
    // measured at the moving hand would differ by a hair and round every bend anew.
    const Vector3 at = wayPoints.back();
    const float pixelsPerUnit =
        (cam->WorldToScreenPoint(at + Vector3{1, 0, 0}) - cam->WorldToScreenPoint(at)).Magnitude();
    return pixelsPerUnit > 0 ? l.LineWidth() / pixelsPerUnit : 0;
}

void Rope2D::Draw() {
    Calculate(false);
    if (renderType == RopeRenderType::WorldLine) {
        if (engine::LineRenderer* world = worldLineComponent.Get()) world->positions = wayPoints;
        return;
    }
    engine::ScreenLine* l = line.Get();
    if (!l) return;
    l->SetTextureOffset(l->TextureOffset() - distanceRope);
    // Rounded and drawn from the anchor, so what the hand did not touch is kept; the
    // texture still runs from the hand, as the body's fur always has.
    const RoundedRope::Kept kept =
        rounded_.Update(wayPoints, changedAtAnchor_, unchangedAtAnchor_, 0.5f * DrawnWidth(*l));
    l->UpdatePoints(rounded_.Points(), kept.from, kept.until);
    changedAtAnchor_ = 0;
    unchangedAtAnchor_ = wayPoints.size();
    l->SetColor(engine::Color32::From(lineColorCurrent));
    l->Draw();
}

}  // namespace ropemaze
