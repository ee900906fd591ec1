/*
 * Runs one shared shake on a component that is made at the first Start and then reused. Start sets
 * size and length, OnUpdate counts the time down and gives the main camera a shrinking draw
 * offset, and Settle sets the offset back to zero on a restart, a camera change, the end or
 * destruction.
 */
#include "sdk/haptics/CameraShake.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace sdk::haptics {

namespace {
// Directions the picture jumps to in turn: opposite sides, so it reads as a shake and
// never drifts one way.
constexpr float kJitter[][2] = {{1, 0.3f}, {-0.8f, -0.6f}, {0.4f, 1}, {-1, 0.2f}, {0.6f, -1}};
constexpr int kJitterCount = sizeof kJitter / sizeof kJitter[0];
}  // namespace

void CameraShake::Start(float pixels, float seconds) {
    if (!engine::Engine::HasCurrent() || pixels <= 0 || seconds <= 0) return;
    CameraShake* shake = instance_.Get();
    if (!shake) {
        engine::SceneObject& holder = engine::SceneObject::Create("===CAMERA SHAKE===");
        engine::Engine::Current().Scenes().KeepAcrossScenes(holder);
        shake = &holder.AddComponent<CameraShake>();
        instance_ = shake;
    }
    shake->Settle();
    shake->pixels_ = pixels;
    shake->seconds_ = seconds;
    shake->remaining_ = seconds;
    shake->step_ = 0;
}

CameraShake* CameraShake::Running() {
    CameraShake* shake = instance_.Get();
    return shake && shake->remaining_ > 0 ? shake : nullptr;
}

void CameraShake::OnUpdate() {
    if (remaining_ <= 0) return;
    remaining_ -= engine::Time::UnscaledDeltaTime();
    if (remaining_ <= 0) {
        Settle();
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // If the main camera changes mid-shake, the old one must be set back or its picture would stay
    // displaced; remaining_ is still positive, so the shake goes on with the new camera.
    if (camera_.Get() != camera) Settle();
    camera_ = camera;
    // For 6 pixels over 0.15 s, 0.075 s left gives a fade of 0.5, so the direction {1, 0.3}
    // becomes an offset of (3, 0.9).
    const float fade = remaining_ / seconds_;
    const float* d = kJitter[step_++ % kJitterCount];
    camera->SetDrawOffset({d[0] * pixels_ * fade, d[1] * pixels_ * fade});
}

void CameraShake::OnDestroy() {
    Settle();
    if (instance_.Get() == this) instance_.Reset();
}

void CameraShake::Settle() {
    if (engine::Camera* camera = camera_.Get()) camera->SetDrawOffset({0, 0});
    camera_.Reset();
    if (remaining_ < 0) remaining_ = 0;
}

}  // namespace sdk::haptics
