#pragma once
// The one place where a level in play reaches the parts of the game that sit around it:
// sounds and the flying-coin effect. Each call goes to the real subsystem where it exists
// (the audio manager and the coin-collect effect, when the scene has them); where it does
// not exist yet the call does the plainest honest thing (silence, the effect's completion at
// once) so a level still plays to its end. Haptics and analytics go to the services
// directly.

#include <functional>
#include <string>

#include "engine/core/Vector.h"
#include "src/game/model/GameEnums.h"

namespace engine {
class Sprite;
}

namespace ropemaze {

class GameFeedback {
public:
    GameFeedback() = delete;

    // Sounds.
    static void PlayUISFX(SFXId id);
    static void AudioEndGame(bool win);  // the win or lose jingle
    static void AudioOnGameStart();      // the in-level music

    // Coins flying from `fromViewport` to `toViewport` (fractions of the screen); `whenFlyDone`
    // runs when the last one has landed.
    static void ShowCoinFly(engine::Vector2 fromViewport, engine::Vector2 toViewport,
                            engine::Sprite* icon, int count, std::function<void()> whenFlyDone);

    // Leaves for another scene ("GameScene" again, or "HomeScene") through the loading screen.
    static void LoadScene(const std::string& sceneName);
};

}  // namespace ropemaze
