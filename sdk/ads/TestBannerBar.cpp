/*
 * Builds the test banner from its template, labels it with the network's name and passes presses
 * on the bar to the click callback. The bar starts hidden and appears only through SetVisible. If
 * the template is missing, the root stays empty and the setters do nothing, while LayoutOnScreen
 * still answers, since it works from the screen size alone.
 */
#include "sdk/ads/TestBannerBar.h"

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sdk::ads {

TestBannerBar::TestBannerBar(const AdInfo& info, std::function<void()> onClick) {
    const auto* original = engine::Resources::Load<engine::Template>(kTemplatePath);
    engine::SceneObject* root = original ? engine::Instantiate(*original) : nullptr;
    if (!root) {
        engine::Log::Error(
            "AdMediation: the test banner template is missing; the banner is "
            "not drawn");
        return;
    }
    root_ = engine::Ref<engine::SceneObject>(root);
    engine::Engine::Current().Scenes().KeepAcrossScenes(*root);
    if (engine::SceneObject* label = root->Find("Bar/txt_label"))
        if (auto* text = label->GetComponent<engine::Text>())
            text->SetText("Test banner · " + info.networkName);
    if (engine::SceneObject* bar = root->Find("Bar"))
        if (auto* button = bar->GetComponent<engine::Button>())
            button->onClick.AddListener([onClick] { onClick(); });
    root->SetActive(false);
}

TestBannerBar::~TestBannerBar() {
    if (engine::SceneObject* root = root_.Get(); root && engine::Engine::HasCurrent())
        root->Destroy();
}

void TestBannerBar::SetVisible(bool visible) {
    if (engine::SceneObject* root = root_.Get()) root->SetActive(visible);
}

void TestBannerBar::SetBackground(engine::Color color) {
    engine::SceneObject* root = root_.Get();
    engine::SceneObject* bar = root ? root->Find("Bar") : nullptr;
    if (auto* image = bar ? bar->GetComponent<engine::Image>() : nullptr) image->SetColor(color);
}

BannerLayout TestBannerBar::LayoutOnScreen(BannerPosition position) {
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    // The height follows the screen's width, so the bar keeps its proportions: 1080 wide gives 150
    // pixels, 720 wide gives 150 * 720 / 1080 = 100.
    const float height = kReferenceHeight * screen.x / kReferenceWidth;
    // y is measured up from the bottom edge: on a 1080 by 1920 screen a TopCenter banner starts at
    // 1920 - 150 = 1770. Other positions get 0, the bottom.
    const float y = position == BannerPosition::TopCenter ? screen.y - height : 0;
    return {0, y, screen.x, height};
}

}  // namespace sdk::ads
