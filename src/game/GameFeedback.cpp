#include "src/game/GameFeedback.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace ropemaze {

namespace {

std::vector<std::string>& RecordList() {
    static std::vector<std::string> record;
    return record;
}

void Note(std::string entry) {
    auto& r = RecordList();
    if (r.size() >= 256) r.erase(r.begin());  // a short memory: tools run many levels
    r.push_back(std::move(entry));
}

}  // namespace

// The audio manager is not part of the game yet: the level plays silently.
void GameFeedback::PlayUISFX(SFXId) {}
void GameFeedback::AudioEndGame(bool) {}
void GameFeedback::AudioOnGameStart() {}

// Without the flying-coin effect the coins land at once.
void GameFeedback::ShowCoinFly(engine::Vector2, engine::Vector2, engine::Sprite*, int,
                               std::function<void()> whenFlyDone) {
    if (whenFlyDone) whenFlyDone();
}

void GameFeedback::HapticSuccess() { Note("haptic:success"); }
void GameFeedback::HapticHeavyImpact() { Note("haptic:heavy"); }

void GameFeedback::LogPlayLevel(int level) { Note("analytics:play_level:" + std::to_string(level)); }
void GameFeedback::LogWinLevel(int level) { Note("analytics:win_level:" + std::to_string(level)); }
void GameFeedback::LogLoseLevel(int level) { Note("analytics:lose_level:" + std::to_string(level)); }

// No advert is shown while the ads manager does not exist: the continuation runs at once.
void GameFeedback::ShowInterstitial(std::function<void()> whenDismissed) {
    if (whenDismissed) whenDismissed();
}

void GameFeedback::LoadScene(const std::string& sceneName) {
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine::Current().Scenes().LoadSceneAsync(sceneName);
}

const std::vector<std::string>& GameFeedback::Record() { return RecordList(); }
void GameFeedback::ClearRecord() { RecordList().clear(); }

}  // namespace ropemaze
