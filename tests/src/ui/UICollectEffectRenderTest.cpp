// The coin-fly effect drawn in a headless frame: a coin picked up in the middle of the screen
// is seen flying to a coin counter in the top bar, and the counter counts up once it lands.
// Set ROPEMAZE_TEST_SHOTS to a folder to keep the frames as PNG files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/foundation/ObjectPoolManager.h"
#include "src/ui/GameUITypes.h"
#include "src/ui/UICollectEffect.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector2;

// The coin picture is yellow to orange; the cleared frame and the bar are not.
bool IsCoinColour(Color32 c) {
    return c.r > 200 && c.g > 120 && c.b < 110;
}

class UICollectEffectRenderTest : public ::testing::Test {
protected:
    UICollectEffectRenderTest() : dataDir(testing_support::MakeTempDir("ropemaze-coinfly")) {
        engine::AppOptions o;
        o.width = 540;
        o.height = 960;
        o.engine.resourceRoot = testing_support::ResourceRoot();
        o.engine.persistentDataPath = dataDir;
        app = std::make_unique<engine::Application>(o);
        started = app->Start();
        ropemaze::RegisterGameUITypes();
        if (const char* dir = std::getenv("ROPEMAZE_TEST_SHOTS")) shots = dir;
    }
    ~UICollectEffectRenderTest() override {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // A top bar with a coin counter at the upper left, as the game scene has.
    engine::Text& MakeCounter() {
        auto& bar = SceneObject::Create("TopBar");
        bar.AddComponent<engine::Canvas>().matchWidthOrHeight = 0;
        auto& label = SceneObject::Create("txt_currentGold", &bar);
        auto& rect = label.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetSizeDelta({300, 100});
        rect.SetAnchoredPosition({220, -90});
        auto& text = label.AddComponent<engine::Text>();
        text.text = "0";
        text.fontSize = 80;
        text.alignment =
            engine::Text::Alignment::MiddleCenter;  // centred on the point the coins fly to
        return text;
    }
    void Shot(const std::string& name) {
        if (!shots.empty()) app->SaveScreenshot(shots / ("coinfly_" + name + ".png"));
    }
    // Fraction of a 5 x 5 grid over the middle of the coin's rectangle that shows the coin.
    float CoinCoverAt(Vector2 screen) {
        int hits = 0;
        for (int i = -2; i <= 2; ++i)
            for (int j = -2; j <= 2; ++j)
                hits += IsCoinColour(
                    app->Render()->ReadPixel({screen.x + i * 6.0f, screen.y + j * 6.0f}));
        return hits / 25.0f;
    }

    std::filesystem::path dataDir;
    std::filesystem::path shots;
    std::unique_ptr<engine::Application> app;
    bool started = false;
};

TEST_F(UICollectEffectRenderTest, ACollectedCoinIsSeenFlyingToTheCounterWhichThenCountsUp) {
    ASSERT_TRUE(started) << app->Error();
    SceneObject::Create("pools").AddComponent<ropemaze::ObjectPoolManager>();
    engine::Text& counter = MakeCounter();
    auto* prefab = engine::Resources::Load<engine::Template>("UI/UICollectEffect");
    ASSERT_NE(prefab, nullptr);
    auto* effect = engine::Instantiate(*prefab)->GetComponent<ropemaze::UICollectEffect>();
    auto* icon = engine::Resources::Load<engine::Sprite>("Sprites/UI/icon_coin");
    ASSERT_NE(icon, nullptr);
    app->Step();  // lay out the canvases

    const Vector2 screen{540, 960};
    const engine::Vector3 counterWorld = counter.GetTransform().Position();
    const Vector2 to{counterWorld.x / screen.x, counterWorld.y / screen.y};
    const Vector2 from{0.5f, 0.45f};
    bool landed = false;
    effect->Show(from, to, icon, 1, nullptr, [&](int) {
        landed = true;
        engine::Text* t = &counter;
        engine::Tween::Counter(
            t, [t](const std::string& s) { t->text = s; }, 0, 1, 0.3f);
    });
    SceneObject* coin = nullptr;
    auto& coins = effect->rct_coinsParent->Owner();
    for (size_t i = 0; i < coins.ChildCount(); ++i)
        if (coins.Child(i).ActiveSelf()) coin = &coins.Child(i);
    ASSERT_NE(coin, nullptr);
    auto coinOnScreen = [&] {
        const engine::Vector3 p = coin->GetTransform().Position();
        return Vector2{p.x, p.y};
    };

    app->Step();
    Shot("0_start");
    const Vector2 startAt = coinOnScreen();
    EXPECT_NEAR(startAt.x, screen.x * from.x, 60);  // within the burst of the start point
    EXPECT_NEAR(startAt.y, screen.y * from.y, 60);
    EXPECT_GT(CoinCoverAt(startAt), 0.6f);

    app->StepFrames(70);  // burst over, flying
    Shot("1_flying");
    const Vector2 flying = coinOnScreen();
    EXPECT_GT(CoinCoverAt(flying), 0.6f);
    EXPECT_LT(CoinCoverAt(startAt), 0.2f);  // nothing left behind at the start
    EXPECT_EQ(counter.text, "0");

    bool nearCounter = false;
    for (int i = 0; i < 150 && !landed; ++i) {
        app->Step();
        const Vector2 p = coinOnScreen();
        if (!landed && !nearCounter && std::abs(p.y - counterWorld.y) < 200) {
            nearCounter = true;  // the last stretch, still drawn
            Shot("2_arriving");
            EXPECT_GT(CoinCoverAt(p), 0.6f);
        }
    }
    ASSERT_TRUE(landed);
    EXPECT_TRUE(nearCounter);
    const Vector2 arrival = coinOnScreen();
    EXPECT_NEAR(arrival.x, counterWorld.x, 1);
    EXPECT_NEAR(arrival.y, counterWorld.y, 1);
    app->StepFrames(30);  // the counter's count
    Shot("3_landed");
    EXPECT_EQ(counter.text, "1");
    EXPECT_FALSE(coin->ActiveSelf());  // back in the pool, no longer drawn
    EXPECT_LT(CoinCoverAt(flying), 0.2f);
}

}  // namespace
