#pragma once
// The real screens on a headless engine with every module but drawing: a new player's profile
// (made by the splash scene, or on first use) in the test's own data folder, the silent recording
// audio output, and a virtual finger that taps buttons at the centre of their rectangle, only when
// nothing covers them there.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineModules.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRaycaster.h"
#include "src/game/GameTypes.h"
#include "src/game/model/GameResouces.h"
#include "src/player/UserData.h"
#include "src/ui/HomeScene.h"
#include "src/ui/Loader.h"
#include "tests/support/TestEngine.h"

namespace ui_test {

class ScreenTest : public testing_support::EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ScreenTest() {
        ropemaze::UserData::DestroyInstance();
        ropemaze::GameResouces::Reset();
        engine::ModuleOptions modules;
        modules.render = false;
        modules.audioOutput = std::make_unique<engine::NullAudioOutput>();
        engine::InstallEngineModules(engine, std::move(modules));
        ropemaze::RegisterGameTypes();
    }
    ~ScreenTest() override { ropemaze::UserData::DestroyInstance(); }

    ropemaze::UserData& Profile() { return ropemaze::UserData::Instance(); }

    engine::NullAudioOutput& Audio() {
        auto* system = engine.GetSystem<engine::AudioSystem>();
        return static_cast<engine::NullAudioOutput&>(system->Output());
    }
    // Whether an effect of `clip` (catalogue path) started since the record was cleared.
    bool Played(const std::string& clip) {
        for (const engine::AudioEvent& e : Audio().Events())
            if (e.kind == engine::AudioEvent::Kind::Start && e.clip == clip) return true;
        return false;
    }

    const std::string& ActiveSceneName() { return engine.Scenes().ActiveScene().Name(); }

    // From the splash scene to the home screen with the loading screen gone.
    ropemaze::HomeScene& OpenHome() {
        EXPECT_NE(engine.Scenes().LoadScene("SplashScene"), nullptr);
        Frame();
        EXPECT_TRUE(RunUntil(
            [&] {
                ropemaze::Loader* loader = ropemaze::Loader::Existing();
                return ActiveSceneName() == "HomeScene" && loader && !loader->IsShowing();
            },
            5));
        ropemaze::HomeScene* home = ropemaze::HomeScene::Instance();
        EXPECT_NE(home, nullptr);
        return *home;
    }

    static engine::Vector2 CentreOf(const engine::Component& widget) {
        engine::Vector3 corners[4];
        engine::RectTransform::Of(widget.Owner())->WorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    // The widget is what a press at its centre would reach.
    static bool Reachable(const engine::Component& widget) {
        engine::Graphic* top = engine::UIRaycaster::RaycastTop(CentreOf(widget));
        return top && engine::UIRaycaster::HandlerFor(top->Owner()) == &widget;
    }

    // Presses and releases the finger at the widget's centre over two frames. The widget must
    // be reachable there (a covered button cannot be tapped).
    void Tap(const engine::Component& widget) {
        ASSERT_TRUE(Reachable(widget)) << widget.Owner().Name() << " is covered or hidden";
        const engine::Vector2 at = CentreOf(widget);
        engine::Input::PressFinger(at);
        Frame();
        engine::Input::ReleaseFinger();
        Frame();
    }
    template <class T>
    void Tap(const engine::Ref<T>& widget) {
        ASSERT_NE(widget.Get(), nullptr);
        Tap(*widget.Get());
    }

    // Lets a zooming popup finish opening or closing (0.15 s and a little).
    void Settle() { Frames(15); }
};

}  // namespace ui_test
