// The game's debug options as the panel lists, reads and writes them.
#include <gtest/gtest.h>

#include "sdk/debugpanel/DebugPanel.h"
#include "sdk/debugpanel/OptionsModel.h"
#include "src/player/UserData.h"
#include "src/services/DebugOptions.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze;
using sdk::debugpanel::OptionsModel;
using sdk::debugpanel::OptionValue;

namespace {

// The level's hand as the options tune it.
struct FakeScene final : DebugGameScene {
    // The follower speed starts at 5 here, while the matching option starts at 3. The option shows
    // its own value and does not read the scene's.
    float speedDrag = 8, followerSpeed = 5;
    void SetHandSpeedDrag(float s) override { speedDrag = s; }
    void SetHandFollowerSpeed(float s) override { followerSpeed = s; }
};

class DebugOptionsTest : public testing_support::EngineTest {
protected:
    // The old profile is dropped first, so the options and the test work on a new instance and not
    // on one left by an earlier test.
    DebugOptionsTest() {
        UserData::DestroyInstance();
        DebugOptions::OnStartup();
        panel.Refresh();
    }
    // The scene pointer, the hand switch, the containers and the options are static, so each is
    // put back for the next test.
    ~DebugOptionsTest() override {
        DebugOptions::SetGameScene(nullptr);
        DebugOptions::IsHandAutoMoveBack = false;
        sdk::debugpanel::DebugPanel::ClearOptionContainers();
        DebugOptions::_current.reset();
        UserData::DestroyInstance();
    }
    // Reads what the panel currently shows, which may be older than the option's own value. T must
    // be the type the option holds, or std::get throws. An unknown name is reported as a failure
    // and gives T's default instead of dereferencing null.
    template <class T>
    T Shown(const char* name) const {
        const auto* e = panel.Find(name);
        EXPECT_NE(e, nullptr) << name;
        return e ? std::get<T>(e->shown) : T{};
    }

    OptionsModel panel;
};

// The start values belong to the options object. LevelMax shows 0 as its own start value, whatever
// level the profile holds.
TEST_F(DebugOptionsTest, TheGameOptionsAreListedUnderGameWithTheirStartValues) {
    const OptionsModel::Category* game = nullptr;
    for (const auto& c : panel.Categories())
        if (c.name == "Game") game = &c;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->entries.size(), 4u);
    for (const auto& e : game->entries) EXPECT_EQ(e.definition.SortKey(), 1) << e.definition.name;
    EXPECT_EQ(Shown<int32_t>("LevelMax"), 0);
    EXPECT_FALSE(Shown<bool>("HandAutoMoveBack"));
    EXPECT_FLOAT_EQ(Shown<float>("DragMouthSpeed"), 8);
    EXPECT_FLOAT_EQ(Shown<float>("DragDogSpeed"), 3);
}

TEST_F(DebugOptionsTest, LevelMaxRaisesTheProfileAndShowsZeroAgainAfterARestart) {
    UserData::Instance().MaxLevel = 2;
    ASSERT_TRUE(panel.Write("LevelMax", OptionValue{int32_t{20}}));
    EXPECT_EQ(UserData::Instance().MaxLevel, 20);
    EXPECT_EQ(Shown<int32_t>("LevelMax"), 20);
    Frame();  // the deferred save
    UserData::WaitForSaves();
    // Load reads the file again, apart from the live instance, so this shows that the new level
    // was really written.
    EXPECT_EQ(UserData::Load().MaxLevel, 20);

    // A restart: a new profile from the file and new options with their start values.
    UserData::DestroyInstance();
    DebugOptions::OnStartup();
    panel.Refresh();
    EXPECT_EQ(UserData::Instance().MaxLevel, 20);
    EXPECT_EQ(Shown<int32_t>("LevelMax"), 0);
}

// The clamp applies to the profile and to the shown value alike: -3 becomes 0 in both, and the
// profile's earlier 5 is overwritten.
TEST_F(DebugOptionsTest, ANegativeLevelMaxIsTakenAsZero) {
    UserData::Instance().MaxLevel = 5;
    panel.Write("LevelMax", OptionValue{int32_t{-3}});
    EXPECT_EQ(UserData::Instance().MaxLevel, 0);
    EXPECT_EQ(Shown<int32_t>("LevelMax"), 0);
}

// Each round writes 12.5 twice, first without a scene and then with one. The first write must
// leave the start value of 8 or 3 on show, since a value no hand has taken would be misleading.
TEST_F(DebugOptionsTest, TheSpeedsChangeOnlyInALevelAndOtherwiseKeepTheirValue) {
    struct Case {
        const char* option;
        float FakeScene::*field;
        float startShown;
    };
    for (const Case& c : {Case{"DragMouthSpeed", &FakeScene::speedDrag, 8},
                          Case{"DragDogSpeed", &FakeScene::followerSpeed, 3}}) {
        SCOPED_TRACE(c.option);
        // On the home screen there is no hand: nothing changes, the old value stays shown.
        panel.Write(c.option, OptionValue{12.5f});
        EXPECT_FLOAT_EQ(Shown<float>(c.option), c.startShown);

        FakeScene scene;
        DebugOptions::SetGameScene(&scene);
        panel.Write(c.option, OptionValue{12.5f});
        EXPECT_FLOAT_EQ(scene.*c.field, 12.5f);
        EXPECT_FLOAT_EQ(Shown<float>(c.option), 12.5f);
        // The options hold a pointer to the scene, which dies at the end of this round, so it is
        // cleared first. It also gives the next round its start without a scene.
        DebugOptions::SetGameScene(nullptr);
    }
}

TEST_F(DebugOptionsTest, HandAutoMoveBackSetsTheSwitchTheHandReads) {
    panel.Write("HandAutoMoveBack", OptionValue{true});
    EXPECT_TRUE(DebugOptions::IsHandAutoMoveBack);
    EXPECT_TRUE(Shown<bool>("HandAutoMoveBack"));
}

// The panel keeps the values it has read, and Refresh alone does not notice a field changed
// directly: it still shows 0 after _LevelMax becomes 7. OnPropertyChanged tells the subscribers
// and the panel, and the next Refresh then reads 7.
TEST_F(DebugOptionsTest, OnPropertyChangedRaisesBothEventsAndThePanelReadsAgain) {
    DebugOptions& options = *DebugOptions::Current();
    std::string named;
    const DebugOptions* sender = nullptr;
    options.PropertyChanged.Subscribe([&](const DebugOptions& s, const std::string& name) {
        sender = &s;
        named = name;
    });
    options._LevelMax = 7;  // changed behind the panel's back
    panel.Refresh();
    EXPECT_EQ(Shown<int32_t>("LevelMax"), 0);
    options.OnPropertyChanged("LevelMax");
    EXPECT_EQ(sender, &options);
    EXPECT_EQ(named, "LevelMax");
    panel.Refresh();
    EXPECT_EQ(Shown<int32_t>("LevelMax"), 7);
}

// The fixture has already called OnStartup once. The second call must remove the old container as
// well as make new options, or the panel would hold two and list each option twice.
TEST_F(DebugOptionsTest, AStartupReplacesTheRegisteredOptions) {
    DebugOptions* first = DebugOptions::Current();
    DebugOptions::OnStartup();
    EXPECT_NE(DebugOptions::Current(), first);
    EXPECT_EQ(sdk::debugpanel::DebugPanel::Containers().size(), 1u);
}

}  // namespace
