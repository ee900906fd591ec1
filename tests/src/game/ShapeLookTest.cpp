// Things a player must tell apart differ in shape or lightness, not in hue alone, so they read
// for colour-blind players too: compared by lightness only, every trap looks unlike the others
// on the maze floor, each trap's sprung look unlike its idle look, and the three level-list
// button looks unlike each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "src/game/GameTypes.h"
#include "src/game/model/GameConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/maze/LevelPlan.h"
#include "tests/support/TestEngine.h"

using engine::Color32;
using engine::SceneObject;
using namespace ropemaze;

namespace {

constexpr int kSize = 512;  // square offscreen frame
constexpr int kGrid = 48;   // samples per side

// Perceived lightness, 0-255.
int Lightness(Color32 c) {
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

// A picture sampled on a grid: lightness per sample, or -1 where nothing is drawn.
using Samples = std::vector<int>;

// Share of samples where one picture is drawn and the other is not, or where both are drawn
// but differ in lightness by more than a quarter of the range.
double Difference(const Samples& a, const Samples& b) {
    int differ = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool da = a[i] >= 0, db = b[i] >= 0;
        if (da != db || (da && std::abs(a[i] - b[i]) > 64)) ++differ;
    }
    return static_cast<double>(differ) / static_cast<double>(a.size());
}

class ShapeLookTest : public testing_support::EngineTest {
protected:
    ShapeLookTest()
        : render(engine.AddSystem<engine::RenderSystem>(
              engine::RenderDevice::CreateOffscreen(kSize, kSize))) {
        RegisterGameTypes();
        engine.AddSystem<engine::PhysicsSystem>();  // names the layers the templates use
        GameResouces::Reset();
        auto& cam = SceneObject::Create("camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(0.5f);
        camera->SetBackgroundColor(engine::Color::Bytes(0xf8, 0xec, 0xd4));  // the maze floor
    }
    ~ShapeLookTest() override { GameResouces::Reset(); }

    // The frame as it shows over the floor, every sample drawn.
    Samples FromFrame() const {
        Samples s;
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x)
                s.push_back(Lightness(
                    render.ReadPixel({(x + 0.5f) * kSize / kGrid, (y + 0.5f) * kSize / kGrid})));
        return s;
    }

    engine::RenderSystem& render;
    engine::Camera* camera = nullptr;
};

TEST_F(ShapeLookTest, TrapsDifferInLightnessPatternAndSprungDiffersFromIdle) {
    std::vector<Samples> idle;
    for (int id = 1; id <= kTrapTemplateCount; ++id) {
        SCOPED_TRACE("trap " + std::to_string(id));
        engine::Template* t = GameResouces::Instance().GetTrapObject(id);
        ASSERT_NE(t, nullptr);
        SceneObject* trap = engine::Instantiate(*t);
        auto* animator = trap->GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        animator->Play(engine::Animator::NameHash("Idle"));
        Frame();
        idle.push_back(FromFrame());
        animator->Play(engine::Animator::NameHash("Release"));
        Frames(30);  // past the sprung animation, which then holds its last pose
        EXPECT_TRUE(animator->IsInState(engine::Animator::NameHash("Release")));
        EXPECT_GT(Difference(idle.back(), FromFrame()), 0.03) << "sprung looks like idle";
        trap->Destroy();
        Frame();
    }
    // The shared base plate gives every trap the same round outline; what differs is the trap
    // drawn on it.
    for (size_t a = 0; a < idle.size(); ++a)
        for (size_t b = a + 1; b < idle.size(); ++b)
            EXPECT_GT(Difference(idle[a], idle[b]), 0.05)
                << "traps " << a + 1 << " and " << b + 1 << " look alike";
}

TEST_F(ShapeLookTest, LevelButtonLooksDifferInLightness) {
    GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    std::vector<Samples> looks;
    for (auto* ref : {&config->spr_btnLocked, &config->spr_btnUnlocked, &config->spr_btnCurrent}) {
        const engine::Sprite* sprite = ref->Get();
        ASSERT_NE(sprite, nullptr);
        const engine::Texture* tex = sprite->GetTexture();
        ASSERT_NE(tex, nullptr);
        Samples s;
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                const Color32 c =
                    tex->GetPixel(x * tex->Width() / kGrid, y * tex->Height() / kGrid);
                s.push_back(c.a < 128 ? -1 : Lightness(c));
            }
        looks.push_back(std::move(s));
    }
    const char* names[] = {"locked", "reached", "current"};
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_GT(Difference(looks[a], looks[b]), 0.05) << names[a] << " and " << names[b];
}

}  // namespace
