#pragma once
// A pause popup for the game scene whose one action is going home. The game's pause button
// opens the game-scene controller's quit confirmation instead, so no scene holds this popup
// today; it is kept for a layout that wants a pause screen of its own.

#include "engine/core/Object.h"
#include "src/ui/UIPopup.h"

namespace engine {
class Button;
}

namespace ropemaze {

class PopupInGamePause : public UIPopup {
    ENGINE_TYPE(PopupInGamePause)
public:
    static constexpr const char* kHomeScene = "HomeScene";  // where every way home leads

    engine::Ref<engine::Button> btn_Home;

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;

    // Nothing to do: the popup is opened by activating it.
    void Show() {}
    // Leaves the level for the home screen through the loading screen (no sound).
    void OnClickHome();
};

}  // namespace ropemaze
