#pragma once
// The result panel at the end of a level: won or lost, the coins a win pays, and buttons to
// play the level again or go on to the next one. It stands in until the end-of-level popup
// with its reward bonus and figures is built; like that popup it asks for the end-of-level
// interstitial first and, once that is over, pays a win's reward and advances the profile.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace ropemaze {

class UIInterimResult : public engine::Component {
    ENGINE_TYPE(UIInterimResult)
public:
    engine::Ref<engine::RectTransform> rct_panel;  // zoomed open
    engine::Ref<engine::Text> txt_result;
    engine::Ref<engine::Text> txt_reward;
    engine::Ref<engine::Button> btn_retry;
    engine::Ref<engine::Button> btn_next;  // shown after a win

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;

    // Opens the panel for the level just played.
    void Show(bool isWin, int32_t coinReward);
    bool IsShown() const { return shown_; }
    bool ShownWin() const { return isWin_; }

    void OnClickRetry();
    void OnClickNext();

private:
    void PayOut();

    bool shown_ = false;
    bool isWin_ = false;
    bool paid_ = false;
    int32_t coinReward_ = 0;
    int32_t playedLevel_ = 0;
    engine::Vector2 retryPlace_;  // where the scene puts the retry button, beside next
};

}  // namespace ropemaze
