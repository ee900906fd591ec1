/*
 * Fills in a message and an optional title, then opens the panel; the got-it button closes it with
 * the back sound.
 */
#include "src/ui/UIPopupMessage.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/UIControls.h"

namespace ropemaze {

void UIPopupMessage::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("rct_pop", rct_pop);
    v("txt_message", txt_message);
    v("txt_Title", txt_Title);
    v("btn_gotIt", btn_gotIt);
}

void UIPopupMessage::OnCreate() {
    BindClick(btn_gotIt, [this] { OnClickGotIt(); });
}

void UIPopupMessage::Show(const std::string& message, const std::string& title) {
    Owner().SetActive(true);
    if (engine::Text* t = txt_message.Get()) t->SetText(message);
    if (engine::Text* t = txt_Title.Get()) {
        // Set both ways on each call, so a title hidden by an earlier untitled message comes back
        // when the next one has a title.
        t->Owner().SetActive(!title.empty());
        t->SetText(title);
    }
    OpenPanel(rct_pop.Get());
}

void UIPopupMessage::OnClickGotIt() {
    ClosePanel(rct_pop.Get());
    PlayUISound(SFXId::ButtonGenericBack);
}

}  // namespace ropemaze
