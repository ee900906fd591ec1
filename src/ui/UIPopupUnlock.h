#pragma once
// The popup that announces, at the end of a level, that a character or a dog has become
// available, and offers to take it at once for a rewarded advert. The game scene's
// controller opens it for each skin the level unlocked and goes on with the level's end
// (the next unlock, then the end-of-level popup) only when it has closed. Got-it appears
// after 2 s and leaves the skin unlocked, to be claimed later in the collections.

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "src/game/model/GameEnums.h"
#include "src/ui/UIPopup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace ropemaze {

class ButtonVideoReward;
class CollectionItemConfig;

class UIPopupUnlock : public UIPopup {
    ENGINE_TYPE(UIPopupUnlock)
public:
    static constexpr float kGotItDelay = 2.0f;

    engine::Ref<engine::RectTransform> rct_pop;
    engine::Ref<engine::Image> img_outline;
    engine::Ref<engine::Image> img_bg;
    engine::Ref<engine::Image> img_fill;
    engine::Ref<engine::Button> btn_gotIt;
    engine::Ref<engine::Text> txt_gotit;
    engine::Ref<ButtonVideoReward> btn_UnlockFree;  // claims the skin for a rewarded advert
    engine::Ref<engine::Text> txt_title;            // "NEW CHARACTER!" or "NEW DOG!"

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;

    // Opens the popup and plays the win jingle.
    void Show();
    // Shows the skin of kind `itType` and id `id` with `fill` of its picture uncovered, and
    // keeps `whenClose` for after the popup has closed.
    void Init(CollectionItemType itType, int32_t id, float fill, std::function<void()> whenClose);
    const CollectionItemConfig* Config() const { return conf; }

    void OnClickGotIt();
    // The claim advert was watched to its reward: the skin is owned and equipped.
    void OnUnlockFreeSuccess();

private:
    std::function<void()> actionWhenClose;
    const CollectionItemConfig* conf = nullptr;
    bool closing_ = false;
};

}  // namespace ropemaze
