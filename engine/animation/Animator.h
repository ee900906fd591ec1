#pragma once
// An animation state machine. States and parameters are addressed by the hash of their name
// (NameHash: one function for the whole engine, so tables of hashes can be computed once);
// playing a state starts its figure animation on the animator's figure. Parameters (bool,
// int, float, trigger) drive the controller's transitions, checked once per frame.

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/animation/AnimatorController.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Figure;

class Animator : public Component {
    ENGINE_TYPE(Animator)
public:
    void Fields(FieldVisitor& v) override;

    // 32-bit FNV-1a of the name's bytes.
    static int32_t NameHash(std::string_view name);

    AssetRef<AnimatorController> controller;
    Ref<Figure> figure;  // the figure the states play on; the first one below if unset
    float speed = 1;

    // Enters a state from `normalizedTime` (0 = its start). An unknown hash writes a warning
    // and changes nothing.
    void Play(int32_t stateHash, float normalizedTime = 0);
    void Play(std::string_view stateName, float normalizedTime = 0) {
        Play(NameHash(stateName), normalizedTime);
    }

    // 0 before any state was entered.
    int32_t CurrentStateHash() const { return stateHash_; }
    bool IsInState(int32_t stateHash) const { return state_ && stateHash_ == stateHash; }
    // Time in the state divided by its length; grows past 1 for looping states.
    float NormalizedTime() const;

    void SetBool(int32_t hash, bool value) { params_[hash] = value ? 1.0f : 0.0f; }
    void SetInteger(int32_t hash, int32_t value) { params_[hash] = static_cast<float>(value); }
    void SetFloat(int32_t hash, float value) { params_[hash] = value; }
    void SetTrigger(int32_t hash) { params_[hash] = 1; }
    void ResetTrigger(int32_t hash) { params_[hash] = 0; }
    bool GetBool(int32_t hash) const { return Param(hash) != 0; }
    int32_t GetInteger(int32_t hash) const { return static_cast<int32_t>(Param(hash)); }
    float GetFloat(int32_t hash) const { return Param(hash); }

    // Advances the state's time and takes at most one transition.
    void Advance(float seconds);

    void OnCreate() override;
    void OnUpdate() override;

private:
    float Param(int32_t hash) const;
    float StateLength(const AnimatorState& s) const;
    Figure* TargetFigure() const;
    void Enter(const AnimatorState& s, float normalizedTime, float mixSeconds);
    bool Holds(const AnimatorTransition& t) const;

    const AnimatorState* state_ = nullptr;
    AssetRef<AnimatorController> stateFrom_;  // holds the controller state_ lives in
    int32_t stateHash_ = 0;
    float stateTime_ = 0;
    std::unordered_map<int32_t, float> params_;
};

}  // namespace engine
