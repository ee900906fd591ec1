#pragma once
// The clip played for one sound-effect id.

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetRef.h"
#include "src/game/model/GameEnums.h"

namespace ropemaze {

struct SoundClipConfig {
    SFXId Id = SFXId::None;
    engine::AssetRef<engine::AudioClip> Clip;

    void Fields(engine::FieldVisitor& v) {
        v("Id", Id);
        v("Clip", Clip);
    }
};

}  // namespace ropemaze
