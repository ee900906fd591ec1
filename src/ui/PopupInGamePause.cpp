/*
 * Binds the home button on creation, so that a click hands straight over to the loader; nothing is
 * saved or confirmed here.
 */
#include "src/ui/PopupInGamePause.h"

#include "engine/ui/Button.h"
#include "src/ui/Loader.h"
#include "src/ui/UIControls.h"

namespace ropemaze {

void PopupInGamePause::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("btn_Home", btn_Home);
}

void PopupInGamePause::OnCreate() {
    BindClick(btn_Home, [this] { OnClickHome(); });
}

void PopupInGamePause::OnClickHome() {
    Loader::ChangeScene(kHomeScene);
}

}  // namespace ropemaze
