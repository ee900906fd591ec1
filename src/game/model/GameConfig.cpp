#include "src/game/model/GameConfig.h"

#include <map>

#include "engine/core/Resources.h"

namespace ropemaze {

GameConfig* GameConfig::Instance() {
    // Asking the catalogue each time is a lookup, and a catalogue that was emptied (a new
    // resource root) never leaves a dangling pointer here. Every screen reads the
    // configuration, some through pointers they keep, so scene changes do not free it.
    GameConfig* config = engine::Resources::Load<GameConfig>("GameConfig");
    engine::Resources::KeepUntilCleared(config);
    return config;
}

void GameConfig::Fields(engine::FieldVisitor& v) {
    v("mazeGameMargin", mazeGameMargin);
    v("loadingBg", loadingBg);
    v("spr_btnLocked", spr_btnLocked);
    v("spr_btnUnlocked", spr_btnUnlocked);
    v("spr_btnCurrent", spr_btnCurrent);
    v("popupComingSoonValue", popupComingSoonValue);
    v("bonusMultiplier", bonusMultiplier);
    v("PositionSetups", PositionSetups);
    v("TotalLevelCount", TotalLevelCount);
    v("music_home", music_home);
    v("music_battle", music_battle);
    v("musicVolumeDb", musicVolumeDb);
    v("SFXList", SFXList);
    v("ValidateSFXStrings", ValidateSFXStrings);
    v("CanShowInterFromLevelIndex", CanShowInterFromLevelIndex);
    v("InterstitialCap", InterstitialCap);
    v("CoinIcon", CoinIcon);
    v("spr_bgGame", spr_bgGame);
}

bool GameConfig::OnValidateSFXList(const std::vector<SoundClipConfig>* sfxs) {
    if (!sfxs || sfxs->empty()) return true;
    std::map<SFXId, int> counts;
    for (const auto& s : *sfxs) ++counts[s.Id];
    std::string message = "Duplicated:";
    bool duplicated = false;
    for (const auto& s : *sfxs) {
        if (counts[s.Id] < 2) continue;
        duplicated = true;
        std::string_view name = EnumName(s.Id);
        message += "\n";
        message += name.empty() ? std::to_string(static_cast<int32_t>(s.Id)) : std::string(name);
    }
    if (!duplicated) return true;
    ValidateSFXStrings = message;
    return false;
}

}  // namespace ropemaze
