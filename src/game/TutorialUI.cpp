#include "src/game/TutorialUI.h"

#include "engine/camera/Camera.h"
#include "engine/tween/Tween.h"
#include "src/foundation/TavrinExtensions.h"
#include "src/game/GameManager.h"
#include "src/game/model/TutorialLevel.h"

namespace ropemaze {

void TutorialUI::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("rct_tutUI", rct_tutUI);
    v("rct_imageFocus", rct_imageFocus);
    v("rct_arrowRect", rct_arrowRect);
    v("rct_arrowAnim", rct_arrowAnim);
    v("txt_message", txt_message);
    v("btn_SubmitTut", btn_SubmitTut);
    v("mouseEvent", mouseEvent);
}

void TutorialUI::OnCreate() {
    Singleton<TutorialUI>::OnCreate();
    if (engine::Button* b = btn_SubmitTut.Get())
        b->onClick.AddListener([this] { OnClickSumitTutorial(); });
    if (OnMouseEventEmitter* e = mouseEvent.Get()) {
        mouseToken_ = e->OnMouseDownEvent.Subscribe([this] { OnClickSumitTutorial(); });
        mouseSubscribed_ = true;
    }
}

void TutorialUI::OnDestroy() {
    if (mouseSubscribed_)
        if (OnMouseEventEmitter* e = mouseEvent.Get()) e->OnMouseDownEvent.Unsubscribe(mouseToken_);
    mouseSubscribed_ = false;
    Singleton<TutorialUI>::OnDestroy();
}

void TutorialUI::PlayTutorial(TutorialLevel* tutorialLevel) {
    if (!tutorialLevel) return;
    engine::RectTransform* root = rct_tutUI.Get();
    GameManager* gm = GameManager::Instance();
    engine::Camera* cam = gm ? gm->CameraMain.Get() : nullptr;
    if (!cam) cam = engine::Camera::Main();
    if (!root || !cam) return;
    // Where a spot shows, as a position in the overlay's units from its lower-left corner.
    auto anchorOf = [&](const engine::Ref<engine::SceneObject>& spot) {
        engine::SceneObject* o = spot.Get();
        if (!o) return engine::Vector2{};
        return TavrinExtensions::CalculateAnchorPos(o->GetTransform(), *cam, *root).Min();
    };
    const engine::Vector2 focus = anchorOf(tutorialLevel->tr_TargetFocus);
    engine::RectTransform* spot = rct_imageFocus.Get();
    engine::RectTransform* frame = rct_arrowRect.Get();
    engine::RectTransform* arrow = rct_arrowAnim.Get();
    if (spot) {
        spot->SetSizeDelta(tutorialLevel->focusSize);
        spot->SetAnchoredPosition(focus);
    }
    if (frame) frame->SetSizeDelta(tutorialLevel->focusSize);
    if (engine::Text* text = txt_message.Get()) {
        text->SetText(tutorialLevel->Message);
        // The message pulses between full white and half-transparent white.
        engine::Tween::Recolor(*text, engine::Color{1, 1, 1, 0.5f}, 2)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (tutorialLevel->TutType == TutorialType::Drag) {
        const engine::Vector2 from = anchorOf(tutorialLevel->tr_DragFrom);
        const engine::Vector2 to = anchorOf(tutorialLevel->tr_DragTo);
        if (frame) {
            frame->SetAnchoredPosition(from);
            engine::Tween::AnchorMove(*frame, to, 2).SetLoops(-1, engine::LoopType::Restart);
        }
    } else {
        if (frame) frame->SetAnchoredPosition(focus);
        if (arrow) {
            arrow->SetAnchoredPosition({0, 30});
            engine::Tween::AnchorMoveY(*arrow, 0, 1).SetLoops(-1, engine::LoopType::Restart);
        }
    }
    root->Owner().SetActive(true);
}

void TutorialUI::OnClickSumitTutorial() {
    if (engine::RectTransform* root = rct_tutUI.Get()) root->Owner().SetActive(false);
    OnTutorialFinish.Raise();
    if (mouseSubscribed_)
        if (OnMouseEventEmitter* e = mouseEvent.Get()) e->OnMouseDownEvent.Unsubscribe(mouseToken_);
    mouseSubscribed_ = false;
}

}  // namespace ropemaze
