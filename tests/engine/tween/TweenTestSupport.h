#pragma once
// A headless engine with the tween system installed, and a scene object to animate.

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/TestEngine.h"

namespace tween_test {

class TweenFixture : public testing_support::EngineTest {
protected:
    TweenFixture()
        : tweens(engine.AddSystem<engine::TweenSystem>()), object(engine::SceneObject::Create()) {}

    engine::Transform& tr() { return object.GetTransform(); }

    engine::TweenSystem& tweens;
    engine::SceneObject& object;
};

}  // namespace tween_test
