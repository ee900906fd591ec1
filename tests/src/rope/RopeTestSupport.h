#pragma once
// A headless engine with every module but drawing, the hand's types, and a level link whose
// answers each test sets: what the hand and rope read from the level being played.

#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/EngineModules.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"
#include "src/game/model/ModelTypes.h"
#include "src/rope/RopeGameLink.h"
#include "src/rope/RopeTypes.h"
#include "tests/support/TestEngine.h"

namespace rope_test {

struct TestLink final : ropemaze::RopeGameLink {
    ropemaze::GamePlayType mode = ropemaze::GamePlayType::FindItemInMaze;
    ropemaze::GameState state = ropemaze::GameState::Playing;
    bool ending = false;
    ropemaze::LevelPrefab* level = nullptr;
    int32_t pickMask = 0;
    ropemaze::MazeRunnerDogPrefab* head = nullptr;
    ropemaze::MazeRunnerDogPrefab* dog = nullptr;
    ropemaze::CollectionItemConfig* dogConfig = nullptr;

    ropemaze::GamePlayType GameMode() const override { return mode; }
    ropemaze::GameState State() const override { return state; }
    bool IsEnding() const override { return ending; }
    ropemaze::LevelPrefab* CurrentLevelPrefab() const override { return level; }
    int32_t LayerMaskPickCheck() const override { return pickMask; }
    ropemaze::MazeRunnerDogPrefab* mouth() const override { return head; }
    ropemaze::MazeRunnerDogPrefab* goDog() const override { return dog; }
    ropemaze::CollectionItemConfig* currentDogConfig() const override { return dogConfig; }
};

class RopeTest : public testing_support::EngineTest {
protected:
    explicit RopeTest(bool render = false) {
        engine::ModuleOptions options;
        options.render = render;
        engine::InstallEngineModules(engine, std::move(options));
        engine::RegisterPhysicsTypes();  // the hand template's body and colliders
        engine::RegisterRenderTypes();   // ... its sprite and trail
        ropemaze::RegisterModelTypes();
        ropemaze::RegisterRopeTypes();
        ropemaze::RopeGameLink::Install(&link);
    }
    ~RopeTest() override { ropemaze::RopeGameLink::Install(nullptr); }

    TestLink link;
};

}  // namespace rope_test

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "src/rope/HandDrag.h"
#include "src/rope/Rope2D.h"

namespace rope_test {

// The shipped hand template with a dog anchor, as the level loader leaves it before the
// input controller starts it.
class HandTest : public RopeTest {
protected:
    explicit HandTest(bool render = false) : RopeTest(render) {
        anchor = &engine::SceneObject::Create("anchor");
        engine::SceneObject* rig =
            engine::Instantiate(*engine::Resources::Load<engine::Template>("Hand"));
        hand = rig->GetComponentInChildren<ropemaze::HandDrag>();
        rope = hand->rope2D.Get();
        rope->PointAppendEnd = anchor;
    }

    // Starts the hand as the input controller does, and lets its start-up routine run.
    void Start() {
        hand->Init();
        Frame();
        Frame();
    }

    // Moves the hand by code through `points`, one per frame, so its trail records them.
    void Walk(const std::vector<engine::Vector3>& points) {
        for (const engine::Vector3& p : points) {
            hand->GetTransform().SetPosition(p);
            Frame();
        }
    }

    // Points from `from` to `to` (excluded) every `step` units, on a straight line.
    static void Line(std::vector<engine::Vector3>& out, engine::Vector3 from, engine::Vector3 to,
                     float step) {
        engine::Vector3 d = to - from;
        int n = static_cast<int>(d.Magnitude() / step + 0.5f);
        for (int i = 0; i < n; ++i) out.push_back(from + d * (static_cast<float>(i) / n));
    }

    engine::SceneObject* anchor = nullptr;
    ropemaze::HandDrag* hand = nullptr;
    ropemaze::Rope2D* rope = nullptr;
};

}  // namespace rope_test
