#pragma once
// The full-screen test advert of the desktop mode: a card saying it is a test advert, what
// was asked for (format, network, unit), a countdown in the corner, and a close button that
// takes the countdown's place when it ends. It lies over everything in the window, and its
// backdrop takes every press, so nothing reaches the game underneath while it is up. Built
// from the template "Sdk/TestAdOverlay" and kept across scene changes, since a scene may
// change under an advert.

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "sdk/ads/AdRecords.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace sdk::ads {

class TestAdOverlay {
public:
    static constexpr const char* kTemplatePath = "Sdk/TestAdOverlay";

    // `onClose` runs when the close button is pressed, `onClick` when the advert itself is.
    TestAdOverlay(AdFormat format, const AdInfo& info, float countdownSeconds,
                  std::function<void()> onClose, std::function<void()> onClick);
    ~TestAdOverlay();
    TestAdOverlay(const TestAdOverlay&) = delete;
    TestAdOverlay& operator=(const TestAdOverlay&) = delete;

    // Shows the time left of `countdownSeconds` after `elapsed` seconds on screen; at the
    // end, the close button (and, for a rewarded advert, that the reward is earned).
    void Tick(double elapsed);
    bool CountdownOver() const { return over_; }

    // The close button once it is there, else null.
    engine::RectTransform* CloseButton() const;
    engine::SceneObject* Root() const { return root_.Get(); }

private:
    void SetText(const char* path, const std::string& text) const;

    engine::Ref<engine::SceneObject> root_;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Text> countdown_;
    AdFormat format_;
    float countdownSeconds_;
    int shownSecond_ = -1;
    bool over_ = false;
};

}  // namespace sdk::ads
