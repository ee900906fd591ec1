// The settings popup's vibration switch: it is stored in the profile, and switching it on
// plays the success preset once so the player feels what it does.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "sdk/haptics/Haptics.h"
#include "src/player/UserData.h"
#include "src/ui/UIPopupSettings.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze;
using sdk::haptics::Haptics;
using sdk::haptics::Preset;

namespace {

class UIPopupSettingsVibrateTest : public testing_support::EngineTest {
protected:
    UIPopupSettingsVibrateTest() {
        UserData::DestroyInstance();
        Haptics::ClearRecord();
    }
    ~UIPopupSettingsVibrateTest() override {
        UserData::DestroyInstance();
        Haptics::ClearRecord();
    }
};

TEST_F(UIPopupSettingsVibrateTest, SwitchingVibrationOnPlaysSuccessOnceAndOffPlaysNothing) {
    auto& popup = engine::SceneObject::Create("settings").AddComponent<UIPopupSettings>();
    popup.OnToggleSettingVibrate(false);
    EXPECT_FALSE(UserData::Instance().settings_vibrate);
    EXPECT_TRUE(Haptics::Played().empty());
    popup.OnToggleSettingVibrate(true);
    EXPECT_TRUE(UserData::Instance().settings_vibrate);
    EXPECT_EQ(Haptics::Played(), std::vector<Preset>{Preset::Success});
}

}  // namespace
