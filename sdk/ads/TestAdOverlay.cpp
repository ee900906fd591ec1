/*
 * Builds the full-screen test advert from its template and runs its countdown. The constructor
 * fills in the texts, hides the close button and connects the presses; Tick, given the total
 * seconds on screen, later swaps the counter for that button. Without the template nothing is
 * drawn, yet Tick still runs the countdown to its end, because each step that needs an object
 * checks its Ref first.
 */
#include "sdk/ads/TestAdOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk::ads {

namespace {

std::string FormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "Rewarded test advert";
        case AdFormat::AppOpen:
            return "App-open test advert";
        default:
            return "Test advert";
    }
}

}  // namespace

TestAdOverlay::TestAdOverlay(AdFormat format, const AdInfo& info, float countdownSeconds,
                             std::function<void()> onClose, std::function<void()> onClick)
    : format_(format), countdownSeconds_(countdownSeconds) {
    const auto* original = engine::Resources::Load<engine::Template>(kTemplatePath);
    engine::SceneObject* root = original ? engine::Instantiate(*original) : nullptr;
    if (!root) {
        engine::Log::Error(
            "AdMediation: the test advert template is missing; the advert is "
            "up but not drawn");
        return;
    }
    root_ = engine::Ref<engine::SceneObject>(root);
    engine::Engine::Current().Scenes().KeepAcrossScenes(*root);

    SetText("Card/Header/txt_title", FormatTitle(format));
    SetText("Card/txt_info", std::string(FormatLabel(format)) + " · " + info.networkName +
                                 "\nad unit " + info.adUnitId);
    // Other formats get an empty text here, so the card promises no reward.
    SetText("Card/txt_reward",
            format == AdFormat::Rewarded ? "Watch to the end to earn your reward" : "");
    if (engine::SceneObject* c = root->Find("Countdown/txt_countdown"))
        countdown_ = engine::Ref<engine::Text>(c->GetComponent<engine::Text>());
    if (engine::SceneObject* b = root->Find("btn_close")) {
        close_ = engine::Ref<engine::Button>(b->GetComponent<engine::Button>());
        b->SetActive(false);
        if (engine::Button* button = close_.Get())
            button->onClick.AddListener([onClose] { onClose(); });
    }
    if (engine::SceneObject* b = root->Find("Card/btn_learnMore"))
        if (auto* button = b->GetComponent<engine::Button>())
            button->onClick.AddListener([onClick] { onClick(); });
    // Shows the full count at once instead of the template's text. A countdown of 0 goes straight
    // to the ended state, with the close button visible.
    Tick(0);
}

TestAdOverlay::~TestAdOverlay() {
    // The root is empty when the template was missing, and at shutdown the engine may be gone
    // before the overlay; in both cases Destroy must not be called.
    if (engine::SceneObject* root = root_.Get(); root && engine::Engine::HasCurrent())
        root->Destroy();
}

void TestAdOverlay::SetText(const char* path, const std::string& text) const {
    engine::SceneObject* root = root_.Get();
    engine::SceneObject* o = root ? root->Find(path) : nullptr;
    if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

void TestAdOverlay::Tick(double elapsed) {
    // The change to the ended state is made once; later ticks leave the card alone.
    if (over_) return;
    const double left = countdownSeconds_ - elapsed;
    if (left > 0) {
        // Rounding up keeps 0 off the screen: of 5 seconds, 0.5 elapsed leaves 4.5 and shows 5,
        // while 4.5 elapsed leaves 0.5 and shows 1. The text is set only when this number changes,
        // and the start value -1 makes the first tick write it.
        const int second = static_cast<int>(std::ceil(left));
        if (second != shownSecond_) {
            shownSecond_ = second;
            if (engine::Text* t = countdown_.Get()) t->SetText(std::to_string(second));
        }
        return;
    }
    // Set before the root is checked, so CountdownOver turns true for an advert that is not drawn
    // as well.
    over_ = true;
    engine::SceneObject* root = root_.Get();
    if (!root) return;
    if (engine::SceneObject* c = root->Find("Countdown")) c->SetActive(false);
    if (engine::Button* b = close_.Get()) b->Owner().SetActive(true);
    if (format_ == AdFormat::Rewarded) SetText("Card/txt_reward", "Reward earned!");
}

engine::RectTransform* TestAdOverlay::CloseButton() const {
    engine::Button* b = close_.Get();
    // An inactive button counts as absent, so this gives null during the countdown and also while
    // a parent object is inactive.
    if (!b || !b->Owner().ActiveInHierarchy()) return nullptr;
    return b->Owner().GetComponent<engine::RectTransform>();
}

}  // namespace sdk::ads
