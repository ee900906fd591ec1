/*
 * Taps a full-screen advert's close button over two calls: one puts the finger down on the
 * button's centre, the next lifts it at the same point.
 */
#include "app/autoplay/AdvertCloser.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdMediation.h"

namespace ropemaze_app {

bool AdvertCloser::AdvertUp() {
    const sdk::ads::AdMediation* ads = sdk::ads::AdMediation::Find();
    return ads && ads->IsShowingFullscreen();
}

void AdvertCloser::AfterFrame() {
    // The release comes before any lookup, so the finger is lifted even when the advert has gone
    // since the press.
    if (pressing_) {
        engine::Input::ReleaseFinger(at_);
        pressing_ = false;
        return;
    }
    sdk::ads::AdMediation* ads = sdk::ads::AdMediation::Find();
    engine::RectTransform* close = ads ? ads->FullscreenCloseButton() : nullptr;
    if (!close) return;
    engine::Vector3 c[4];
    close->WorldCorners(c);
    at_ = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    engine::Input::PressFinger(at_);
    pressing_ = true;
}

}  // namespace ropemaze_app
