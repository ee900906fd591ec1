/*
 * Picks the opening scene and, for a level start, writes the level into the profile before
 * returning, so the game scene finds it there once Load brings it up.
 */
#include "src/game/FirstScene.h"

#include "engine/core/SceneManager.h"
#include "src/player/UserData.h"

namespace ropemaze {

FirstScene FirstScene::Choose(int level) {
    if (level < 0) return FirstScene("SplashScene");
    UserData& profile = UserData::Instance();
    profile.CurrentLevel = level;
    profile.Save(true);
    return FirstScene("GameScene");
}

std::string FirstScene::Load(engine::SceneManager& scenes) const {
    if (scenes.LoadScene(name_)) return "";
    return std::string("the scene ") + name_ + " could not be loaded (see the log)";
}

}  // namespace ropemaze
