#pragma once
// The game scene's hint overlay: shows a level's TutorialLevel over the maze — the spotlight
// and the message, and either an arrow bobbing over the spot or sliding along the drag — and
// hides it when the player taps its button or presses the hand (the press emitter), which
// raises OnTutorialFinish. Its looping animations are left running when it hides; they end
// with the scene.

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/foundation/Event.h"
#include "src/foundation/OnMouseEventEmitter.h"
#include "src/foundation/Singleton.h"

namespace engine {
class Camera;
}

namespace ropemaze {

class TutorialLevel;

class TutorialUI : public Singleton<TutorialUI> {
    ENGINE_TYPE(TutorialUI)
public:
    engine::Ref<engine::RectTransform> rct_tutUI;  // the overlay's root and reference rectangle
    Event<> OnTutorialFinish;
    engine::Ref<engine::RectTransform> rct_imageFocus;  // the spotlight
    engine::Ref<engine::RectTransform> rct_arrowRect;   // the frame that carries the arrow
    engine::Ref<engine::RectTransform> rct_arrowAnim;   // the arrow inside it
    engine::Ref<engine::Text> txt_message;
    engine::Ref<engine::Button> btn_SubmitTut;
    engine::Ref<OnMouseEventEmitter> mouseEvent;  // on the hand: pressing it dismisses too

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Shows the hint `tutorialLevel` describes (nothing for none).
    void PlayTutorial(TutorialLevel* tutorialLevel);
    // Hides the hint and raises OnTutorialFinish; after it a press on the hand no longer
    // dismisses anything (the button still would).
    void OnClickSumitTutorial();

private:
    // Moves the message and the button clear of the maze, the figures, the hint itself and
    // the advert banner.
    void PlaceMessage(const TutorialLevel& hint, engine::RectTransform& root, engine::Camera& cam);
    // The advert banner's top edge in the overlay's units; 0 with no banner up.
    float BannerTop(const engine::RectTransform& root) const;
    bool ArrowWouldCoverAFigure(engine::Vector2 focus, float half, engine::RectTransform& root,
                                engine::Camera& cam) const;

    engine::Ref<TutorialLevel> shownHint_;
    float placedBannerTop_ = 0;  // the banner's top when the message was placed
    bool arrowBelow_ = false;    // the focus arrow points up at its spot from below

    Event<>::Token mouseToken_ = 0;
    bool mouseSubscribed_ = false;
};

}  // namespace ropemaze
