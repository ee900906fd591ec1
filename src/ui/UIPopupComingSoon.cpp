/*
 * Opens and closes one panel through the shared OpenPanel and ClosePanel helpers; closing also
 * plays the back sound, and the close button is bound once, at creation.
 */
#include "src/ui/UIPopupComingSoon.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/UIControls.h"

namespace ropemaze {

void UIPopupComingSoon::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("rct_panel", rct_panel);
    v("btn_close", btn_close);
}

void UIPopupComingSoon::OnCreate() {
    BindClick(btn_close, [this] { OnClickClose(); });
}

void UIPopupComingSoon::Show() {
    OpenPanel(rct_panel.Get());
}

void UIPopupComingSoon::OnClickClose() {
    ClosePanel(rct_panel.Get());
    PlayUISound(SFXId::ButtonGenericBack);
}

}  // namespace ropemaze
