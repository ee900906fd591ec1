#pragma once
// Two small helpers every screen and popup uses: binding a button given by the scene to a
// handler, and playing an interface sound through the audio manager.

#include <functional>

#include "engine/core/Object.h"
#include "src/game/model/GameEnums.h"

namespace engine {
class Button;
}

namespace ropemaze {

// Adds `handler` to the button's clicks, when the scene gives the button.
void BindClick(const engine::Ref<engine::Button>& button, std::function<void()> handler);
// The interface sound `id` (whole with length <= 0, else cut after `length` seconds) through
// the audio manager; silent in a scene without one.
void PlayUISound(SFXId id, float length = -1);

}  // namespace ropemaze
