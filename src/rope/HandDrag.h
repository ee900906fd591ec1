#pragma once
// The hand at the free end of the rope. In find-item levels it carries the dog's head; in
// maze-runner levels it is the fingertip that draws the runner's path. It is a small 2D
// body: while the finger holds it, its velocity is steered towards the finger, so the maze
// walls stop it and it slides along them, and the rope records where it really went. Every
// physics step it turns its model along the rope and probes its maze cell for things to
// touch. Letting go, taking an item or reaching the goal hands it over to the return along
// the rope or to the runner's run (HandDragMoveBack.cpp).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "src/foundation/Event.h"

namespace engine {
class Camera;
class CircleCollider2D;
class Collider2D;
class Figure;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace ropemaze {

class Box;
class Collision2DComponent;
class IHander;
class LevelPrefab;
class MazeRunnerDogPrefab;
class ObjectCoin;
class ObjectTrap;
class Rope2D;

enum class ControlType : int32_t { Rope = 0, Draw = 1 };

class HandDrag : public engine::Component {
    ENGINE_TYPE(HandDrag)
public:
    static constexpr int kProbeCapacity = 16;
    static constexpr float kProbeRadius = 0.45f;     // around the probed cell's centre
    static constexpr float kStopDistanceSq = 0.01f;  // closer than 0.1 to the finger: stop

    engine::Ref<Rope2D> rope2D;
    engine::Ref<engine::SpriteRenderer> srHand;
    engine::Ref<engine::SceneObject> tr_HandModel;  // turned along the rope
    engine::AssetRef<engine::Sprite> spHandHold;    // shown while returning
    float speed = 1;                                // return speed, world units per second
    float speedMazeRun = 5;                         // runner speed, world units per second
    bool isHoldTarget = false;                      // keep holding the taken thing after a return
    bool canMoveBack = true;
    engine::Ref<Collision2DComponent> colider2d;         // relay of the contact trigger
    engine::Ref<engine::SceneObject> collisionToCheck;   // whose cell the probe examines
    engine::Ref<engine::CircleCollider2D> colliderMove;  // what the walls stop
    float speedDrag = 8;                                 // world units per second
    engine::Ref<engine::Rigidbody2D> rig;
    bool isMoveBack = false;                  // a return or a run is in progress
    bool isLock = false;                      // refuses returns and runs while set
    engine::Ref<engine::Component> hander;    // the thing held (an IHander component)
    engine::Vector3 posDefaut;                // the rope's anchor at level start
    engine::AssetRef<engine::Sprite> spHand;  // the normal picture
    bool isHold = false;                      // the input controller holds this hand
    engine::Quaternion tr_hand_rot_default;   // the model's rotation at level start
    engine::Quaternion rotDefault;            // the hand's rotation at level start
    engine::Vector3 posDefault;               // the hand's position at level start
    bool EnableMove = false;     // the finger is pressed on the hand: the body is steered
    bool disabled = false;       // for good, after a trap
    float SpeedFollowDrag = 10;  // per second: how fast the velocity reaches the wanted one
    std::array<engine::Collider2D*, kProbeCapacity> overlaps{};
    engine::Ref<engine::SceneObject> DogMouthParentDefault;  // holds the dog's head
    engine::Ref<engine::SceneObject> go_follower;
    float followerSpeed = 10;
    engine::Ref<MazeRunnerDogPrefab> dogSkin;        // the runner figure
    engine::Ref<engine::SceneObject> go_MazeRunner;  // carries the runner figure
    engine::Vector3 startingPos;
    engine::Vector3 mazeRunLastPos;
    bool MoveBackWhenReleaseFinger = false;
    int32_t TouchCount = 0;  // presses on the hand minus releases
    engine::Tween movebackSeq;
    engine::Tween moveMazeRunnerSequence;
    Event<engine::SceneObject*> OnHandMoveBack;  // the carried item, when a return ends
    engine::Ref<engine::SceneObject> go_grabbedItem;

    // --- read from content, used by nothing ----------------------------------------------
    // The hand's content format carries these; no operation reads them. They stay so that
    // existing hand templates and scenes keep loading (unknown fields are rejected).
    ControlType controlType = ControlType::Rope;
    engine::Ref<engine::SceneObject> point;
    bool isRotation = true;
    float speedRotation = 10;
    engine::Ref<engine::Collider2D> boxColTrigger;
    float collisionOffset = 0;
    int32_t movementFilter = 0;
    engine::Vector2 posRigDefaut;
    engine::Vector3 objFollowPosition;
    engine::Vector3 offsetPointDefaut;
    bool IsMoveTeleport = false;
    bool IsMoved = false;
    float timeDragCurrent = 0;
    float timeDrag = 0.2f;
    // Written, but read by nothing: the last steering target (Move) and the camera handed
    // to UpdateCanvasLine (the rope's line canvas keeps that camera for itself).
    engine::Vector3 posUpdate;
    engine::Ref<engine::Camera> cam;

    void Fields(engine::FieldVisitor& v) override;

    bool IsMoveBack() const { return isMoveBack; }
    bool IsLock() const { return isLock; }
    void SetIsLock(bool lock) { isLock = lock; }
    bool IsHold() const { return isHold; }
    IHander* Hander() const;
    // No item carried: none taken, or the taken one is gone or going.
    bool GrabbedItemEmpty() const;

    // The rope as the hand follows it: a copy of the way points, free end first, ending in
    // find-item levels at the anchor's place at level start. Reading it changes nothing.
    std::vector<engine::Vector3> WayPoint() const;

    void Init();
    void UpdateCanvasLine(engine::Camera* camera);
    // Steers the body towards `target` over a step of `dTime` seconds.
    void Move(engine::Vector3 target, float dTime);
    void Move(engine::Vector3 target);
    void TriggerTarget(engine::SceneObject* go);
    void OnTriggerBox(Box* box);
    void OnTriggerTrap(ObjectTrap* objectTrap);
    void OnTriggerCoin(ObjectCoin* /*objectCoin*/) {}
    void DisableControl();
    void UpdateHandHoldSprite();
    void HandSpriteDefaut();

    // The return along the rope (find-item levels) or the goal reached (maze-runner levels).
    void MoveBack(std::function<void()> actionCompletedMoveBack, float speedMultiplier);
    void Defaut();
    engine::Routine RoutineDefaultSet();
    engine::Routine SetStartRotation();
    void SetDogMazeRunner(engine::SceneObject* goDog, engine::Vector3 startPos);
    void OnTriggerEnterEventRunner(engine::SceneObject* go);
    void MoveMazeRunner();
    void ClearPathMazeRunner();

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPhysicsStep() override;
    void OnAfterFrame() override;

private:
    // Where the hand takes the rope's anchor end to be: the anchor's place at level start in
    // find-item levels (the dog's collar moves with its animation), none in maze-runner ones.
    std::optional<engine::Vector3> AnchorAtStart() const;
    void TurnModelAlongRope();
    void ProbeCell();
    void FaceRunnerAlongMotion();
    // Turns the runner figure to face left (dx < 0) or right.
    static void FaceAlong(engine::Figure& figure, float dx);
    void SetKinematicAndStill();
    void ResetAfterPathRun();
    // The next probe starts afresh where the probed object stands (after a jump).
    void ForgetProbedPath();
    // A path run (the return, the runner's run) passed this corner of its path since the
    // last probe: the probe walks through it rather than cutting across.
    void NotePathCorner(engine::Vector3 corner) { passedCorners_.push_back(corner); }
    // Probes the cells along one straight stretch; false when a trap stopped the hand in it.
    bool ProbeAlong(const LevelPrefab& level, engine::Vector3 from, engine::Vector3 to,
                    int32_t mask);

    // Where the contact probe looked last, and the path corners passed since: the next
    // probe walks every cell from there, through the corners, to where the hand is.
    std::optional<engine::Vector3> lastProbed_;
    std::vector<engine::Vector3> passedCorners_;
};

}  // namespace ropemaze
