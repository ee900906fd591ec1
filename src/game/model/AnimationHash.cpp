/*
 * Defines the animator hashes by passing each state or parameter name through Animator::NameHash
 * once. The quoted text, not the constant's name, decides the value, so it has to match the
 * animator's own spelling. Initialisers of statics in other source files must not use these
 * constants, because the order between files is not fixed and they could still read zero.
 */
#include "src/game/model/AnimationHash.h"

#include "engine/animation/Animator.h"

namespace ropemaze {

using engine::Animator;

// Initialised with the program's other statics; nothing reads them during that phase.
const int32_t AnimationHash::StateRun = Animator::NameHash("Run");
const int32_t AnimationHash::StateIdle = Animator::NameHash("Idle");
const int32_t AnimationHash::StateIdleUI = Animator::NameHash("IdleUI");
const int32_t AnimationHash::StateAttack = Animator::NameHash("Attack");
const int32_t AnimationHash::StateDie = Animator::NameHash("Die");
const int32_t AnimationHash::StateActiveAbility = Animator::NameHash("ActiveAbility");
const int32_t AnimationHash::StateCharge = Animator::NameHash("Charge");
const int32_t AnimationHash::StateRelease = Animator::NameHash("Release");
const int32_t AnimationHash::StateWin = Animator::NameHash("Win");
const int32_t AnimationHash::StateLose = Animator::NameHash("Lose");
const int32_t AnimationHash::ParamAttackIndex = Animator::NameHash("AttackIndex");
const int32_t AnimationHash::BoolIsStun = Animator::NameHash("IsStun");
// Constant and text differ here: BoolRunning hashes "IsRunning", and BoolDragging below hashes
// "IsDragging".
const int32_t AnimationHash::BoolRunning = Animator::NameHash("IsRunning");
const int32_t AnimationHash::BoolDragging = Animator::NameHash("IsDragging");
const int32_t AnimationHash::ParamAttackSpeed = Animator::NameHash("AttackSpeed");
const int32_t AnimationHash::BoolIsSelected = Animator::NameHash("IsSelected");

}  // namespace ropemaze
