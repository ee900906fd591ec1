// The haptics stand-in: every preset is recorded; on the desktop with no controller the
// heavy ones shake the main camera's picture for a moment, and only the picture.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderView.h"
#include "sdk/haptics/CameraShake.h"
#include "sdk/haptics/Haptics.h"
#include "tests/support/TestEngine.h"

using namespace sdk::haptics;

namespace {

class HapticsTest : public testing_support::EngineTest {
protected:
    HapticsTest() {
        Haptics::ClearRecord();
        camera = &engine::SceneObject::Create("camera").AddComponent<engine::Camera>();
    }
    ~HapticsTest() override {
        Haptics::SetDevicePlayback(false);
        Haptics::ClearRecord();
    }
    engine::Camera* camera = nullptr;
};

TEST_F(HapticsTest, EveryPresetIsRecordedAndRecordingAloneMovesNothing) {
    Haptics::PlayPreset(Preset::Success);
    Haptics::PlayPreset(Preset::HeavyImpact);
    EXPECT_EQ(Haptics::Played(), (std::vector<Preset>{Preset::Success, Preset::HeavyImpact}));
    Frame();
    EXPECT_EQ(CameraShake::Running(), nullptr);
}

TEST_F(HapticsTest, WithoutAControllerAHeavyPresetShakesThePictureAndSettlesBackExactly) {
    Haptics::SetDevicePlayback(true);
    Haptics::PlayPreset(Preset::Success);
    Frame();
    EXPECT_EQ(CameraShake::Running(), nullptr) << "a light preset does not shake";

    const engine::Vector3 world{1, 2, 0};
    const engine::Vector3 mapped = camera->WorldToScreenPoint(world);
    Haptics::PlayPreset(Preset::HeavyImpact);
    float largest = 0;
    for (int i = 0; i < 5; ++i) {
        Frame();
        const engine::Vector2 off = camera->DrawOffset();
        largest = std::max(largest, std::max(std::abs(off.x), std::abs(off.y)));
        // The picture moves, the mapping of points (and so the finger) does not.
        const engine::Vector2 drawn = engine::RenderView::FromCamera(*camera).WorldToScreen(world);
        EXPECT_NEAR(drawn.x - mapped.x, off.x, 1e-3f);
        EXPECT_EQ(camera->WorldToScreenPoint(world).x, mapped.x);
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_LE(largest, 8.0f) << "a few pixels";
    Frames(30);
    EXPECT_EQ(CameraShake::Running(), nullptr);
    EXPECT_EQ(camera->DrawOffset().x, 0.0f);
    EXPECT_EQ(camera->DrawOffset().y, 0.0f);
}

}  // namespace
