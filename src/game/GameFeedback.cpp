/*
 * Forwards a level's sound, coin and scene requests to the surrounding subsystems, looking each
 * one up afresh per call and keeping no pointer to it. A request whose subsystem is absent is
 * dropped, except that a coin flight still runs its completion.
 */
#include "src/game/GameFeedback.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "src/audio/AudioManager.h"
#include "src/ui/Loader.h"
#include "src/ui/UICollectEffect.h"

namespace ropemaze {

// A scene without an audio manager plays silently.
void GameFeedback::PlayUISFX(SFXId id) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFX(id);
}
void GameFeedback::AudioEndGame(bool win) {
    if (AudioManager* audio = AudioManager::Instance()) audio->EndGame(win);
}
void GameFeedback::AudioOnGameStart() {
    if (AudioManager* audio = AudioManager::Instance()) audio->OnGameStart();
}

// Without the flying-coin effect in the scene the coins land at once.
void GameFeedback::ShowCoinFly(engine::Vector2 fromViewport, engine::Vector2 toViewport,
                               engine::Sprite* icon, int count, std::function<void()> whenFlyDone) {
    if (UICollectEffect* effect = UICollectEffect::Instance()) {
        effect->Show(fromViewport, toViewport, icon, count, nullptr, nullptr,
                     std::move(whenFlyDone));
        // The callback has been moved into the effect, so the fallback below must not run as well.
        return;
    }
    if (whenFlyDone) whenFlyDone();
}

void GameFeedback::LoadScene(const std::string& sceneName) {
    // Without a current engine the request ends here, and the caller is not told.
    if (!engine::Engine::HasCurrent()) return;
    Loader::ChangeScene(sceneName);
}

}  // namespace ropemaze
