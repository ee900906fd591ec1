// The debug panel over a real level: a field edited in its inspector with the fed pointer is
// the field the game plays with.
#include <gtest/gtest.h>

#include "app/debugoverlay/DebugOverlay.h"
#include "app/debugoverlay/ObjectTreePage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "sdk/ads/AdMediation.h"
#include "src/rope/Rope2D.h"
#include "tests/src/game/GameSceneFixture.h"

namespace {

using debugoverlay::DebugOverlay;
using engine::PointerPhase;
using engine::Vector2;

class DebugPanelInGameTest : public game_test::GameSceneTest {
protected:
    DebugPanelInGameTest() {
        engine::Screen::SetSize(540, 960);
        engine.AddSystem<engine::RenderSystem>(engine::RenderDevice::CreateOffscreen(540, 960));
        overlay = &DebugOverlay::Install(engine);
    }
    Vector2 Center(const std::string& key) {
        auto c = overlay->ItemCenter(key);
        EXPECT_TRUE(c.has_value()) << key << " was not drawn";
        return c.value_or(Vector2{-1, -1});
    }
    // A press and a release on a drawn item, a frame each.
    void Tap(const std::string& key) {
        const Vector2 p = Center(key);
        overlay->FeedPointer(PointerPhase::Down, p);
        Frame();
        overlay->FeedPointer(PointerPhase::Up, p);
        Frame();
    }
    DebugOverlay* overlay = nullptr;
};

TEST_F(DebugPanelInGameTest, DraggingTheHandsReturnSpeedInTheInspectorChangesTheReturn) {
    ropemaze::GameManager& gm = Load(0);
    UntilPlaying(gm);
    ropemaze::HandDrag& hand = Hand(gm);
    const float paced = hand.speed;  // the level's own pace
    ASSERT_GT(paced, 0);
    overlay->ShowPage(debugoverlay::PanelPage::Inspector);
    overlay->Inspector().Focus(hand);
    Frames(3);

    const Vector2 start = Center("field:HandDrag.speed");
    overlay->FeedPointer(PointerPhase::Down, start);
    Frame();
    for (int i = 1; i <= 10; ++i) {
        overlay->FeedPointer(PointerPhase::Move, start + Vector2{10.0f * i, 0});
        Frame();
    }
    overlay->FeedPointer(PointerPhase::Up, start + Vector2{100, 0});
    Frame();
    EXPECT_GT(hand.speed, paced + 0.5f);

    // The game plays with it: a return along the same rope now ends sooner than at the pace
    // the level set.
    const ropemaze::LevelPrefab& layout = *gm.CurrentLevelPrefab;
    Grab(gm);
    DragThrough({layout.StartPos});  // in through the opening
    engine::Input::ReleaseFinger();
    Frame();
    const float length = hand.rope2D->Length();
    ASSERT_GT(length, 0.3f);
    hand.MoveBack(nullptr, 1);
    float seconds = 0;
    while (hand.IsMoveBack() && seconds < 30) {
        Frame();
        seconds += kFrame;
    }
    EXPECT_LT(seconds, length / (paced + 0.5f));
    EXPECT_NEAR(seconds, length / hand.speed, 0.1f);
}

TEST_F(DebugPanelInGameTest, TheMediationDebuggerOpensFromTheOptionsAndStaysUntilClosed) {
    sdk::ads::AdMediation& sdk =
        sdk::ads::AdMediation::Install(engine, sdk::ads::AdMediationSettings::Scripted());
    Load(0);
    overlay->ShowPage(debugoverlay::PanelPage::Options);
    Frames(3);
    Tap("option:ShowMediationDebugger");
    ASSERT_TRUE(sdk.IsMediationDebuggerShowing());
    Frame();
    EXPECT_TRUE(overlay->ItemCenter("mediation:close").has_value());

    // The panel closed, the debugger's window stays, and its presses are still the panel's.
    overlay->SetVisible(false);
    Frames(2);
    EXPECT_FALSE(overlay->ItemCenter("tab:Options").has_value());
    const Vector2 close = Center("mediation:close");
    EXPECT_TRUE(overlay->Covers(close));
    Tap("mediation:close");
    EXPECT_FALSE(sdk.IsMediationDebuggerShowing());
    Frame();
    EXPECT_FALSE(overlay->ItemCenter("mediation:close").has_value());
    EXPECT_FALSE(overlay->Covers(close));
}

}  // namespace
