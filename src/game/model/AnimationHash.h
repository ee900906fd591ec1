#pragma once
// State and parameter hashes of the figures' animators, computed once with the engine's
// name hash (Animator::NameHash) so the game compares numbers, never strings.

#include <cstdint>

namespace ropemaze {

struct AnimationHash {
    static const int32_t StateRun;            // "Run"
    static const int32_t StateIdle;           // "Idle"
    static const int32_t StateIdleUI;         // "IdleUI"
    static const int32_t StateAttack;         // "Attack"
    static const int32_t StateDie;            // "Die"
    static const int32_t StateActiveAbility;  // "ActiveAbility"
    static const int32_t StateCharge;         // "Charge"
    static const int32_t StateRelease;        // "Release"
    static const int32_t StateWin;            // "Win"
    static const int32_t StateLose;           // "Lose"
    static const int32_t ParamAttackIndex;    // "AttackIndex"
    static const int32_t BoolIsStun;          // "IsStun"
    static const int32_t BoolRunning;         // "IsRunning"
    static const int32_t BoolDragging;        // "IsDragging"
    static const int32_t ParamAttackSpeed;    // "AttackSpeed"
    static const int32_t BoolIsSelected;      // "IsSelected"
};

}  // namespace ropemaze
