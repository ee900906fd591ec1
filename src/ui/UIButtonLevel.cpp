/*
 * Shows one level as a numbered button whose look comes from comparing its 0-based index with the
 * profile's furthest and current levels. The look is worked out when SetData runs, so a later
 * profile change needs another call.
 */
#include "src/ui/UIButtonLevel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/model/GameConfig.h"
#include "src/player/UserData.h"
#include "src/ui/HomeScene.h"

namespace ropemaze {

void UIButtonLevel::Fields(engine::FieldVisitor& v) {
    Button::Fields(v);
    v("img_btn", img_btn);
    v("txt_level", txt_level);
    v("levelIndex", levelIndex);
}

void UIButtonLevel::OnCreate() {
    onClick.AddListener([this] { OnClickThis(); });
}

void UIButtonLevel::SetData(int32_t level) {
    levelIndex = level;
    if (engine::Text* t = txt_level.Get()) t->SetText(std::to_string(level + 1));
    const UserData& profile = UserData::Instance();
    const GameConfig* config = GameConfig::Instance();
    engine::Image* image = img_btn.Get();
    if (!config || !image) return;
    engine::Sprite* look =
        profile.MaxLevel < level ? config->spr_btnLocked.Get() : config->spr_btnUnlocked.Get();
    // Checked last so that it overrides the other looks: with MaxLevel 5 and CurrentLevel 3, level
    // 3 looks current, 5 unlocked and 6 locked.
    if (level == profile.CurrentLevel) look = config->spr_btnCurrent.Get();
    image->SetSprite(look);
}

void UIButtonLevel::OnClickThis() {
    if (HomeScene* home = HomeScene::Instance()) home->OnClickButtonLevel(this);
}

}  // namespace ropemaze
