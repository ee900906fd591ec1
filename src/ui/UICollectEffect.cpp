#include "src/ui/UICollectEffect.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "src/foundation/ObjectPoolManager.h"

namespace ropemaze {

using engine::RectTransform;
using engine::Sequence;
using engine::Tween;
using engine::Vector2;

void UICollectEffect::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("canvasCoin", canvasCoin);
    v("rct_coinsParent", rct_coinsParent);
    v("go_coin", go_coin);
    v("RangeBloom", RangeBloom);
    v("DurationBloom", DurationBloom);
    v("DurationFlyMin", DurationFlyMin);
    v("DurationFlyMax", DurationFlyMax);
}

Sequence UICollectEffect::Show(Vector2 flyFromViewport, Vector2 flyToViewport,
                               engine::Sprite* iconSprite, int count,
                               std::function<void()> actBeforeStartFly,
                               std::function<void(int)> actWhenACoinFlyDone,
                               std::function<void()> actWhenFlyDone) {
    coinCount = 0;
    if (actBeforeStartFly) actBeforeStartFly();

    // Bound to the effect: when its scene goes away mid-flight, no arrival or completion runs
    // against interface that no longer exists.
    Sequence sequence = Sequence::Create();
    sequence.SetTarget(this);
    RectTransform* parent = rct_coinsParent.Get();
    if (parent && go_coin) {
        const engine::UIRect area = parent->Rect();
        const Vector2 start{area.width * flyFromViewport.x, area.height * flyFromViewport.y};
        const Vector2 end{area.width * flyToViewport.x, area.height * flyToViewport.y};
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* coin = ObjectPoolManager::Spawn(go_coin.Get());
            if (!coin) break;  // no pool manager: logged there; fewer coins fly
            coin->SetActive(true);
            coin->SetParent(&parent->Owner(), false);
            coin->GetTransform().SetLocalScale(engine::Vector3::One());
            // Without an icon the coin keeps the template's own picture rather than
            // flying as a blank square.
            auto* image = coin->GetComponent<engine::Image>();
            if (image && iconSprite) image->SetSprite(iconSprite);
            RectTransform* rect = RectTransform::Of(*coin);
            if (!rect) {
                ObjectPoolManager::Unspawn(coin);
                continue;
            }
            engine::Ref<engine::SceneObject> coinRef(coin);
            auto arrived = [actWhenACoinFlyDone, coinRef](int index) {
                if (actWhenACoinFlyDone) actWhenACoinFlyDone(index);
                ObjectPoolManager::Unspawn(coinRef.Get());
            };
            // Inserted at the start, so every coin bursts at once.
            sequence.Insert(0, ACoinFlySequence(start, end, *rect, arrived));
        }
    }
    if (actWhenFlyDone) sequence.OnComplete(std::move(actWhenFlyDone));
    return sequence;
}

Sequence UICollectEffect::ACoinFlySequence(Vector2 flyFrom, Vector2 flyTo, RectTransform& rct,
                                           std::function<void(int)> act) {
    const float flyTime = engine::Random::Range(DurationFlyMin, DurationFlyMax);
    const Vector2 offset{engine::Random::Range(-RangeBloom, RangeBloom),
                         engine::Random::Range(-RangeBloom, RangeBloom)};
    // A coin reused from the pool may still carry a flight that was cut short.
    Tween::KillTarget(rct);
    Tween::KillTarget(rct.Owner());
    rct.SetAnchoredPosition(flyFrom);
    Sequence flight = Sequence::Create();
    engine::Ref<UICollectEffect> self(this);
    flight
        .Append(
            Tween::AnchorMove(rct, flyFrom + offset, DurationBloom).SetEase(engine::Ease::OutCubic))
        .Append(Tween::AnchorMove(rct, flyTo, flyTime).SetEase(engine::Ease::InCubic))
        .AppendCallback([self, act = std::move(act)] {
            // The arrival counter lives on the component; without it there is nothing to
            // count (the scene is going away).
            UICollectEffect* effect = self.Get();
            if (!effect) return;
            if (act) act(effect->coinCount);
            ++effect->coinCount;
        });
    return flight;
}

}  // namespace ropemaze
