#pragma once
// The game's one global configuration asset ("GameConfig" in the resource catalogue): camera
// margin, level count, music, sound effects, level-list pictures, advert pacing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Template.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "src/game/model/SoundClipConfig.h"

namespace ropemaze {

class GameConfig : public engine::Asset {
    ENGINE_ASSET(GameConfig)
public:
    float mazeGameMargin = 0.05f;  // camera margin around the maze, fraction per side
    // Character-position setup templates, one per entry side.
    std::vector<engine::AssetRef<engine::Template>> PositionSetups;
    int32_t TotalLevelCount = 0;  // authored layouts: levels 0 to TotalLevelCount - 1
    engine::AssetRef<engine::AudioClip> music_home;    // the home screen's music
    engine::AssetRef<engine::AudioClip> music_battle;  // the music of a level in play
    engine::Vector2 musicVolumeDb{-80, 0};             // music mixer level in dB: x off, y on
    std::vector<SoundClipConfig> SFXList;
    std::string ValidateSFXStrings;  // message of the last OnValidateSFXList
    int32_t InterstitialCap = 0;     // minimum seconds between two interstitials
    engine::AssetRef<engine::Sprite> CoinIcon;
    // The level list's button pictures: a level not reached yet, one reached, the current one.
    engine::AssetRef<engine::Sprite> spr_btnLocked;
    engine::AssetRef<engine::Sprite> spr_btnUnlocked;
    engine::AssetRef<engine::Sprite> spr_btnCurrent;
    int32_t popupComingSoonValue = 200;  // the coins one more-coins advert gives
    // The pictures the remote "background_index" n >= 1 puts behind every maze (the n-th).
    std::vector<engine::AssetRef<engine::Sprite>> spr_bgGame;

    // --- read from content, used by nothing ----------------------------------------------
    // Carried by the asset's format and kept so that it loads; no operation reads them (the
    // end-of-level popup keeps its own bonus multipliers).
    std::vector<engine::AssetRef<engine::Sprite>> loadingBg;
    std::vector<int32_t> bonusMultiplier = {2, 3, 5, 3, 2};
    int32_t CanShowInterFromLevelIndex = 4;

    // The asset at "GameConfig", loaded on first use; null when the catalogue has none.
    static GameConfig* Instance();

    void Fields(engine::FieldVisitor& v) override;

    // Designer-time check of a sound list: true when it is missing, empty or has no repeated
    // Id; otherwise ValidateSFXStrings lists every entry with a repeated Id and it is false.
    bool OnValidateSFXList(const std::vector<SoundClipConfig>* sfxs);
};

}  // namespace ropemaze
