#pragma once
// Reads input at the start of every frame: applies the queued pointer events (Input), then
// tells objects about presses on their colliders.

#include "engine/core/Engine.h"

namespace engine {

class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    void OnFrameBegin() override;
};

}  // namespace engine
