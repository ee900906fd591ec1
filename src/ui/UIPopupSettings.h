#pragma once
// The settings popup: music, sound-effect and vibration switches kept in the player profile,
// and a restore-purchases button (coming soon). Every switch is written to the profile, saved
// at the next frame and applied at once.

#include "engine/core/Object.h"
#include "src/ui/UIPopup.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace ropemaze {

class UIPopupSettings : public UIPopup {
    ENGINE_TYPE(UIPopupSettings)
public:
    engine::Ref<engine::RectTransform> rct_panel;
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Button> btn_restorePuurchase;
    engine::Ref<engine::Toggle> tgl_music;
    engine::Ref<engine::Toggle> tgl_sfx;
    engine::Ref<engine::Toggle> tgl_vibrate;

    void Fields(engine::FieldVisitor& v) override;
    // Binds the buttons and switches, then shows the profile's values on the switches. The
    // switches take the profile's values only here; afterwards only the player changes them.
    void OnCreate() override;

    void Show();
    void OnClickClose();
    void OnClickRestorePurchase();
    void OnToggleSettingMusic(bool isOn);
    void OnToggleSettingSFX(bool isOn);
    void OnToggleSettingVibrate(bool isOn);
};

}  // namespace ropemaze
