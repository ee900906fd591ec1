/*
 * Steers the hand through the maze and finds what it touches on the way. Pointer events switch
 * dragging on and off, Move sets the body's velocity toward a target, and each physics step turns
 * the hand model and probes the cells passed since the step before. What is found there gets
 * OntriggerHand; a Box answers through OnTriggerBox, which sends the hand back. Init has to run
 * first, as it chooses the probed object and records the start positions. EnableMove, isMoveBack
 * and disabled are separate gates, and Move steers only when all three allow it.
 */
#include "src/rope/HandDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/model/AnimationHash.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/rope/Box.h"
#include "src/rope/CellWalk.h"
#include "src/rope/Collision2DComponent.h"
#include "src/rope/IHander.h"
#include "src/rope/Rope2D.h"
#include "src/rope/RopeGameLink.h"
#include "src/services/DebugOptions.h"

namespace ropemaze {

using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

void HandDrag::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("controlType", controlType);
    v("rope2D", rope2D);
    v("srHand", srHand);
    v("tr_HandModel", tr_HandModel);
    v("point", point);
    v("spHandHold", spHandHold);
    v("speed", speed);
    v("speedMazeRun", speedMazeRun);
    v("isHoldTarget", isHoldTarget);
    v("canMoveBack", canMoveBack);
    v("colider2d", colider2d);
    v("collisionToCheck", collisionToCheck);
    v("isRotation", isRotation);
    v("speedRotation", speedRotation);
    v("colliderMove", colliderMove);
    v("speedDrag", speedDrag);
    v("boxColTrigger", boxColTrigger);
    v("collisionOffset", collisionOffset);
    v("movementFilter", movementFilter);
    v("rig", rig);
    v("isMoveBack", isMoveBack);
    v("isLock", isLock);
    v("posDefaut", posDefaut);
    v("posUpdate", posUpdate);
    v("posRigDefaut", posRigDefaut);
    v("objFollowPosition", objFollowPosition);
    v("spHand", spHand);
    v("isHold", isHold);
    v("cam", cam);
    v("offsetPointDefaut", offsetPointDefaut);
    v("IsMoveTeleport", IsMoveTeleport);
    v("IsMoved", IsMoved);
    v("timeDragCurrent", timeDragCurrent);
    v("timeDrag", timeDrag);
    v("tr_hand_rot_default", tr_hand_rot_default);
    v("rotDefault", rotDefault);
    v("posDefault", posDefault);
    v("EnableMove", EnableMove);
    v("disabled", disabled);
    v("SpeedFollowDrag", SpeedFollowDrag);
    v("DogMouthParentDefault", DogMouthParentDefault);
    v("go_follower", go_follower);
    v("followerSpeed", followerSpeed);
    v("dogSkin", dogSkin);
    v("go_MazeRunner", go_MazeRunner);
    v("startingPos", startingPos);
    v("mazeRunLastPos", mazeRunLastPos);
    v("MoveBackWhenReleaseFinger", MoveBackWhenReleaseFinger);
    v("TouchCount", TouchCount);
    v("go_grabbedItem", go_grabbedItem);
}

// Null when nothing is held or the held component is not an IHander.
IHander* HandDrag::Hander() const {
    return dynamic_cast<IHander*>(hander.Get());
}

// An item already being destroyed counts as gone, so the hand can take another before the old
// object has disappeared.
bool HandDrag::GrabbedItemEmpty() const {
    SceneObject* item = go_grabbedItem.Get();
    return !item || item->IsDestroying();
}

// Only find-item levels pin the rope's start to posDefaut; in other modes the rope's own points
// are used as they are.
std::optional<Vector3> HandDrag::AnchorAtStart() const {
    if (RopeGameLink::Current().IsFindItem()) return posDefaut;
    return std::nullopt;
}

std::vector<Vector3> HandDrag::WayPoint() const {
    const Rope2D* rope = rope2D.Get();
    if (!rope) return {};
    std::vector<Vector3> points = rope->WayPoints();
    // The last way point is the rope's start, so the anchor replaces that one and the rest of the
    // path stays as the rope gave it.
    if (std::optional<Vector3> anchor = AnchorAtStart(); anchor && !points.empty())
        points.back() = *anchor;
    return points;
}

void HandDrag::Init() {
    RopeGameLink& game = RopeGameLink::Current();
    Rope2D* rope = rope2D.Get();
    if (rope) {
        rope->Init(this);
        rope->CreateLine("line");
        rope->EnableRender();
    }
    // A body assigned beforehand is kept; the search is only a fallback.
    if (!rig) rig = Owner().GetComponentInChildren<engine::Rigidbody2D>();
    Collision2DComponent* relay = colider2d.Get();
    if (game.IsMazeRunner()) {
        // In these levels the probe follows the runner, not the hand's own contact object.
        collisionToCheck = go_MazeRunner;
        if (relay) {
            // Holds a Ref and tests it on each call, so a contact reported after the hand is gone
            // has no effect.
            relay->actionTriggerEnter = [self = engine::Ref<HandDrag>(this)](SceneObject* go) {
                if (HandDrag* h = self.Get()) h->OnTriggerEnterEventRunner(go);
            };
        }
        // Gives FaceRunnerAlongMotion a true starting point; otherwise its first step would
        // measure movement from an old position and could turn the runner the wrong way.
        if (SceneObject* runner = go_MazeRunner.Get())
            mazeRunLastPos = runner->GetTransform().Position();
    } else {
        collisionToCheck = relay ? &relay->Owner() : nullptr;
        // The trigger is deliberately idle here: touches come from the overlap queries in
        // ProbeCell.
        if (relay) relay->actionTriggerEnter = [](SceneObject*) {};
    }
    if (auto* sr = Owner().GetComponentInChildren<engine::SpriteRenderer>()) spHand = sr->sprite;
    startingPos = GetTransform().Position();
    // The hand may have been placed somewhere new, and the first probe must not sweep the cells
    // between there and its previous position.
    ForgetProbedPath();
    passedCorners_.reserve(64);  // a frame rarely passes more corners; probing allocates not
    // AnchorAtStart hands this position out, so it is set before the start rotation routine
    // begins.
    if (rope && rope->PointAppendEnd) posDefaut = rope->PointAppendEnd->GetTransform().Position();
    if (rope) rope->SetUpdateLine(true);
    if (game.IsFindItem()) StartRoutine(SetStartRotation());
}

void HandDrag::UpdateCanvasLine(engine::Camera* camera) {
    cam = camera;
    if (Rope2D* rope = rope2D.Get()) rope->SetCameraCanvasLine(camera);
}

void HandDrag::Move(Vector3 target) {
    Move(target, engine::Time::DeltaTime());
}

// Works through velocity instead of setting the position, which leaves collisions to the physics
// engine. The target is stored in posUpdate even while EnableMove is false.
void HandDrag::Move(Vector3 target, float dTime) {
    engine::Rigidbody2D* body = rig.Get();
    if (disabled || !body || isMoveBack) return;
    posUpdate = target;
    if (!EnableMove) return;
    Vector3 d = target - GetTransform().Position();
    // Close enough counts as arrived. Without this the body would overshoot at full drag speed and
    // tremble around the target.
    if (d.SqrMagnitude() <= kStopDistanceSq) {
        body->SetVelocity({0, 0});
        return;
    }
    // Constant drag speed, not one growing with the distance; the approach to it is
    // smoothed over a few steps.
    SceneObject* follower = go_follower.Get();
    float s = follower ? followerSpeed : speedDrag;
    Vector3 dir = d.Normalized();
    Vector2 wanted{dir.x * s, dir.y * s};
    Vector2 v = body->Velocity();
    // The share of the speed difference made up in this call. With SpeedFollowDrag 10 and dTime
    // 0.02 it is 0.2, so from rest toward a speed of 5 the body gets 1, then 1.8. The upper limit
    // of 1 keeps a long frame from shooting past the wanted velocity.
    float k = std::clamp(SpeedFollowDrag * dTime, 0.0f, 1.0f);
    Vector2 next = v + (wanted - v) * k;
    body->SetVelocity(next);
    if (follower) {
        MazeRunnerDogPrefab* skin = dogSkin.Get();
        if (engine::Figure* figure = skin ? skin->Skeleton.Get() : nullptr)
            FaceAlong(*figure, next.x < 0 ? -1.0f : 1.0f);
    }
}

void HandDrag::OnPointerDown() {
    if (!RopeGameLink::Current().IsPlaying()) return;
    EnableMove = true;
    ++TouchCount;
    // In maze-runner levels the glove marks the tip of the path being drawn, so it shows only
    // while the finger draws; at rest the dog itself is what the player presses.
    if (RopeGameLink::Current().IsMazeRunner() && !isMoveBack)
        if (engine::SpriteRenderer* glove = srHand.Get()) glove->SetEnabled(true);
    // SetKinematicAndStill leaves the body kinematic at rest; it has to be dynamic for collisions
    // to stop it during a drag.
    if (engine::Rigidbody2D* body = rig.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
}

void HandDrag::OnPointerUp() {
    RopeGameLink& game = RopeGameLink::Current();
    if (!game.IsPlaying()) return;
    // A release whose press was not counted (the finger went down before play started) must
    // not take the count below zero: the next real release would then not let go.
    if (TouchCount <= 0) return;
    --TouchCount;
    // With two fingers down, lifting one takes the count from 2 to 1 and the drag goes on; only
    // the last release lets go.
    if (TouchCount != 0) return;
    // A hand already on its way back is not sent again, and a level that is ending keeps the hand
    // where it is.
    if (!game.IsEnding() && !isMoveBack && game.IsFindItem() &&
        (MoveBackWhenReleaseFinger || DebugOptions::IsHandAutoMoveBack))
        MoveBack(nullptr, 2);
    EnableMove = false;
    SetKinematicAndStill();
    if (game.IsMazeRunner()) ClearPathMazeRunner();
}

// A kinematic body still moves by its velocity, so changing the type alone would let the hand
// drift on.
void HandDrag::SetKinematicAndStill() {
    if (engine::Rigidbody2D* body = rig.Get()) {
        body->SetVelocity({0, 0});
        body->SetBodyType(RigidbodyType2D::Kinematic);
    }
}

void HandDrag::OnPhysicsStep() {
    RopeGameLink& game = RopeGameLink::Current();
    if (!game.IsPlaying()) return;
    TurnModelAlongRope();
    ProbeCell();
    if (game.IsMazeRunner()) FaceRunnerAlongMotion();
}

// Uses the same anchor as WayPoint, so the model's turn and the path agree about where the rope
// starts.
void HandDrag::TurnModelAlongRope() {
    const Rope2D* rope = rope2D.Get();
    SceneObject* model = tr_HandModel.Get();
    if (rope && model) rope->TurnAlongHandEnd(model->GetTransform(), AnchorAtStart());
}

void HandDrag::ProbeCell() {
    RopeGameLink& game = RopeGameLink::Current();
    LevelPrefab* level = game.CurrentLevelPrefab();
    SceneObject* probe = collisionToCheck.Get();
    if (!level || !probe) return;
    // Every cell passed since the last step is probed, not only the one the hand is in now,
    // so how the frames fall never decides whether a trap on the way was touched.
    const Vector3 here = probe->GetTransform().Position();
    // After ForgetProbedPath there is no earlier position, so only the current cell is probed.
    Vector3 from = lastProbed_.value_or(here);
    bool reached = true;
    // The route is followed corner by corner, not as one straight line. From cell (0,0) by a
    // corner in (2,0) to (2,2), the walks cover (1,0) and (2,1) and never cut through (1,1).
    for (const Vector3& corner : passedCorners_) {
        reached = ProbeAlong(*level, from, corner, game.LayerMaskPickCheck());
        if (!reached) break;
        from = corner;
    }
    if (reached) ProbeAlong(*level, from, here, game.LayerMaskPickCheck());
    // Cleared even when the walk was cut short, so the next step starts from here and does not go
    // over the old route again.
    passedCorners_.clear();
    lastProbed_ = here;
}

// Returns false once the hand has been disabled. The test comes after the whole cell, so
// everything found in the same cell as a trap is still touched.
bool HandDrag::ProbeAlong(const LevelPrefab& level, Vector3 from, Vector3 to, int32_t mask) {
    // In each cell the probe is snapped to the centre, wherever the hand is inside it.
    CellWalk walk(level, from, to);
    Vector2 centre;
    while (walk.Next(centre)) {
        // The array is shared by all cells; emptying it makes sure that only what this query finds
        // is triggered.
        overlaps.fill(nullptr);
        engine::Physics2D::OverlapCircle(centre, kProbeRadius, overlaps, mask);
        for (engine::Collider2D* found : overlaps)
            if (found) TriggerTarget(&found->Owner());
        // A trap stopped the hand in this cell: it never reached the ones after it.
        if (disabled) return false;
    }
    return true;
}

// Needed whenever the hand is placed rather than moved, or the next probe would touch everything
// between the two places.
void HandDrag::ForgetProbedPath() {
    lastProbed_.reset();
    passedCorners_.clear();
}

// Goes by the distance really covered, so it also holds when something other than Move carries the
// runner. A step without sideways movement keeps the last facing.
void HandDrag::FaceRunnerAlongMotion() {
    SceneObject* runner = go_MazeRunner.Get();
    if (!runner) return;
    Vector3 here = runner->GetTransform().Position();
    float dx = here.x - mazeRunLastPos.x;
    MazeRunnerDogPrefab* skin = dogSkin.Get();
    if (engine::Figure* figure = skin ? skin->Skeleton.Get() : nullptr)
        if (dx != 0) FaceAlong(*figure, dx);
    mazeRunLastPos = here;
}

void HandDrag::FaceAlong(engine::Figure& figure, float dx) {
    // The figure keeps its authored size; only the side it faces changes.
    engine::Transform& t = figure.GetTransform();
    Vector3 s = t.LocalScale();
    // Taking the absolute value first makes repeated calls harmless: a scale of 0.8 with dx -0.3
    // becomes -0.8 and stays there, where a plain sign change would flip it back.
    s.x = dx < 0 ? -std::abs(s.x) : std::abs(s.x);
    t.SetLocalScale(s);
}

// The running look follows EnableMove, so it lasts from press to release even if the hand is
// standing still.
void HandDrag::OnAfterFrame() {
    MazeRunnerDogPrefab* head = RopeGameLink::Current().mouth();
    if (engine::Animator* anim = head ? head->anim.Get() : nullptr)
        anim->SetBool(AnimationHash::BoolRunning, EnableMove);
}

void HandDrag::TriggerTarget(SceneObject* go) {
    if (!go) return;
    IHander* touched = go->GetComponent<IHander>();
    // The item already held is skipped; it travels with the hand and would otherwise be touched
    // again on later steps.
    if (touched && touched != Hander()) touched->OntriggerHand(this);
}

void HandDrag::OnTriggerBox(Box* box) {
    // Set before MoveBack and before returning, because Box::OntriggerHand compares it with its
    // own object straight afterwards to choose the carried look.
    go_grabbedItem = &box->Owner();
    hander = box;
    // Once taken, the box can no longer be touched.
    std::vector<engine::Collider2D*> colliders;
    box->Owner().GetComponentsInChildren(colliders);
    for (engine::Collider2D* c : colliders) c->SetEnabled(false);
    MoveBack(nullptr, 1);
}

// Halts a return or a runner's move halfway and clears isMoveBack. It does not block further
// input; DisableControl does that.
void HandDrag::OnTriggerTrap(ObjectTrap* /*objectTrap*/) {
    if (movebackSeq.IsActive()) {
        movebackSeq.Pause();
        isMoveBack = false;
    }
    if (moveMazeRunnerSequence.IsActive()) {
        moveMazeRunnerSequence.Pause();
        isMoveBack = false;
    }
    // A tween still running on the transform would go on moving the caught hand.
    engine::Tween::KillTarget(GetTransform());
    isMoveBack = false;
    if (Rope2D* rope = rope2D.Get()) rope->HideRender();
    // Where the hand is the dog's head, the caught head stays on its body (the level shows
    // its sad look); elsewhere what the hand held goes.
    if (!RopeGameLink::Current().IsFindItem())
        if (SceneObject* head = DogMouthParentDefault.Get()) head->SetActive(false);
}

// EnableMove alone would not be enough, since the next press sets it again; `disabled` keeps Move
// refusing and tells ProbeAlong to stop.
void HandDrag::DisableControl() {
    EnableMove = false;
    disabled = true;
    SetKinematicAndStill();
}

void HandDrag::UpdateHandHoldSprite() {
    if (engine::SpriteRenderer* sr = srHand.Get()) sr->SetSprite(spHandHold.Get());
}

// Puts back the sprite that Init read from the first SpriteRenderer it found on the hand.
void HandDrag::HandSpriteDefaut() {
    if (engine::SpriteRenderer* sr = srHand.Get()) sr->SetSprite(spHand.Get());
}

}  // namespace ropemaze
