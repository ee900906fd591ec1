/*
 * Static access to the clock of the current engine. No state is kept here, so every call reads or
 * changes that engine's TimeState.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::DeltaTime() {
    // Within a physics step the result is 0.02 whatever the time scale or frame length.
    const TimeState& t = Engine::Current().Clock();
    return t.inPhysicsStep ? TimeState::kFixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().Clock().unscaledDeltaTime;
}
float Time::TimeScale() {
    return Engine::Current().Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as 0, so -1 pauses scaled time instead of reversing it. There is
    // no upper limit.
    Engine::Current().Clock().timeScale = scale < 0 ? 0 : scale;
}
double Time::Now() {
    return Engine::Current().Clock().time;
}
double Time::UnscaledNow() {
    return Engine::Current().Clock().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return Engine::Current().Clock().realtimeSinceStartup;
}
int64_t Time::FrameCount() {
    return Engine::Current().Clock().frameCount;
}

}  // namespace engine
