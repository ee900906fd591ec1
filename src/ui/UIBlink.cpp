/*
 * Starts an endless linear fade on a graphic, first killing the tweens already on it so that two
 * fades don't fight over its colour.
 */
#include "src/ui/UIBlink.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace ropemaze {

void UIBlink::Start(engine::Graphic* graphic) {
    if (!graphic) return;
    engine::Tween::KillTarget(*graphic);
    graphic->SetColor(engine::Color::White());
    engine::Tween::Recolor(*graphic, engine::Color::White().WithAlpha(0), kHalfPeriod)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUnscaled();
}

}  // namespace ropemaze
