#pragma once
// A headless engine with the UI system and one 1080 x 1920 canvas, plus helpers to build
// widgets at known screen places and to press a finger on them.

#include <string>

#include "engine/camera/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestEngine.h"

namespace ui_test {

// A plain visible rectangle.
class Box : public engine::Graphic {
    ENGINE_TYPE(Box)
public:
    void DrawInCanvas(engine::UIDrawContext&) override {}
};

class UITest : public testing_support::EngineTest {
protected:
    UITest() {
        engine::Screen::ResetSize();
        engine.AddSystem<engine::InputSystem>();
        ui = &engine.AddSystem<engine::UISystem>();
        canvasObject = &engine::SceneObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }
    ~UITest() override { engine::Screen::ResetSize(); }

    // A child rectangle centred on `center` (reference pixels from the parent's centre).
    engine::SceneObject& Rect(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                              engine::SceneObject* parent = nullptr) {
        auto& o = engine::SceneObject::Create(name, parent ? parent : canvasObject);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(center);
        return o;
    }
    template <class T>
    T& Widget(const std::string& name, engine::Vector2 center, engine::Vector2 size,
              engine::SceneObject* parent = nullptr) {
        auto& o = Rect(name, center, size, parent);
        o.AddComponent<Box>();
        return o.AddComponent<T>();
    }

    // Screen point of a canvas point given from the canvas centre (1080 x 1920 screen).
    static engine::Vector2 Screen(engine::Vector2 fromCenter) {
        return {540 + fromCenter.x, 960 + fromCenter.y};
    }
    // The virtual finger, one frame per step.
    void Press(engine::Vector2 screen) {
        engine::Input::PressFinger(screen);
        Frame();
    }
    void Move(engine::Vector2 screen) {
        engine::Input::MoveFinger(screen);
        Frame();
    }
    void Release(engine::Vector2 screen) {
        engine::Input::ReleaseFinger(screen);
        Frame();
    }
    void Tap(engine::Vector2 screen) {
        Press(screen);
        Release(screen);
    }

    engine::UISystem* ui;
    engine::SceneObject* canvasObject;
    engine::Canvas* canvas;
};

}  // namespace ui_test
