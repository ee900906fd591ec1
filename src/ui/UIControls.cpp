/*
 * Lets callers bind clicks and play sounds without checking first: a missing button or audio
 * manager turns the call into nothing.
 */
#include "src/ui/UIControls.h"

#include "engine/ui/Button.h"
#include "src/audio/AudioManager.h"

namespace ropemaze {

void BindClick(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(handler));
}

void PlayUISound(SFXId id, float length) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFX(id, length);
}

}  // namespace ropemaze
