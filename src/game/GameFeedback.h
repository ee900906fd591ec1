#pragma once
// The one place where a level in play reaches the parts of the game that sit around it:
// sounds, the flying-coin effect, haptics, analytics and scene changes. Each call goes to
// the real subsystem where it exists (the audio manager and the coin-collect effect, when
// the scene has them); where it does not exist yet the call does the plainest honest thing
// (silence, the effect's completion at once) so a level still plays to its end. Haptic and
// analytics requests are also kept in a short record that tests and tools can read.

#include <functional>
#include <string>
#include <vector>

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

    // Haptics presets.
    static void HapticSuccess();
    static void HapticHeavyImpact();

    // Analytics events, with the 0-based level number.
    static void LogPlayLevel(int level);
    static void LogWinLevel(int level);
    static void LogLoseLevel(int level);

    // Leaves for another scene ("GameScene" again, or "HomeScene") through the loading screen.
    static void LoadScene(const std::string& sceneName);

    // What haptics and analytics were asked for, oldest first ("haptic:success",
    // "analytics:win_level:3", ...). Cleared by ClearRecord.
    static const std::vector<std::string>& Record();
    static void ClearRecord();
};

}  // namespace ropemaze
