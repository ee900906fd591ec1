#pragma once
// The desktop's visible stand-in for a vibration: the main camera's picture jitters by a
// few pixels, fading out over a fraction of a second of real (unscaled) time, then settles
// back exactly. Lives on a hidden object kept across scene changes; a new shake replaces
// one still running.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace sdk::haptics {

class CameraShake : public engine::Component {
    ENGINE_TYPE(CameraShake)
public:
    // Starts (or restarts) a shake of `pixels` for `seconds`.
    static void Start(float pixels, float seconds);
    static CameraShake* Running();

    void OnUpdate() override;
    void OnDestroy() override;

    float Remaining() const { return remaining_; }

private:
    void Settle();

    float pixels_ = 0;
    float seconds_ = 0;
    float remaining_ = 0;
    int step_ = 0;
    engine::Ref<engine::Camera> camera_;
    static inline engine::Ref<CameraShake> instance_;
};

}  // namespace sdk::haptics
