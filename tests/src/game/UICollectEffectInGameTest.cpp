// A coin picked up in the real game scene, drawn headless: the coin flies from where it lay
// in the maze to the coin counter in the top bar, and the counter counts up only once it has
// landed. Set ROPEMAZE_TEST_SHOTS to a folder to keep the frames as PNG files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/GameTypes.h"
#include "src/game/ObjectCoin.h"
#include "src/game/model/GameResouces.h"
#include "src/player/UserData.h"
#include "src/ui/UICollectEffect.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector2;
using ropemaze::GameManager;
using ropemaze::UserData;

// The coin picture is yellow to orange.
bool IsCoinColour(Color32 c) {
    return c.r > 200 && c.g > 120 && c.b < 110;
}

Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class UICollectEffectInGameTest : public ::testing::Test {
protected:
    UICollectEffectInGameTest() : dataDir(testing_support::MakeTempDir("ropemaze-coingame")) {
        UserData::DestroyInstance();
        ropemaze::GameResouces::Reset();
        engine::AppOptions o;
        o.width = 540;
        o.height = 960;
        o.keepFrames = true;
        o.engine.resourceRoot = testing_support::ResourceRoot();
        o.engine.persistentDataPath = dataDir;
        app = std::make_unique<engine::Application>(o);
        started = app->Start();
        ropemaze::RegisterGameTypes();
        if (const char* dir = std::getenv("ROPEMAZE_TEST_SHOTS")) shots = dir;
    }
    ~UICollectEffectInGameTest() override {
        app.reset();
        UserData::DestroyInstance();
        ropemaze::GameResouces::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // The game scene on `level`, run until play has started (title gone, cover faded).
    GameManager* PlayLevel(int level) {
        UserData& profile = UserData::Instance();
        profile.CurrentLevel = level;
        if (profile.MaxLevel < level) profile.MaxLevel = level;
        if (!app->GetEngine().Scenes().LoadScene("GameScene")) return nullptr;
        app->Step();
        GameManager* gm = GameManager::Instance();
        for (int i = 0; gm && i < 240 && gm->State != ropemaze::GameState::Playing; ++i)
            app->Step();
        app->StepFrames(40);  // the cover's fade
        return gm;
    }
    // The coins now flying: active children of the effect's coin parent.
    std::vector<SceneObject*> Flying() {
        std::vector<SceneObject*> out;
        ropemaze::UICollectEffect* effect = ropemaze::UICollectEffect::Instance();
        if (!effect || !effect->rct_coinsParent) return out;
        SceneObject& p = effect->rct_coinsParent->Owner();
        for (size_t i = 0; i < p.ChildCount(); ++i)
            if (p.Child(i).ActiveSelf()) out.push_back(&p.Child(i));
        return out;
    }
    // Fraction of a 5 x 5 grid over the middle of a coin's rectangle that shows the coin.
    float CoinCoverAt(Vector2 screen) {
        int hits = 0;
        for (int i = -2; i <= 2; ++i)
            for (int j = -2; j <= 2; ++j)
                hits += IsCoinColour(
                    app->Render()->ReadPixel({screen.x + i * 6.0f, screen.y + j * 6.0f}));
        return hits / 25.0f;
    }
    void Shot(const std::string& name) {
        if (!shots.empty()) {
            std::filesystem::create_directories(shots);
            app->SaveScreenshot(shots / ("coin_in_game_" + name + ".png"));
        }
    }

    std::filesystem::path dataDir;
    std::filesystem::path shots;
    std::unique_ptr<engine::Application> app;
    bool started = false;
};

TEST_F(UICollectEffectInGameTest, ACollectedCoinFliesToTheCounterWhichCountsUpAfterItLands) {
    ASSERT_TRUE(started) << app->Error();
    GameManager* gm = PlayLevel(4);  // a find-item level with coins
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->State, ropemaze::GameState::Playing);
    ASSERT_FALSE(gm->go_coins.empty());
    ASSERT_TRUE(gm->go_coins.at(0));
    ASSERT_TRUE(gm->txt_currentGold);
    auto* coin = gm->go_coins.at(0)->GetComponent<ropemaze::ObjectCoin>();
    ASSERT_NE(coin, nullptr);
    coin->CoinReward = 5;
    UserData& profile = UserData::Instance();
    const int before = profile.currentGold;
    const std::string shownBefore = gm->txt_currentGold->GetText();
    ASSERT_EQ(shownBefore, std::to_string(before));

    const engine::Vector3 coinWorld = coin->GetTransform().Position();
    const Vector2 pickedAt = Flat(gm->CameraMain->WorldToScreenPoint(coinWorld));
    const Vector2 counterAt = Flat(gm->txt_currentGold->GetTransform().Position());
    ASSERT_GT(Distance(pickedAt, counterAt), 200) << "the coin lies away from the counter";
    Shot("0_before");
    EXPECT_GT(CoinCoverAt(pickedAt), 0.3f) << "the coin is seen in the maze";

    gm->OnTriggerCoin(coin);
    EXPECT_EQ(profile.currentGold, before + 5) << "the balance has the coins at once";
    const std::vector<SceneObject*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    SceneObject* icon = flying[0];
    auto onScreen = [&] { return Flat(icon->GetTransform().Position()); };

    app->Step();
    Shot("1_burst");
    const Vector2 burstAt = onScreen();
    // Starts within the burst range of where the coin lay (100 units of a 1080-wide layout).
    EXPECT_LT(Distance(burstAt, pickedAt), 110);

    app->StepFrames(35);  // the burst is over: from here on every frame brings it closer
    float last = Distance(onScreen(), counterAt);
    std::vector<float> distances{last};
    bool midShot = false;
    int framesFlying = 0;
    while (icon->ActiveSelf() && framesFlying < 180) {
        const Vector2 p = onScreen();
        const float d = Distance(p, counterAt);
        distances.push_back(d);
        EXPECT_LE(d, last + 0.01f) << "frame " << framesFlying << " of the flight";
        last = d;
        EXPECT_EQ(gm->txt_currentGold->GetText(), shownBefore) << "counted before it landed";
        if (!midShot && d < 0.6f * distances.front()) {
            midShot = true;
            Shot("2_mid_flight");
            EXPECT_GT(CoinCoverAt(p), 0.6f) << "the flying coin is drawn";
        }
        app->Step();
        ++framesFlying;
    }
    EXPECT_TRUE(midShot);
    ASSERT_FALSE(icon->ActiveSelf()) << "the coin landed and went back to the pool";
    EXPECT_LT(distances.back(), 60) << "it was close to the counter on its last frame";
    EXPECT_GT(distances.front() - distances.back(), 150) << "it travelled towards the counter";

    // The counter then counts up, one step at a time, to the new balance.
    std::vector<std::string> shown{gm->txt_currentGold->GetText()};
    for (int i = 0; i < 120 && shown.back() != std::to_string(before + 5); ++i) {
        app->Step();
        if (gm->txt_currentGold->GetText() != shown.back()) {
            shown.push_back(gm->txt_currentGold->GetText());
            if (shown.size() == 3) Shot("3_counting");
        }
    }
    Shot("4_counted");
    std::vector<std::string> expected;
    for (int v = before; v <= before + 5; ++v) expected.push_back(std::to_string(v));
    EXPECT_EQ(shown, expected);
    EXPECT_LT(CoinCoverAt(pickedAt), 0.2f) << "the maze coin is gone";
}

}  // namespace
