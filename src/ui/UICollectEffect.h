#pragma once
// The coin-fly effect of the game scene: coin icons burst out around a start point and then
// fly, each in its own time, to an end point (normally the coin counter). Callers hear each
// arrival and the end of the whole effect, and count up or play sounds from there.
//
// Positions are screen fractions ((0, 0) lower-left, (1, 1) upper-right). They map onto
// anchored positions of the coins inside `rct_coinsParent`, which covers the whole screen;
// the coin template is anchored at its parent's lower-left corner. Coins come from and go
// back to the shared ObjectPoolManager.

#include <functional>

#include "engine/core/AssetRef.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/Singleton.h"

namespace ropemaze {

class UICollectEffect : public Singleton<UICollectEffect> {
    ENGINE_TYPE(UICollectEffect)

public:
    engine::Ref<engine::RectTransform> rct_coinsParent;
    engine::AssetRef<engine::Template> go_coin;  // one coin: an Image in a RectTransform
    float RangeBloom = 100;      // largest burst offset on each axis, in the parent's units
    float DurationBloom = 0.5f;  // seconds of the burst
    float DurationFlyMin = 1;    // range of the flight time in seconds (both inclusive)
    float DurationFlyMax = 2;

    // --- read from content, used by nothing ----------------------------------------------
    // The overlay canvas that holds the coins; the coins are placed through rct_coinsParent.
    engine::Ref<engine::Canvas> canvasCoin;

    void Fields(engine::FieldVisitor& v) override;

    // Flies `count` coins showing `iconSprite` (null: the template's picture) from one screen
    // point to another; count <= 0 flies none and completes at the first tween update.
    // `actWhenACoinFlyDone` receives the number of coins that arrived before this one (0 for
    // the first arrival). The returned sequence completes when the last coin has arrived;
    // callers may join it into their own or change its clock before the next tween update.
    engine::Sequence Show(engine::Vector2 flyFromViewport, engine::Vector2 flyToViewport,
                          engine::Sprite* iconSprite, int count,
                          std::function<void()> actBeforeStartFly = nullptr,
                          std::function<void(int)> actWhenACoinFlyDone = nullptr,
                          std::function<void()> actWhenFlyDone = nullptr);

    // The flight of one coin, positions in the parent's units: a burst to a random offset
    // (out-cubic), then the flight to `flyTo` (in-cubic); `act` gets the arrival index.
    engine::Sequence ACoinFlySequence(engine::Vector2 flyFrom, engine::Vector2 flyTo,
                                      engine::RectTransform& rct, std::function<void(int)> act);

    // Coins arrived since the last Show.
    int CoinCount() const { return coinCount; }

private:
    int coinCount = 0;
};

}  // namespace ropemaze
