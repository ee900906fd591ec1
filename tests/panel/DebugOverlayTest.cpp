// The debug panel drawn headless over a small scene and driven by a fed pointer, as a tester's
// finger would: it shows only when asked, keeps its presses from the game, and its inspector
// edits live objects.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/debugoverlay/DebugOverlay.h"
#include "app/debugoverlay/ObjectTreePage.h"
#include "engine/camera/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestEngine.h"

namespace {

using debugoverlay::DebugOverlay;
using debugoverlay::PanelPage;
using engine::PointerPhase;
using engine::Vector2;

// A component with one field of each kind the test edits.
class Probe final : public engine::Component {
    ENGINE_TYPE(Probe)
public:
    bool armed = false;
    float speed = 1;
    int disables = 0;
    void Fields(engine::FieldVisitor& v) override {
        Component::Fields(v);
        v("armed", armed);
        v("speed", speed);
    }
    void OnDisable() override { ++disables; }
};

class DebugOverlayTest : public ::testing::Test {
protected:
    DebugOverlayTest() : dataDir(testing_support::MakeTempDir("ropemaze-overlay")) {
        engine::AppOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        o.engine.resourceRoot = testing_support::ResourceRoot();
        o.engine.persistentDataPath = dataDir;
        app = std::make_unique<engine::Application>(o);
        EXPECT_TRUE(app->Start());
        app->GetEngine().Scenes().CreateScene("Test");
        engine::SceneObject& holder = engine::SceneObject::Create("Holder");
        probe = &engine::SceneObject::Create("Probe", &holder).AddComponent<Probe>();
        overlay = &DebugOverlay::Install(*app);
    }
    ~DebugOverlayTest() override {
        app.reset();
        engine::Screen::ResetSize();
        engine::Input::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    Vector2 Center(const std::string& key) {
        auto c = overlay->ItemCenter(key);
        EXPECT_TRUE(c.has_value()) << key << " was not drawn";
        return c.value_or(Vector2{-1, -1});
    }
    // A tap on an item: down for one frame, up for the next.
    void Tap(const std::string& key) {
        const Vector2 p = Center(key);
        overlay->FeedPointer(PointerPhase::Down, p);
        app->Step();
        overlay->FeedPointer(PointerPhase::Up, p);
        app->Step();
    }
    void OpenInspectorOnProbe() {
        overlay->ShowPage(PanelPage::Inspector);
        app->StepFrames(2);
        Tap("object:Test/Holder");
        Tap("object:Test/Holder/Probe");
        ASSERT_EQ(overlay->Inspector().Selected(), &probe->Owner());
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::Application> app;
    Probe* probe = nullptr;
    DebugOverlay* overlay = nullptr;
};

TEST_F(DebugOverlayTest, DrawsIntoTheOffscreenFrameOnlyWhileShown) {
    engine::RenderSystem* render = app->Render();
    const Vector2 corner{20, 940};  // under the panel's title bar
    app->Step();
    const engine::Color32 hidden = render->ReadPixel(corner);
    EXPECT_FALSE(overlay->ItemCenter("tab:Options").has_value());

    overlay->SetVisible(true);
    app->StepFrames(2);
    EXPECT_NE(render->ReadPixel(corner), hidden);
    EXPECT_TRUE(overlay->ItemCenter("tab:Options").has_value());

    overlay->Toggle();
    app->Step();
    EXPECT_EQ(render->ReadPixel(corner), hidden);
}

// A frame re-made at another size lives in new memory: the panel follows it there.
TEST_F(DebugOverlayTest, AFrameResizedWhileShownGetsThePanelAtItsNewSize) {
    engine::RenderSystem* render = app->Render();
    overlay->SetVisible(true);
    app->StepFrames(2);
    ASSERT_TRUE(render->Device()->ResizeOffscreen(360, 640));
    const Vector2 corner{20, 620};  // under the panel's title bar at the new size
    app->StepFrames(2);
    const engine::Color32 shown = render->ReadPixel(corner);
    overlay->SetVisible(false);
    app->Step();
    EXPECT_NE(render->ReadPixel(corner), shown);
}

TEST_F(DebugOverlayTest, APressOnThePanelIsItsOwnUntilReleasedAndOthersStayTheGames) {
    overlay->SetVisible(true);
    app->StepFrames(2);
    const Vector2 onPanel = Center("tab:Options");
    const Vector2 below{270, 100};  // the panel covers the top of the frame
    EXPECT_TRUE(overlay->Covers(onPanel));
    EXPECT_FALSE(overlay->Covers(below));

    EXPECT_TRUE(overlay->FeedPointer(PointerPhase::Down, onPanel));
    EXPECT_TRUE(overlay->FeedPointer(PointerPhase::Move, below));  // dragged off: still its own
    EXPECT_TRUE(overlay->FeedPointer(PointerPhase::Up, below));

    EXPECT_FALSE(overlay->FeedPointer(PointerPhase::Down, below));
    EXPECT_FALSE(overlay->FeedPointer(PointerPhase::Move, onPanel));  // the game's drag
    EXPECT_FALSE(overlay->FeedPointer(PointerPhase::Up, onPanel));

    overlay->SetVisible(false);
    EXPECT_FALSE(overlay->FeedPointer(PointerPhase::Down, onPanel));
    overlay->FeedPointer(PointerPhase::Up, onPanel);
}

TEST_F(DebugOverlayTest, TheInspectorEditsALiveComponentsFields) {
    OpenInspectorOnProbe();
    Tap("field:Probe.armed");
    EXPECT_TRUE(probe->armed);

    // Dragging a number to the right raises it.
    const Vector2 start = Center("field:Probe.speed");
    overlay->FeedPointer(PointerPhase::Down, start);
    app->Step();
    for (int i = 1; i <= 5; ++i) {
        overlay->FeedPointer(PointerPhase::Move, start + Vector2{10.0f * i, 0});
        app->Step();
    }
    overlay->FeedPointer(PointerPhase::Up, start + Vector2{50, 0});
    app->Step();
    EXPECT_GT(probe->speed, 1.2f);

    // The component's switch goes through its enable hooks, not just the field.
    Tap("enabled:Probe");
    EXPECT_FALSE(probe->Enabled());
    EXPECT_EQ(probe->disables, 1);
}

TEST_F(DebugOverlayTest, TheObjectsActiveSwitchDeactivatesIt) {
    OpenInspectorOnProbe();
    Tap("detail:active");
    EXPECT_FALSE(probe->Owner().ActiveSelf());
    EXPECT_EQ(probe->disables, 1);
}

TEST_F(DebugOverlayTest, ADestroyedSelectionEmptiesTheDetailsWithoutHarm) {
    OpenInspectorOnProbe();
    probe->Owner().Destroy();
    app->StepFrames(2);
    EXPECT_EQ(overlay->Inspector().Selected(), nullptr);
    EXPECT_FALSE(overlay->ItemCenter("object:Test/Holder/Probe").has_value());
}

TEST_F(DebugOverlayTest, TheStatsPageCountsWhatTheFrameHolds) {
    overlay->ShowPage(PanelPage::Stats);
    app->StepFrames(3);
    EXPECT_TRUE(overlay->ItemCenter("stats:intervals").has_value());
    // On a 540 px panel the frame times' lines stay within the page: both start at the
    // page's left edge and the graph spans the page, so a line cut off at the right edge is
    // wider than the graph and its middle lies right of the graph's.
    auto graph = overlay->ItemCenter("stats:intervals");
    ASSERT_TRUE(graph);
    for (const char* key : {"stats:frame", "stats:work"}) {
        auto line = overlay->ItemCenter(key);
        ASSERT_TRUE(line) << key;
        EXPECT_LE(line->x, graph->x + 0.5f) << key;
    }
}

}  // namespace
