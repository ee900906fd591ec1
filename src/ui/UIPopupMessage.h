#pragma once
// A short message with an optional title and a dismiss button ("Got it"), for example to say
// at which level a collectible unlocks.

#include <string>

#include "engine/core/Object.h"
#include "src/ui/UIPopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace ropemaze {

class UIPopupMessage : public UIPopup {
    ENGINE_TYPE(UIPopupMessage)
public:
    engine::Ref<engine::RectTransform> rct_pop;
    engine::Ref<engine::Text> txt_message;
    engine::Ref<engine::Text> txt_Title;  // hidden when the title is empty
    engine::Ref<engine::Button> btn_gotIt;

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;

    void Show(const std::string& message, const std::string& title);
    void OnClickGotIt();
};

}  // namespace ropemaze
