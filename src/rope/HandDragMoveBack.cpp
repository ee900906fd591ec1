// The hand's return along the rope, its snap back to the start pose, and the maze-runner's
// run along the drawn path (the parts of HandDrag that move the hand along a recorded path
// instead of by the finger).

#include <algorithm>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "src/foundation/WaitForSecondCache.h"
#include "src/game/model/AnimationHash.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/rope/Box.h"
#include "src/rope/Collision2DComponent.h"
#include "src/rope/HandDrag.h"
#include "src/rope/IHander.h"
#include "src/rope/Rope2D.h"
#include "src/rope/RopeGameLink.h"

namespace ropemaze {

using engine::Quaternion;
using engine::SceneObject;
using engine::Tween;
using engine::Vector3;

void HandDrag::MoveBack(std::function<void()> actionCompletedMoveBack, float speedMultiplier) {
    RopeGameLink& game = RopeGameLink::Current();
    Rope2D* rope = rope2D.Get();
    if (game.IsMazeRunner()) {
        // The runner reached the goal's cell: nothing travels back, the level is told.
        if (movebackSeq.IsActive()) movebackSeq.Pause();
        if (rope) rope->ClearPiece();
        if (actionCompletedMoveBack) actionCompletedMoveBack();
        OnHandMoveBack.Raise(go_grabbedItem.Get());
        return;
    }
    if (!canMoveBack || isLock || isMoveBack || !rope) return;

    isMoveBack = true;
    isHold = false;
    rope->SetUpdateLine(false);  // the rope freezes in its current shape
    UpdateHandHoldSprite();
    Tween::KillTarget(GetTransform());
    SetKinematicAndStill();

    const int32_t count = rope->PieceCout();
    // The frozen rope, its length and the path all end where the return ends.
    rope->PinAnchorEnd(posDefaut);
    auto path = std::make_shared<const std::vector<Vector3>>(WayPoint());
    const float duration = rope->Length() / (speed * speedMultiplier);
    engine::Ref<HandDrag> self(this);
    movebackSeq = Tween::Path(GetTransform(), *path, duration)
                      .SetEase(engine::Ease::Linear)
                      .OnPointReached([self, count, path](int i) {
                          HandDrag* h = self.Get();
                          Rope2D* r = h ? h->rope2D.Get() : nullptr;
                          if (!r) return;
                          if (i >= 0 && static_cast<size_t>(i) < path->size())
                              h->NotePathCorner((*path)[static_cast<size_t>(i)]);
                          // The drawn rope shortens from the hand's end as the hand passes its
                          // points.
                          r->DropHandEnd();
                          r->RemovePiece(count - i + 1);
                      })
                      .OnComplete([self, action = std::move(actionCompletedMoveBack)] {
                          HandDrag* h = self.Get();
                          if (!h) return;
                          h->ResetAfterPathRun();
                          if (action) action();
                          h->OnHandMoveBack.Raise(h->go_grabbedItem.Get());
                          h->Defaut();
                      });
}

void HandDrag::Defaut() {
    if (!isHoldTarget) {
        if (IHander* held = Hander()) {
            held->OntriggerHand(nullptr);
            hander = nullptr;
        }
    }
    if (Owner().ActiveInHierarchy()) StartRoutine(RoutineDefaultSet());
}

engine::Routine HandDrag::RoutineDefaultSet() {
    co_await WaitForSecondCache::WAIT_TIME_MIN;
    GetTransform().SetPosition(posDefault);
    ForgetProbedPath();
    GetTransform().SetRotation(rotDefault);
    if (SceneObject* model = tr_HandModel.Get())
        model->GetTransform().SetRotation(tr_hand_rot_default);
    // The trail restarts at the start pose, so the jump leaves no trace in the rope.
    if (Rope2D* rope = rope2D.Get()) rope->SetUpdateLine(true);
}

engine::Routine HandDrag::SetStartRotation() {
    co_await engine::NextFrame{};
    Rope2D* rope = rope2D.Get();
    const std::optional<Vector3> along =
        rope ? rope->HandEndDirection(AnchorAtStart()) : std::nullopt;
    const float z = along ? Quaternion::LookRotation(*along, Vector3::Up()).EulerAngles().z : 0;
    LevelPrefab* level = RopeGameLink::Current().CurrentLevelPrefab();
    float y = (level && level->EnterFrom == CellWallOpen::Right) ? -90.0f : 90.0f;
    if (SceneObject* model = tr_HandModel.Get()) model->GetTransform().SetEulerAngles({0, y, z});
    posDefault = GetTransform().Position();
    rotDefault = GetTransform().Rotation();
    if (SceneObject* model = tr_HandModel.Get())
        tr_hand_rot_default = model->GetTransform().Rotation();
    if (rope) {
        rope->SetUpdateLine(true);
        rope->Calculate(true);
    }
}

void HandDrag::SetDogMazeRunner(SceneObject* goDog, Vector3 startPos) {
    if (!goDog) return;
    dogSkin = goDog->GetComponent<MazeRunnerDogPrefab>();
    SceneObject* carrier = go_MazeRunner.Get();
    if (!carrier) return;
    carrier->SetActive(true);
    carrier->GetTransform().SetPosition(startPos);
    goDog->SetParent(carrier);
    goDog->GetTransform().SetLocalPosition({0, 0, 0});
}

void HandDrag::OnTriggerEnterEventRunner(SceneObject* go) {
    if (!go) return;
    if (!dynamic_cast<Box*>(go->GetComponent<IHander>())) return;
    Rope2D* rope = rope2D.Get();
    if (!rope) return;
    rope->ExtendHandEnd(go->GetTransform().Position());
    MoveMazeRunner();
}

void HandDrag::MoveMazeRunner() {
    Rope2D* rope = rope2D.Get();
    SceneObject* runner = go_MazeRunner.Get();
    if (!rope) return;
    // From the oldest recorded point (by the start) to the goal.
    const std::vector<Vector3>& points = rope->WayPoints();
    auto path = std::make_shared<const std::vector<Vector3>>(points.rbegin(), points.rend());
    rope->HideRender();
    if (Collision2DComponent* relay = colider2d.Get()) relay->Owner().SetActive(false);
    // The finger's work is done: the glove does not stay behind at the start.
    if (engine::SpriteRenderer* glove = srHand.Get()) glove->SetEnabled(false);
    if (isLock || isMoveBack || !runner) return;

    isHold = false;
    isMoveBack = true;
    rope->SetUpdateLine(false);
    UpdateHandHoldSprite();
    MazeRunnerDogPrefab* dog = RopeGameLink::Current().goDog();
    if (engine::Animator* anim = dog ? dog->anim.Get() : nullptr)
        anim->SetBool(AnimationHash::BoolRunning, true);
    Tween::KillTarget(runner->GetTransform());
    SetKinematicAndStill();

    const float duration = rope->Length() / speedMazeRun;
    engine::Ref<HandDrag> self(this);
    moveMazeRunnerSequence = Tween::Path(runner->GetTransform(), *path, duration)
                                 .SetEase(engine::Ease::Linear)
                                 .OnPointReached([self, path](int i) {
                                     HandDrag* h = self.Get();
                                     if (h && i >= 0 && static_cast<size_t>(i) < path->size())
                                         h->NotePathCorner((*path)[static_cast<size_t>(i)]);
                                 })
                                 .OnComplete([self] {
                                     HandDrag* h = self.Get();
                                     if (!h) return;
                                     h->ResetAfterPathRun();
                                     MazeRunnerDogPrefab* d = RopeGameLink::Current().goDog();
                                     if (engine::Animator* a = d ? d->anim.Get() : nullptr)
                                         a->SetBool(AnimationHash::BoolRunning, false);
                                 });
}

void HandDrag::ClearPathMazeRunner() {
    GetTransform().SetPosition(startingPos);
    if (engine::SpriteRenderer* glove = srHand.Get()) glove->SetEnabled(false);
    ForgetProbedPath();
    if (Rope2D* rope = rope2D.Get()) {
        rope->ClearPiece();  // after the jump, so the jump leaves no trace
        rope->ClearWayPoints();
    }
}

// Both path runs (the head's return and the runner's run) end the same way: the rope and the
// hand look as at rest, and the rope records again from an empty trail.
void HandDrag::ResetAfterPathRun() {
    Rope2D* r = rope2D.Get();
    if (r) r->DefautLineCollor();
    HandSpriteDefaut();
    isMoveBack = false;
    if (r) {
        r->ClearPiece();
        r->SetUpdateLine(true);
    }
}

}  // namespace ropemaze
