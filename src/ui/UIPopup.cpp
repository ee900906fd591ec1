/*
 * Couples a popup's active state with its panel's zoom, so that the object stays active until the
 * closing zoom has ended.
 */
#include "src/ui/UIPopup.h"

#include "engine/core/SceneObject.h"
#include "src/foundation/TavrinExtensions.h"

namespace ropemaze {

bool UIPopup::IsOpen() const {
    return Owner().ActiveInHierarchy();
}

void UIPopup::OpenPanel(engine::RectTransform* panel) {
    Owner().SetActive(true);
    TavrinExtensions::DoOpen(panel);
}

void UIPopup::ClosePanel(engine::RectTransform* panel) {
    if (!panel) {
        Owner().SetActive(false);
        return;
    }
    // The callback runs after the zoom, so it holds a reference it can check instead of a raw
    // pointer to the popup.
    engine::Ref<engine::SceneObject> popup(&Owner());
    TavrinExtensions::DoClose(panel, [popup] {
        if (engine::SceneObject* p = popup.Get()) p->SetActive(false);
    });
}

}  // namespace ropemaze
