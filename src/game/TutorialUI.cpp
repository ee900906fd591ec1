#include "src/game/TutorialUI.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/tween/Tween.h"
#include "src/foundation/TavrinExtensions.h"
#include "src/game/GameManager.h"
#include "src/game/TutorialMessageLayout.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/game/model/TutorialLevel.h"
#include "src/player/UserData.h"
#include "src/rope/HandDrag.h"
#include "src/services/AdsManager.h"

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

// A banner that loads while the hint shows (a level opened straight from start-up) comes up
// under the button: the message and the button move up out of its way.
void TutorialUI::OnUpdate() {
    engine::RectTransform* root = rct_tutUI.Get();
    TutorialLevel* hint = shownHint_.Get();
    if (!root || !hint || !root->Owner().ActiveSelf()) return;
    if (BannerTop(*root) == placedBannerTop_) return;
    GameManager* gm = GameManager::Instance();
    engine::Camera* cam = gm ? gm->CameraMain.Get() : nullptr;
    if (!cam) cam = engine::Camera::Main();
    if (cam) PlaceMessage(*hint, *root, *cam);
}

float TutorialUI::BannerTop(const engine::RectTransform& root) const {
    AdsManager* ads = AdsManager::Instance();
    if (!ads || UserData::Instance().noAd) return 0;
    const sdk::ads::BannerLayout& banner = ads->BannerLayout();
    engine::Vector3 r[4];
    root.WorldCorners(r);
    const float pixels = r[2].y - r[0].y;
    if (pixels <= 0 || banner.height <= 0) return 0;
    return std::max(0.0f, (banner.y + banner.height - r[0].y) * root.Rect().height / pixels);
}

void TutorialUI::OnDestroy() {
    if (mouseSubscribed_)
        if (OnMouseEventEmitter* e = mouseEvent.Get()) e->OnMouseDownEvent.Unsubscribe(mouseToken_);
    mouseSubscribed_ = false;
    Singleton<TutorialUI>::OnDestroy();
}

namespace {

// The arrow stands on its frame's top edge and bobs up to 30 above it; 150 covers it, and it
// is 90 wide.
constexpr float kArrowReach = 150, kArrowHalfWidth = 45;

// The far end of the message's pulse from white.
constexpr engine::Color kMessagePulseColor{1.0f, 0.84f, 0.42f, 1.0f};

}  // namespace

// Whether the arrow, pointing down at a spot of half height `half` centred at `focus`, would
// stand over the dog or the character (figures beside the entrance often stand just above
// the maze).
bool TutorialUI::ArrowWouldCoverAFigure(engine::Vector2 focus, float half,
                                        engine::RectTransform& root, engine::Camera& cam) const {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    const float left = focus.x - kArrowHalfWidth, right = focus.x + kArrowHalfWidth;
    const float low = focus.y + half, high = low + kArrowReach;
    for (MazeRunnerDogPrefab* figure : {gm->goDog.Get(), gm->goChar.Get()}) {
        if (!figure || !figure->Owner().ActiveInHierarchy()) continue;
        const engine::UIRect r =
            TavrinExtensions::CalculateAnchorPos(figure->GetTransform(), cam, root);
        if (r.x + r.width / 2 > left && r.x - r.width / 2 < right && r.y + r.height / 2 > low &&
            r.y - r.height / 2 < high)
            return true;
    }
    return false;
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
        // The message pulses between white and a soft gold, both opaque on the solid backing,
        // so it reads as well at the low point of its pulse as the other labels do.
        engine::Tween::Recolor(*text, kMessagePulseColor, 2).SetLoops(-1, engine::LoopType::Yoyo);
    }
    arrowBelow_ = false;
    if (tutorialLevel->TutType == TutorialType::Drag) {
        const engine::Vector2 from = anchorOf(tutorialLevel->tr_DragFrom);
        const engine::Vector2 to = anchorOf(tutorialLevel->tr_DragTo);
        if (frame) {
            frame->SetAnchoredPosition(from);
            engine::Tween::AnchorMove(*frame, to, 2).SetLoops(-1, engine::LoopType::Restart);
        }
    } else {
        // Where a figure stands above the spot, the arrow points up at it from below instead:
        // its frame is turned upside down, so the arrow stands on the frame's bottom edge.
        arrowBelow_ = ArrowWouldCoverAFigure(focus, tutorialLevel->focusSize.y / 2, *root, *cam);
        if (frame) frame->SetAnchoredPosition(focus);
        if (arrow) {
            arrow->SetAnchoredPosition({0, 30});
            engine::Tween::AnchorMoveY(*arrow, 0, 1).SetLoops(-1, engine::LoopType::Restart);
        }
    }
    if (frame) frame->GetTransform().SetLocalScale({1, arrowBelow_ ? -1.0f : 1.0f, 1});
    shownHint_ = tutorialLevel;
    PlaceMessage(*tutorialLevel, *root, *cam);
    root->Owner().SetActive(true);
}

namespace {

// A rectangle's height span on `root`, from its world (screen) corners.
HeightSpan ScreenSpan(const engine::RectTransform& rect, const engine::RectTransform& root) {
    engine::Vector3 r[4], c[4];
    root.WorldCorners(r);
    rect.WorldCorners(c);
    const float pixels = r[2].y - r[0].y;
    const float scale = pixels > 0 ? root.Rect().height / pixels : 1;
    return {(c[0].y - r[0].y) * scale, (c[2].y - r[0].y) * scale};
}

}  // namespace

void TutorialUI::PlaceMessage(const TutorialLevel& hint, engine::RectTransform& root,
                              engine::Camera& cam) {
    engine::Text* text = txt_message.Get();
    engine::SceneObject* panelObject = text ? text->Owner().Parent() : nullptr;
    engine::RectTransform* panel = panelObject ? engine::RectTransform::Of(*panelObject) : nullptr;
    engine::RectTransform* button =
        btn_SubmitTut.Get() ? engine::RectTransform::Of(btn_SubmitTut->Owner()) : nullptr;
    GameManager* gm = GameManager::Instance();
    if (!panel || !button || !gm) return;

    std::vector<HeightSpan> keepClear;
    auto keep = [&](engine::SceneObject* o) {
        if (!o || !o->ActiveInHierarchy()) return;
        const engine::UIRect r = TavrinExtensions::CalculateAnchorPos(o->GetTransform(), cam, root);
        keepClear.push_back({r.y - r.height / 2, r.y + r.height / 2});
    };
    if (LevelPrefab* layout = gm->CurrentLevelPrefab.Get()) keep(layout->mazeParent.Get());
    if (gm->goDog) keep(&gm->goDog->Owner());
    if (gm->goChar) keep(&gm->goChar->Owner());
    if (gm->go_hand) keep(&gm->go_hand->Owner());
    // The spotlight and the arrow over it (or under it), or over both ends of the drag.
    const float half = hint.focusSize.y / 2;
    auto keepSpot = [&](const engine::Ref<engine::SceneObject>& spot, bool arrowBelow) {
        if (!spot) return;
        const engine::UIRect r =
            TavrinExtensions::CalculateAnchorPos(spot->GetTransform(), cam, root);
        keepClear.push_back(arrowBelow ? HeightSpan{r.y - half - kArrowReach, r.y + half}
                                       : HeightSpan{r.y - half, r.y + half + kArrowReach});
    };
    keepSpot(hint.tr_TargetFocus, arrowBelow_);
    if (hint.TutType == TutorialType::Drag) {
        keepSpot(hint.tr_DragFrom, false);
        keepSpot(hint.tr_DragTo, false);
    }

    TutorialMessageLayout layout;
    layout.overlayHeight = root.Rect().height;
    layout.messageHeight = panel->SizeDelta().y;
    layout.buttonHeight = button->SizeDelta().y;
    // The top bar (the pause button's row) and the advert banner, when there is one.
    if (gm->btn_Pause)
        if (auto* pause = engine::RectTransform::Of(gm->btn_Pause->Owner()))
            layout.topReserve = layout.overlayHeight - ScreenSpan(*pause, root).low;
    placedBannerTop_ = BannerTop(root);
    layout.bottomReserve = placedBannerTop_;
    const std::optional<TutorialMessagePlace> place = layout.Place(std::move(keepClear));
    if (!place) return;  // nowhere clear: the overlay's own layout stands
    auto moveTo = [](engine::RectTransform& rect, float centreY) {
        // The overlay anchors both at its bottom edge, so the anchored y is the centre's.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, centreY});
    };
    moveTo(*panel, place->messageY);
    moveTo(*button, place->buttonY);
}

void TutorialUI::OnClickSumitTutorial() {
    if (engine::RectTransform* root = rct_tutUI.Get()) root->Owner().SetActive(false);
    OnTutorialFinish.Raise();
    if (mouseSubscribed_)
        if (OnMouseEventEmitter* e = mouseEvent.Get()) e->OnMouseDownEvent.Unsubscribe(mouseToken_);
    mouseSubscribed_ = false;
}

}  // namespace ropemaze
