// What the game scene looks like, read back from offscreen frames of the real scene: the
// title card on the black cover, the level once the cover has faded, and the result panel
// over the level. With ROPEMAZE_ART_SHOTS=<folder> the frames are also saved as PNG files
// there, for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameManager.h"
#include "src/ui/PopupEndGame.h"
#include "tests/src/game/GameSceneFixture.h"

using engine::Color32;
using engine::Vector2;
using namespace ropemaze;

namespace {

int Brightness(Color32 c) {
    return c.r + c.g + c.b;
}

class GameLookTest : public game_test::GameSceneTest {
protected:
    GameLookTest() : GameSceneTest(true) {}

    engine::RenderSystem& Render() { return *engine.GetSystem<engine::RenderSystem>(); }

    // Points spread over the 270 x 480 frame, away from the top bar: corners of the field,
    // the maze's middle, and the sides where the figures stand.
    static std::vector<Vector2> Probes() {
        return {{10, 10}, {260, 10}, {135, 240}, {30, 360}, {240, 150}, {135, 400}};
    }

    std::vector<Color32> Read(const std::vector<Vector2>& points) {
        std::vector<Color32> out;
        for (Vector2 p : points) out.push_back(Render().ReadPixel(p));
        return out;
    }

    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("ROPEMAZE_ART_SHOTS"))
            Render().SaveScreenshot(std::filesystem::path(dir) / (name + ".png"));
    }
};

TEST_F(GameLookTest, TheTitleCardShowsOnBlackUntilPlayStarts) {
    GameManager& gm = Load(0);
    Frames(30);  // the title has zoomed open
    Shot("game_title");
    ASSERT_EQ(gm.State, GameState::Wait);
    for (Vector2 p : {Vector2{10, 10}, Vector2{260, 10}, Vector2{10, 470}, Vector2{260, 450}})
        EXPECT_EQ(Brightness(Render().ReadPixel(p)), 0) << "covered at " << p.x << "," << p.y;
    // The title itself is drawn over the cover, in the middle of the frame.
    const engine::Vector3 title = gm.rct_gameTitle->GetTransform().Position();
    int lit = 0;
    for (int dx = -100; dx <= 100; dx += 2)
        if (Brightness(Render().ReadPixel({title.x + static_cast<float>(dx), title.y})) > 300)
            ++lit;
    EXPECT_GT(lit, 5) << "the level title is readable on the cover";
}

TEST_F(GameLookTest, OnceTheCoverHasFadedNothingVeilsTheLevel) {
    GameManager& gm = Load(0);
    UntilPlaying(gm);
    Frames(40);  // the half-second fade is over
    Shot("game_playing");
    const std::vector<Color32> shown = Read(Probes());
    for (Color32 c : shown) EXPECT_GT(Brightness(c), 200) << "a lit level, not a dark one";

    // The same frame with the cover taken away entirely must look the same.
    gm.img_FullScreenBlack->Owner().SetActive(false);
    Frame();
    const std::vector<Color32> bare = Read(Probes());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].r, bare[i].r, 2) << "probe " << i;
        EXPECT_NEAR(shown[i].g, bare[i].g, 2) << "probe " << i;
        EXPECT_NEAR(shown[i].b, bare[i].b, 2) << "probe " << i;
    }
}

TEST_F(GameLookTest, TheResultPanelOpensOverADimmedLevel) {
    GameManager& gm = Load(0);
    UntilPlaying(gm);
    Frames(40);
    const Color32 cornerBefore = Render().ReadPixel({10, 10});
    gm.OnHandMoveBack(gm.go_ItemToFind.at(0).Get());
    ASSERT_TRUE(RunUntil([&] { return gm.popupEndGame->IsShown(); }, 3.0f));
    Frames(20);  // the panel has zoomed open
    Shot("game_win");

    // Outside the panel the level still shows, darkened by the backdrop.
    const Color32 cornerAfter = Render().ReadPixel({10, 10});
    EXPECT_LT(Brightness(cornerAfter), Brightness(cornerBefore) * 3 / 4);
    EXPECT_GT(Brightness(cornerAfter), 0);
    // The panel itself stands out from the dimmed level, in the middle of the frame.
    const engine::Vector3 panel = gm.popupEndGame->rct_panelResultWin->GetTransform().Position();
    EXPECT_GT(Brightness(Render().ReadPixel({panel.x, panel.y - 10})),
              Brightness(cornerAfter) + 150);
}

}  // namespace
