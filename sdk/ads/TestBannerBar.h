#pragma once
// The desktop mode's banner: a bar across the bottom of the window in the banner's
// background colour, labelled as a test banner. A press on it is a click on the advert.
// Built from the template "Sdk/TestBanner" and kept across scene changes.

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "sdk/ads/AdRecords.h"

namespace sdk::ads {

class TestBannerBar {
public:
    static constexpr const char* kTemplatePath = "Sdk/TestBanner";
    // The bar's height in pixels of a 1080-pixel-wide screen (a phone banner's 50 points).
    static constexpr float kReferenceHeight = 150;
    static constexpr float kReferenceWidth = 1080;

    TestBannerBar(const AdInfo& info, std::function<void()> onClick);
    ~TestBannerBar();
    TestBannerBar(const TestBannerBar&) = delete;
    TestBannerBar& operator=(const TestBannerBar&) = delete;

    void SetVisible(bool visible);
    void SetBackground(engine::Color color);
    engine::SceneObject* Root() const { return root_.Get(); }

    // Where a banner at `position` lies on the current screen, in screen pixels.
    static BannerLayout LayoutOnScreen(BannerPosition position);

private:
    engine::Ref<engine::SceneObject> root_;
};

}  // namespace sdk::ads
